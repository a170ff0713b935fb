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
// A prefab may name a base prefab ("base": "walker") and override any part of it: the
// sprite, the animator controller, a collider's size, the tag, the layer, the sounds, the
// behaviour's field values ("fields": {"speed": 3}). docs/level-format.md lists every field.
// A loaded prefab is a template GameObject outside the scene; Engine::instantiate copies it
// in.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/game_object.h"

namespace hop {

class Assets;
struct PrefabResult;
class PrefabLibrary;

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
    /// Values for the fields of the behaviour its object type adds, by field name (a JSON
    /// object; empty for none). The map's properties come after them.
    nlohmann::json fields = nlohmann::json::object();

    /// A fresh template of its own, built again from the prefab's description (the level
    /// loader tries a map's field settings on such copies before anything enters the scene).
    std::unique_ptr<GameObject> makeTemplate() const;

  private:
    friend std::shared_ptr<Prefab> prefabFrom(nlohmann::json, const std::string&, Assets&);
    nlohmann::json description_;
    std::string source_;
    Assets* assets_ = nullptr;  // where its sprites and animator controllers come from
};

/// A prefab, or one message naming the file and the field that is wrong.
struct PrefabResult {
    std::shared_ptr<const Prefab> prefab;
    std::string error;
    bool ok() const { return prefab != nullptr; }
};

/// Parses prefab text; `source` names it in messages (e.g. "karakter.json"). Text alone
/// cannot name a base (bases are found in the prefab folders). Sprites and animator
/// controllers come from `assets`, which must outlive the prefab.
PrefabResult parsePrefab(std::string_view jsonText, const std::string& source, Assets& assets);
PrefabResult loadPrefabFile(const std::string& path, Assets& assets);

/// The prefab name a template field's text gives: "bullet" or "prefabs/bullet.json".
std::string prefabNameOf(const std::string& text);

/// The prefabs one scene load uses: each file is read and parsed once, however many
/// objects are made from it, and its bases are merged in. Searches the folders added with
/// Prefabs::addFolder first, then assets/prefabs. A missing base, bases that go round in a
/// cycle and an unknown component kind are refused naming the file and the prefab.
class PrefabLibrary {
  public:
    /// The prefabs take their art from `assets` (the game's), which must outlive them.
    explicit PrefabLibrary(Assets& assets);
    PrefabResult load(std::string_view name);
    /// The template object of a prefab that loads (kept alive by the pointer), or nullptr.
    std::shared_ptr<const GameObject> templateOf(std::string_view name);
    /// The file a name resolves to (empty when no folder has it).
    std::string pathOf(std::string_view name) const;
    /// Prefab files read so far (each once).
    int filesRead() const { return filesRead_; }

  private:
    /// The prefab's description with its bases merged in; `chain` holds the prefabs whose
    /// bases are being resolved, to tell a cycle.
    const nlohmann::json& description(const std::string& name, std::vector<std::string>& chain);

    Assets& assets_;
    std::vector<std::string> folders_;
    std::map<std::string, nlohmann::json, std::less<>> descriptions_;
    std::map<std::string, PrefabResult, std::less<>> loaded_;
    int filesRead_ = 0;
};

/// The prefab folders of a game (kept in its assets), and a prefab read on its own (a
/// fresh library each call).
class Prefabs {
  public:
    static PrefabResult load(std::string_view name, Assets& assets);
    static std::string pathOf(std::string_view name, const Assets& assets);
    /// Adds a folder searched before assets/prefabs (tests; a designer's own folder).
    static void addFolder(Assets& assets, std::string folder);
    /// Forgets the added folders.
    static void reset(Assets& assets);
};

}  // namespace hop
