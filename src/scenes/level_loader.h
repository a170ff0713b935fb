#pragma once
// Builds a level scene from a Tiled map (assets/levels/level_NN.tmj). docs/level-format.md
// is the designer's guide to the format; in short:
//
// - 1 tile = 64 px = 1 world unit. Tiled's y grows down, the world's grows up:
//     world x = mapX / 64 - originX        world y = mapHeight - mapY / 64 - originY
//   (mapX, mapY in map pixels; mapHeight in tiles; originX, originY are map properties in
//   tiles, default 0, that put the world origin where the camera starts).
// - Tile layers draw the tileset; the solid tiles of colliding layers ("terrain" by
//   default) become a few merged static box colliders.
// - Object layers place game objects: the object's type names an entry of the object type
//   table (game/types/object_types.h, the one the engine holds), its custom properties set that type's fields, and
//   object-reference properties point fields at other objects of the map.
// - Map properties carry the level's settings (music track, shop prices, camera, jump),
//   each declared once in game/control/level_settings.h.
//
// A map that breaks a rule is refused with one message naming the file, the object and
// the property; nothing of it is built.
#include <string>

#include "platform/engine/engine.h"

namespace hop {

struct LevelLoadResult {
    bool ok = false;
    /// Why the map was refused, e.g. "level_02.tmj: object 14 (CheckPoint): property 'foo'
    /// is not a field of CheckPoint".
    std::string error;
    explicit operator bool() const { return ok; }
};

class Assets;
class ObjectTypes;

/// Reads and checks a map with every check that loading makes, building nothing; its
/// prefabs take their art from `assets`.
LevelLoadResult validateLevelFile(const ObjectTypes& types, Assets& assets,
                                  const std::string& path);

/// Builds the map's level into the scene being built (call it from a scene builder).
/// On refusal nothing is created and the result carries the message.
LevelLoadResult buildLevel(Engine& engine, const std::string& path);

/// A scene builder for a map: the level, or when the map is refused, the error scene with
/// the message on screen (also logged). The outcome is kept for lastLevelLoad().
Engine::SceneBuilder levelSceneBuilder(std::string path);

/// Registers the map as scene `buildIndex` (the index the level manager counts as the level
/// number) and loads it at once. The result says whether the map was accepted; when it was
/// not, the error scene is showing.
LevelLoadResult loadLevelFile(Engine& engine, const std::string& path, int buildIndex = 1);

/// The outcome of the last map scene built by `engine` (ok and empty before any).
LevelLoadResult lastLevelLoad(const Engine& engine);

}  // namespace hop
