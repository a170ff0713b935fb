#pragma once
// The object types file the Tiled editor reads (assets/levels/objecttypes.json, named by
// assets/levels/hopstone.tiled-project), made from the object type table so that the
// editor offers exactly the types and properties the loader accepts; and the project file,
// which offers the level settings.
#include <string>

namespace hop {

class ObjectTypes;

/// Tiled 1.8 object types JSON: every registered type with its fields as properties (type
/// names as Tiled spells them, a family's shared fields included, each with the default a
/// freshly made behaviour holds), in name order, with a stable colour each.
std::string tiledObjectTypesJson(const ObjectTypes& types);

/// The Tiled project file (assets/levels/hopstone.tiled-project): it names the object types
/// file and declares the class "Level" for maps, whose members are the level settings with
/// their defaults, so a map given that class shows every setting in the editor.
std::string tiledProjectJson();

}  // namespace hop
