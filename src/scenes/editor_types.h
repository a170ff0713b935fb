#pragma once
// The object types file the Tiled editor reads (assets/levels/objecttypes.json, named by
// assets/levels/hopstone.tiled-project), made from the object type table so that the
// editor offers exactly the types and properties the loader accepts.
#include <string>

namespace hop {

class ObjectTypes;

/// Tiled 1.8 object types JSON: every registered type with its fields as properties (type
/// names as Tiled spells them, a family's shared fields included, each with the default a
/// freshly made behaviour holds), in name order, with a stable colour each.
std::string tiledObjectTypesJson(const ObjectTypes& types);

}  // namespace hop
