#pragma once
// Prefabs as data: assets/prefabs/<name>.json says which components an object of a kind
// carries, so a level designer can reshape a collider or swap a sound without a rebuild.
//
//   {"name": "checkpoint", "tag": "CheckPoint", "layer": 0, "scale": 1,
//    "rigidbody": {"type": "dynamic", "mass": 1, "gravityScale": 1, "freezeRotation": true},
//    "colliders": [{"kind": "box", "size": [1, 2], "offset": [0, 1], "trigger": true}],
//    "sprite": {"atlas": "objects", "name": "flag_0", "sortingLayer": "Objects", "order": 0},
//    "animator": "checkpoint",
//    "audio": [{"clip": "sfx/checkpoint.wav", "loop": false, "volume": 1}],
//    "children": [{"name": "probe", "position": [0, -1]}],
//    "sizedByMap": false}
//
// docs/level-format.md lists every field. A loaded prefab is a template GameObject outside
// the scene; Engine::instantiate copies it in.
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/game_object.h"

namespace hop {

struct PrefabResult;

struct Prefab {
    std::string name;
    /// The template: the prefab's object with its components and children.
    std::unique_ptr<GameObject> object;
    /// A map rectangle placing this prefab gives its size to the first box collider (and a
    /// tiled or sliced sprite): pits, water, zones.
    bool sizedByMap = false;
    /// The object keeps the prefab's name whatever the map calls it (other objects find it
    /// by that name, like the hero "karakter").
    bool fixedName = false;

    /// A fresh template of its own, built again from the prefab's text (the level loader
    /// tries a map's field settings on such copies before anything enters the scene).
    std::unique_ptr<GameObject> makeTemplate() const;

  private:
    friend PrefabResult parsePrefab(std::string_view, const std::string&);
    std::string text_, source_;
};

/// A prefab, or one message naming the file and the field that is wrong.
struct PrefabResult {
    std::shared_ptr<const Prefab> prefab;
    std::string error;
    bool ok() const { return prefab != nullptr; }
};

/// Parses prefab text; `source` names it in messages (e.g. "karakter.json").
PrefabResult parsePrefab(std::string_view jsonText, const std::string& source);
PrefabResult loadPrefabFile(const std::string& path);

/// Prefabs by name, read once from the prefab folders: folders added for tests first,
/// then assets/prefabs.
class Prefabs {
  public:
    static PrefabResult load(std::string_view name);
    /// The file a name resolves to (empty when no folder has it).
    static std::string pathOf(std::string_view name);
    static void addFolder(std::string folder);
    /// Forgets loaded prefabs and added folders (tests; a designer's reload).
    static void reset();
};

}  // namespace hop
