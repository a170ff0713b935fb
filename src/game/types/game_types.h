#pragma once
// The game's object types, gathered from the subsystem folders. Each folder of src/game/
// that places objects in maps has a file <folder>/<folder>_types.cpp that registers its
// own types:
//
//   #include "game/types/game_types.h"
//   HOPSTONE_OBJECT_TYPES(control) {
//       types.add(ObjectTypeBuilder<CheckPoint>("CheckPoint").prefab("checkpoint").build());
//   }
//
// The build finds those files and calls each of them (cmake/object_types.cmake), so adding
// a folder adds its types without editing a list.
#include <string>

#include "game/types/object_type_builder.h"

namespace hop {

class Engine;

/// Defines the registration of one subsystem folder's types; the body adds to `types`.
#define HOPSTONE_OBJECT_TYPES(folder) void registerObjectTypesOf_##folder(::hop::ObjectTypes& types)

/// Adds every subsystem's types to `types`, in folder-name order.
void registerAllObjectTypes(ObjectTypes& types);

/// Gives `engine` the game's type table unless it has one. Returns "" or the first
/// registration that was refused (two types of one name), naming both places.
std::string installObjectTypes(Engine& engine);

}  // namespace hop
