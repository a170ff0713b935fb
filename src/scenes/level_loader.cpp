/*
 * Turns a Tiled map file into a playable scene in three stages: checkMap reads the file and checks
 * what needs no scene, trySettingFields sets every field on throwaway objects, and build makes the
 * real ones. The first two stages report a problem by throwing a Refusal, which validateLevelFile
 * and buildLevel catch and turn into a LevelLoadResult, so a refused map leaves the scene
 * untouched. A CheckedLevel carries the data from stage to stage. levelSceneBuilder wraps this for
 * the engine, shows an error screen on failure and keeps the outcome on the engine for
 * lastLevelLoad.
 */
#include "scenes/level_loader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "game/control/level_settings.h"
#include "game/types/field_value.h"
#include "game/types/object_types.h"
#include "game/types/type_names.h"
#include "platform/engine/input_limits.h"
#include "platform/engine/log.h"
#include "platform/physics/collider.h"
#include "platform/render/sorting_layers.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/services/assets.h"
#include "platform/services/services.h"
#include "scenes/error_scene.h"
#include "scenes/level_background.h"
#include "scenes/level_scaffold.h"
#include "scenes/prefab_loader.h"
#include "scenes/terrain_merge.h"
#include "scenes/tiled_map.h"

namespace hop {
namespace {

/// "an int", "a float": property kinds as a designer reads them in a message.
std::string aKind(const std::string& kind) {
    // Goes by the first letter alone, which is enough for the kind names; an empty kind gets "a ".
    bool vowel = !kind.empty() && std::string("aeiou").find(kind[0]) != std::string::npos;
    return (vowel ? "an " : "a ") + kind;
}

/// A refusal, carried out of the checks as a value.
struct Refusal {
    std::string message;
};

// --- Object fields ---------------------------------------------------------------------------

std::string objectLabel(const TiledMap& map, const MapObject& o) {
    // Starts the messages about one object, so a designer can find it by id: a Coin with id 12
    // reads as the file name followed by ": object 12 (Coin)".
    std::string label = map.fileName + ": object " + std::to_string(o.id);
    if (!o.type.empty()) label += " (" + o.type + ")";
    return label;
}

/// A field value a prefab gives the objects of its type.
struct PresetField {
    // Belongs to the object type table, which therefore has to outlive the checked level.
    const ObjectField* field;
    PropertyValue value;
};

/// One map object with what it needs, after the checks.
struct PlacedObject {
    // Points into the map held by the same CheckedLevel, so map objects must not be added or
    // removed once checkMap has collected them.
    const MapObject* source = nullptr;
    const ObjectType* type = nullptr;
    std::shared_ptr<const Prefab> prefab;
    std::vector<PresetField> presets;
};

/// Everything a map says, checked, ready to build.
struct CheckedLevel {
    /// Every prefab the map needs, each read once for this load with the game's art.
    std::unique_ptr<PrefabLibrary> prefabs;
    TiledMap map;
    LevelSettings settings;
    std::vector<PlacedObject> objects;          // typed objects, in map order
    std::vector<const MapObject*> decorations;  // tile objects without a type
    const MapObject* hero = nullptr;
    const MapObject* cameraEnd = nullptr;
};

// An explicit "collides" property wins in both directions: false turns collision off even for a
// layer named "terrain", and true turns it on for a layer of another name.
bool layerCollides(const TileLayer& layer) {
    if (const MapProperty* p = layer.properties.find("collides")) return p->boolean;
    return layer.name == "terrain";
}

// The text can be used as it is, because checkLayerProperties has already refused names that are
// not sorting layers.
std::string layerSortingLayer(const MapProperties& props) {
    const MapProperty* p = props.find("sortingLayer");
    return p ? p->text : "Default";
}

void checkLayerProperties(const TiledMap& map, const std::string& layerName,
                          const MapProperties& props, bool tileLayer) {
    // Any property not handled here is refused, so a misspelt setting stops the load instead of
    // being silently ignored. On an object layer "collides" ends in the last branch too, since
    // such a layer has no tiles to collide with.
    for (const MapProperty& p : props.list) {
        std::string at = map.fileName + ": layer '" + layerName + "': property '" + p.name + "'";
        if (p.name == "collides" && tileLayer) {
            if (p.type != "bool") throw Refusal{at + " must be a bool"};
        } else if (p.name == "sortingLayer") {
            if (p.type != "string") throw Refusal{at + " must be a string"};
            const auto& names = SortingLayers::names();
            if (std::find(names.begin(), names.end(), p.text) == names.end()) {
                std::string known;
                for (const auto& n : names) known += (known.empty() ? "" : ", ") + n;
                throw Refusal{at + ": unknown sorting layer '" + p.text + "' (" + known + ")"};
            }
        } else {
            throw Refusal{at + " is not a layer setting (" + (tileLayer ? "collides, " : "") +
                          "sortingLayer)"};
        }
    }
}

/// The value a field receives from a property (checked already); objects resolve through
/// `resolve`, prefab names through `prefabs`.
PropertyValue toValue(const MapProperty& p, PropertyValue::Kind kind,
                      const std::function<GameObject*(int)>& resolve, PrefabLibrary& prefabs) {
    // Just the member that belongs to the kind is filled. The results of the text parsers below
    // are not looked at, because checkFieldValue has already refused text that does not parse.
    PropertyValue v;
    v.kind = kind;
    switch (kind) {
        case PropertyValue::Kind::Bool:
            v.b = p.boolean;
            break;
        case PropertyValue::Kind::Int:
            v.i = static_cast<int>(p.number);
            break;
        case PropertyValue::Kind::Float:
            v.f = static_cast<float>(p.number);
            break;
        case PropertyValue::Kind::String:
        case PropertyValue::Kind::Choice:
            v.s = p.text;
            break;
        case PropertyValue::Kind::Vec2:
            parseVectorText(p.text, v.v);
            break;
        case PropertyValue::Kind::Color:
            parseColourText(p.text, v.c);
            break;
        case PropertyValue::Kind::Object:
            // Id 0 is an unset reference and becomes null without asking `resolve`; other ids are
            // known to exist in the map.
            v.object = p.objectId ? resolve(p.objectId) : nullptr;
            break;
        case PropertyValue::Kind::ObjectList: {
            std::vector<int> ids;
            parseObjectIds(p.text, ids);
            for (int id : ids) v.objects.push_back(resolve(id));
            break;
        }
        case PropertyValue::Kind::Template:
            v.s = prefabNameOf(p.text);
            v.prefab = prefabs.templateOf(v.s);
            break;
    }
    return v;
}

/// A prefab's value for a field of its type, from the prefab's "fields"; throws the refusal
/// naming `at`.
PropertyValue presetValue(const nlohmann::json& j, const ObjectField& field, const std::string& at,
                          PrefabLibrary& prefabs) {
    using K = PropertyValue::Kind;
    // Starting from the field's default keeps the members that the cases below do not touch.
    PropertyValue v = field.defaultValue;
    // Throws every time, so the code after a refuse() call runs just for values of the right form.
    // For an int field the message ends in "must be a whole number for an int field".
    auto refuse = [&](const std::string& want) {
        throw Refusal{at + " must be " + want + " for " + aKind(kindName(field.kind)) + " field"};
    };
    // The JSON type has to match without conversion: 1 is not accepted for a bool nor 2.0 for an
    // int, while a float field takes both 2 and 2.5.
    switch (field.kind) {
        case K::Bool:
            if (!j.is_boolean()) refuse("true or false");
            v.b = j.get<bool>();
            break;
        case K::Int:
            if (!j.is_number_integer()) refuse("a whole number");
            v.i = j.get<int>();
            break;
        case K::Float:
            if (!j.is_number()) refuse("a number");
            v.f = j.get<float>();
            break;
        case K::String:
        case K::Choice:
            if (!j.is_string()) refuse("text");
            v.s = j.get<std::string>();
            if (field.kind == K::Choice &&
                std::find(field.choices.begin(), field.choices.end(), v.s) == field.choices.end())
                refuse("one of its choices");
            break;
        case K::Vec2:
            // The size is tested before j[0] and j[1] are touched, because indexing past the end
            // of a constant JSON array is undefined.
            if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
                refuse("a list of two numbers [x, y]");
            v.v = {j[0].get<float>(), j[1].get<float>()};
            break;
        case K::Color:
            if (!j.is_string() || !parseColourText(j.get<std::string>(), v.c))
                refuse("a colour text like \"#ff80c0ff\"");
            break;
        case K::Template: {
            if (!j.is_string()) refuse("a prefab name");
            v.s = prefabNameOf(j.get<std::string>());
            // Loading comes first because it is the call that reports what is wrong with the named
            // prefab; the template is fetched after that has passed.
            PrefabResult r = prefabs.load(v.s);
            if (!r.ok()) throw Refusal{at + ": " + r.error};
            v.prefab = prefabs.templateOf(v.s);
            break;
        }
        case K::Object:
        case K::ObjectList:
            throw Refusal{at + ": a prefab cannot point at the objects of a map"};
    }
    return v;
}

/// Checks one property's value against its field; throws the refusal naming `at`.
void checkFieldValue(const TiledMap& map, const MapProperty& p, const ObjectField& field,
                     const std::string& at, PrefabLibrary& prefabs) {
    // References are checked against the whole map and not just the objects read so far, so an
    // object may point at one that comes later in the file.
    auto mustExist = [&](int id) {
        if (!map.object(id))
            throw Refusal{at + " refers to object " + std::to_string(id) +
                          ", which the map does not have"};
    };
    switch (field.kind) {
        case PropertyValue::Kind::Object:
            // Id 0 means that no object was picked, which is fine unless the field is required.
            if (p.objectId == 0 && field.required) throw Refusal{at + " names no object"};
            if (p.objectId != 0) mustExist(p.objectId);
            break;
        case PropertyValue::Kind::ObjectList: {
            std::vector<int> ids;
            if (!parseObjectIds(p.text, ids))
                throw Refusal{at + ": '" + p.text + "' is not a list of object ids like \"3, 7\""};
            if (ids.empty() && field.required) throw Refusal{at + " names no object"};
            for (int id : ids) mustExist(id);
            break;
        }
        case PropertyValue::Kind::Vec2: {
            Vec2 v;
            if (!parseVectorText(p.text, v))
                throw Refusal{at + ": '" + p.text + "' is not a vector like \"1.5, -2\""};
            break;
        }
        case PropertyValue::Kind::Color: {
            Color c;
            if (!parseColourText(p.text, c))
                throw Refusal{at + ": '" + p.text + "' is not a colour like \"#ff80c0ff\""};
            break;
        }
        case PropertyValue::Kind::Choice:
            if (std::find(field.choices.begin(), field.choices.end(), p.text) ==
                field.choices.end()) {
                std::string known;
                for (const auto& c : field.choices) known += (known.empty() ? "" : ", ") + c;
                throw Refusal{at + ": '" + p.text + "' is not one of " + known};
            }
            break;
        case PropertyValue::Kind::Template: {
            std::string name = prefabNameOf(p.text);
            // An empty name leaves an optional field without a prefab; there is nothing to load
            // then.
            if (name.empty()) {
                if (field.required) throw Refusal{at + " names no prefab"};
                break;
            }
            PrefabResult prefab = prefabs.load(name);
            if (!prefab.ok()) throw Refusal{at + ": " + prefab.error};
            break;
        }
        // Bools, numbers and plain strings need no more than the type test that checkMap makes
        // with fieldAccepts before calling this.
        default:
            break;
    }
}

/// Reads the map and makes every check that does not need the scene.
CheckedLevel checkMap(const ObjectTypes& types, Assets& assets, const std::string& path) {
    // Stops at the first problem, so a designer sees one message at a time. The order matters:
    // settings are read before the background they name is checked, and each object's type is
    // found before its prefab and properties are judged against it.
    TiledMapResult read = readTiledMap(path);
    if (!read.ok()) throw Refusal{read.error};
    CheckedLevel level;
    level.prefabs = std::make_unique<PrefabLibrary>(assets);
    // Moved in before any MapObject pointer is taken, so the pointers gathered below refer to the
    // objects of level.map and not to those of the temporary result.
    level.map = std::move(*read.map);
    const TiledMap& map = level.map;
    const std::string& file = map.fileName;

    if (map.tileWidth != 64)
        throw Refusal{file + ": tiles are " + std::to_string(map.tileWidth) +
                      " px; levels use 64 px tiles"};

    for (const MapProperty& p : map.properties.list) {
        const LevelSetting* setting = findLevelSetting(p.name);
        std::string at = file + ": map property '" + p.name + "'";
        if (!setting) {
            std::string known;
            for (const LevelSetting& s : levelSettings())
                known += (known.empty() ? "" : ", ") + s.name;
            throw Refusal{at + " is not a level setting (" + known + ")"};
        }
        // A colour property for a string setting is refused outright, whatever fieldAccepts says
        // of that pair.
        bool colourAsText = setting->kind == PropertyValue::Kind::String && p.type == "color";
        if (!fieldAccepts(setting->kind, p.type) || colourAsText)
            throw Refusal{at + " is " + aKind(p.type) + ", the setting is " +
                          aKind(kindName(setting->kind))};
        PropertyValue v;
        v.kind = setting->kind;
        v.i = static_cast<int>(p.number);
        v.f = static_cast<float>(p.number);
        v.s = p.text;
        if (setting->kind == PropertyValue::Kind::Color && !parseColourText(p.text, v.c))
            throw Refusal{at + ": '" + p.text + "' is not a colour like \"#ff80c0ff\""};
        // The value is judged before the setter runs, so a refused one does not reach the
        // settings.
        if (std::string why = settingRefusal(*setting, v); !why.empty())
            throw Refusal{at + " " + why};
        setting->set(level.settings, v);
    }
    // A level's origin shifts every body; past this the physics would lose its footing.
    for (const auto& [name, value] : {std::pair{"originX", level.settings.originX},
                                      std::pair{"originY", level.settings.originY}}) {
        // Widened to 64 bits before abs, because the lowest 32-bit int, -2147483648, has no
        // positive counterpart in 32 bits.
        if (std::abs(static_cast<std::int64_t>(value)) > limits::kMaxOrigin)
            throw Refusal{file + ": map property '" + name + "' is " + std::to_string(value) +
                          ", beyond the " + std::to_string(limits::kMaxOrigin) +
                          " tiles a level's origin may lie from its corner"};
    }
    // An empty name means a level without a background, which is allowed.
    if (!level.settings.background.empty()) {
        std::string err = checkBackground(level.settings.background);
        if (!err.empty()) throw Refusal{file + ": map property 'background': " + err};
    }

    for (const TileLayer& layer : map.tileLayers)
        checkLayerProperties(map, layer.name, layer.properties, true);
    for (const ObjectLayer& layer : map.objectLayers)
        checkLayerProperties(map, layer.name, layer.properties, false);

    std::vector<const MapObject*> heroes, ends;
    for (const MapObject* o : map.allObjects()) {
        std::string label = objectLabel(map, *o);
        // Without a type an object can just be a decoration, so it has to show a tile that some
        // tileset holds. Properties on it are refused because no behaviour would receive them.
        // TileGid::id drops the flip flags, so the message shows the plain tile id.
        if (o->type.empty()) {
            if (o->gid == 0)
                throw Refusal{label +
                              ": has no type; give it one of the object types, "
                              "or insert a tile to decorate"};
            if (!map.tilesetFor(o->gid))
                throw Refusal{label + ": shows tile id " + std::to_string(TileGid::id(o->gid)) +
                              ", which no tileset holds"};
            if (!o->properties.list.empty())
                throw Refusal{label + ": property '" + o->properties.list.front().name +
                              "' set on a decoration, which has no fields"};
            level.decorations.push_back(o);
            continue;
        }
        const ObjectType* type = types.find(o->type);
        if (!type) throw Refusal{label + ": '" + o->type + "' is not an object type"};
        PlacedObject placed{o, type, nullptr, {}};
        if (!type->prefab.empty()) {
            PrefabResult prefab = level.prefabs->load(type->prefab);
            if (!prefab.ok()) throw Refusal{label + ": its prefab is broken: " + prefab.error};
            placed.prefab = prefab.prefab;
            // The prefab's own field values are checked for each object that uses it, and the
            // message names both the object and the key in the prefab file. They are stored here
            // and applied later, in setFields, before the map's values.
            for (auto it = prefab.prefab->fields.begin(); it != prefab.prefab->fields.end(); ++it) {
                std::string at =
                    label + ": its prefab " + type->prefab + ".json: fields." + it.key();
                const ObjectField* field = type->field(it.key());
                if (!field) throw Refusal{at + " is not a field of " + o->type};
                placed.presets.push_back(
                    {field, presetValue(it.value(), *field, at, *level.prefabs)});
            }
            // An object whose prefab has a fixed name may leave its name empty or repeat that same
            // name; anything else is refused, since makeObject would drop it.
            if (placed.prefab->fixedName && !o->name.empty() &&
                o->name != placed.prefab->object->name())
                throw Refusal{label + ": is named '" + o->name + "', but it must keep the name '" +
                              placed.prefab->object->name() + "' (leave the name empty)"};
        }
        for (const MapProperty& p : o->properties.list) {
            std::string at = label + ": property '" + p.name + "'";
            const ObjectField* field = type->field(p.name);
            if (!field) throw Refusal{at + " is not a field of " + o->type};
            if (!fieldAccepts(field->kind, p.type))
                throw Refusal{at + " is " + aKind(p.type) + ", the field is " +
                              aKind(kindName(field->kind))};
            checkFieldValue(map, p, *field, at, *level.prefabs);
        }
        // A required field has to be set on the map object itself; a value from the prefab does
        // not count.
        for (const ObjectField& field : type->fields)
            if (field.required && !o->properties.find(field.name))
                throw Refusal{label + ": property '" + field.name + "' is required"};
        if (o->type == type_names::Hero) heroes.push_back(o);
        if (o->type == type_names::CameraEnd) ends.push_back(o);
        // `placed` is given away last, after every check has used it. The heroes and ends lists
        // hold the map object, so the move does not affect them.
        level.objects.push_back(std::move(placed));
    }
    // Names the first two objects when there are too many: heroes with ids 4, 9 and 12 give "has
    // 3" and "objects 4 and 9". A normal return gives a real object, which lets build rely on
    // finding both.
    auto exactlyOne = [&](const std::vector<const MapObject*>& found, std::string_view type,
                          const char* what) {
        if (found.empty())
            throw Refusal{file + ": the map has no '" + std::string(type) + "' object (" + what +
                          ")"};
        if (found.size() > 1)
            throw Refusal{file + ": the map has " + std::to_string(found.size()) + " '" +
                          std::string(type) + "' objects (objects " + std::to_string(found[0]->id) +
                          " and " + std::to_string(found[1]->id) + "); a level has exactly one"};
        return found.front();
    };
    level.hero = exactlyOne(heroes, type_names::Hero, "the hero");
    level.cameraEnd = exactlyOne(ends, type_names::CameraEnd, "where the camera stops");
    return level;
}

// --- Building --------------------------------------------------------------------------------

/// Map pixels to world units.
struct Converter {
    // Held by reference, like the settings, so a converter must not outlive the level it was made
    // from.
    const TiledMap& map;
    const LevelSettings& layout;
    // One tile is one unit, and y is turned over because Tiled counts down from the top while the
    // world counts up. On a map 10 tiles high with 64 px tiles, pixel (128, 64) becomes (2, 9)
    // with the origin at 0, and (0, 8) with originX 2 and originY 1.
    Vec2 world(double px, double py) const {
        return {static_cast<float>(px / map.tileWidth - layout.originX),
                static_cast<float>(map.height - py / map.tileHeight - layout.originY)};
    }
    /// Where an object sits in the world: a point object at its point; otherwise
    /// the middle of its rectangle's bottom edge (things stand on the bottom of
    /// the box drawn for them), or with `middle` the centre of the rectangle
    /// (zones sized by the map, decorations). Turned about the object's origin as
    /// Tiled turns it, clockwise on screen.
    Vec2 anchor(const MapObject& o, bool middle) const {
        if (o.point || (o.width == 0 && o.height == 0)) return world(o.x, o.y);
        // Rectangles hang down from their top-left origin, tiles stand up from
        // their bottom-left one.
        double hx = o.width / 2;
        // The offset from the object's origin to the wanted spot, before turning, with y pointing
        // down. A 128 by 64 px rectangle at (64, 128) gives (64, 64) and so the pixel (128, 192);
        // with `middle` it gives (64, 32) and so (128, 160). A tile starts at its bottom edge, so
        // it needs no y offset there and a negative one for its centre.
        double hy = o.gid ? (middle ? -o.height / 2 : 0) : (middle ? o.height / 2 : o.height);
        double r = o.rotation * kDegToRad;
        // With y pointing down, the usual rotation formula turns clockwise on screen. Turned by 90
        // degrees, the offset (64, 64) becomes (-64, 64), which puts the rectangle above at (0,
        // 192).
        double cx = o.x + std::cos(r) * hx - std::sin(r) * hy;
        double cy = o.y + std::sin(r) * hx + std::cos(r) * hy;
        return world(cx, cy);
    }
    Vec2 size(const MapObject& o) const {
        return {static_cast<float>(o.width / map.tileWidth),
                static_cast<float>(o.height / map.tileHeight)};
    }
};

/// The sprite of one tile of a tileset.
Sprite tileSprite(Textures& textures, const TiledMap& map, uint32_t gid) {
    Sprite s;
    const Tileset* t = map.tilesetFor(gid);
    // A tile id outside every tileset yields an empty sprite without a texture.
    if (!t) return s;
    // Flip flags are dropped first, then the number is counted from the tileset's start: id 105 in
    // a tileset whose firstGid is 101 is local tile 4.
    int local = static_cast<int>(TileGid::id(gid)) - t->firstGid;
    int x = 0, y = 0;
    t->tileRect(local, x, y);
    s.texture = textures.load(t->imagePath);
    s.name = t->name + "#" + std::to_string(local);
    s.rect = {x, y, t->tileWidth, t->tileHeight};
    s.pivot = {0.5f, 0.5f};
    // Taken from the map and not the tileset, so a picture as wide as a map tile covers one unit
    // and a wider one covers more.
    s.pixelsPerUnit = static_cast<float>(map.tileWidth);
    return s;
}

/// Draws the tile layers: each horizontal run of one tile becomes one tiled
/// sprite, so a long stretch of ground is a single draw.
void buildTileArt(Engine& engine, const CheckedLevel& level, const Converter& to) {
    const TiledMap& map = level.map;
    Textures& textures = engine.services().assets().textures;
    GameObject& root = engine.createObject("Tiles");
    for (const TileLayer& layer : map.tileLayers) {
        if (!layer.visible) continue;
        GameObject& group = engine.createObject(layer.name, &root);
        int sorting = SortingLayers::id(layerSortingLayer(layer.properties));
        for (int row = 0; row < layer.height; ++row) {
            // No step in the loop header: an empty cell moves on by one, a run by its whole
            // length.
            for (int col = 0; col < layer.width;) {
                uint32_t gid = layer.at(col, row);
                if (TileGid::id(gid) == 0) {
                    ++col;
                    continue;
                }
                // Compares the full value with its flip flags, because a piece has one flip
                // setting for all its tiles. Two plain tiles, a mirrored one and a plain one make
                // runs of 2, 1 and 1.
                int run = 1;
                while (col + run < layer.width && layer.at(col + run, row) == gid) ++run;
                GameObject& piece = engine.createObject("tiles", &group);
                Vec2 topLeft = to.world(static_cast<double>(col) * map.tileWidth,
                                        static_cast<double>(row) * map.tileHeight);
                // The piece is placed by its centre: a run of 3 starting at x = 4 sits at 5.5,
                // half a unit below the top of its row.
                piece.transform().setPosition({topLeft.x + run / 2.0f, topLeft.y - 0.5f, 0});
                auto& r = piece.addComponent<SpriteRenderer>(tileSprite(textures, map, gid));
                r.setDrawMode(SpriteRenderer::DrawMode::Tiled);
                r.setSize({static_cast<float>(run), 1});
                r.setTileSize({1, 1});
                r.setSortingLayer(sorting);
                r.setSortingOrder(layer.order);
                r.setFlipX((gid & TileGid::kFlipX) != 0);
                r.setFlipY((gid & TileGid::kFlipY) != 0);
                r.setColor({1, 1, 1, layer.opacity});
                col += run;
            }
        }
    }
    for (const MapObject* o : level.decorations) {
        if (!o->visible) continue;
        // The object knows its layer by name. If none matches, this stays null and the decoration
        // is drawn on "Default" with order 0.
        const ObjectLayer* layer = nullptr;
        for (const ObjectLayer& l : map.objectLayers)
            if (l.name == o->layer) layer = &l;
        GameObject& deco = engine.createObject(o->name.empty() ? "decoration" : o->name, &root);
        deco.transform().setPosition(Vec3(to.anchor(*o, true), 0));
        // Negated because Tiled turns clockwise and the world turns counter-clockwise for positive
        // angles.
        deco.transform().setLocalEulerAngles({0, 0, static_cast<float>(-o->rotation)});
        Vec2 size = to.size(*o);
        // The size in tiles serves as the scale, so a 64 px tile stretched to 128 by 64 px gets
        // the scale (2, 1).
        deco.transform().setLocalScale({size.x, size.y, 1});
        auto& r = deco.addComponent<SpriteRenderer>(tileSprite(textures, map, o->gid));
        r.setSortingLayer(
            SortingLayers::id(layer ? layerSortingLayer(layer->properties) : "Default"));
        r.setSortingOrder(layer ? layer->order : 0);
        r.setFlipX((o->gid & TileGid::kFlipX) != 0);
        r.setFlipY((o->gid & TileGid::kFlipY) != 0);
    }
}

/// The solid tiles of the colliding layers as merged static boxes on one
/// object.
void buildTerrain(Engine& engine, const CheckedLevel& level, const Converter& to) {
    const TiledMap& map = level.map;
    // Visibility is not looked at here, so a hidden layer that collides still stops bodies
    // although buildTileArt draws nothing for it.
    std::vector<const TileLayer*> layers;
    for (const TileLayer& l : map.tileLayers)
        if (layerCollides(l)) layers.push_back(&l);
    // A cell is solid as soon as one colliding layer has a solid tile there. Cells whose tile has
    // no tileset entry do not count.
    auto solid = [&](int col, int row) {
        for (const TileLayer* l : layers) {
            const TilesetTile* info = map.tileInfo(l->at(col, row));
            if (info && info->solid) return true;
        }
        return false;
    };
    std::vector<CellRect> rects = mergeSolidCells(map.width, map.height, solid);
    GameObject& terrain = engine.createObject("Terrain");
    for (const CellRect& c : rects) {
        auto& box = terrain.addComponent<BoxCollider2D>();
        Vec2 topLeft = to.world(static_cast<double>(c.column) * map.tileWidth,
                                static_cast<double>(c.row) * map.tileHeight);
        box.setSize({static_cast<float>(c.width), static_cast<float>(c.height)});
        // A box is placed by its centre: 4 wide and 2 high with its top left at (3, 5) gives (5,
        // 4). These are world coordinates because the Terrain object is not moved from where it
        // was created.
        box.setOffset({topLeft.x + c.width / 2.0f, topLeft.y - c.height / 2.0f});
    }
}

/// Makes the scene object for one map object: the prefab's copy (or a bare
/// object), the type's behaviour, the map's name, position, turn and size.
GameObject& makeObject(Engine& engine, const PlacedObject& p, const Converter& to) {
    const MapObject& o = *p.source;
    // Prefabs sized by the map are zones, placed by the centre of their rectangle; all others
    // stand on its bottom edge.
    bool sized = p.prefab && p.prefab->sizedByMap;
    Vec3 position(to.anchor(o, sized), 0);
    GameObject* made = nullptr;
    if (p.prefab) {
        made = &engine.instantiate(*p.prefab->object, position,
                                   Quat::aboutZ(static_cast<float>(-o.rotation)));
        // A fixed name is left alone, and so is the prefab's name when the map gives none.
        if (!p.prefab->fixedName && !o.name.empty()) made->setName(o.name);
    } else {
        made = &engine.createObject(o.name.empty() ? o.type : o.name);
        made->transform().setPosition(position);
        made->transform().setLocalEulerAngles({0, 0, static_cast<float>(-o.rotation)});
    }
    if (sized && !o.point && o.width > 0 && o.height > 0) {
        Vec2 size = to.size(o);
        Vec3 scale = made->transform().localScale();
        // Box and sprite sizes are multiplied by the object's scale, so the scale is divided out:
        // 6 tiles wide at scale 2 needs a local width of 3. The absolute value keeps a mirrored
        // prefab's size positive, and a scale of 0 counts as 1 to avoid dividing by zero.
        Vec2 local{size.x / std::fabs(scale.x == 0 ? 1 : scale.x),
                   size.y / std::fabs(scale.y == 0 ? 1 : scale.y)};
        if (auto* box = made->getComponent<BoxCollider2D>()) box->setSize(local);
        if (auto* r = made->getComponent<SpriteRenderer>())
            if (r->drawMode() != SpriteRenderer::DrawMode::Simple) r->setSize(local);
    }
    // A hidden object is still made and later gets its behaviour and fields; it just starts
    // inactive, so others can refer to it.
    if (!o.visible) made->setActive(false);
    return *made;
}

/// Gives a prefab field that neither the prefab nor the map set the template its default
/// name names. Returns an error text or "".
std::string resolveDefaultPrefab(const ObjectField& field, Component& behaviour,
                                 PrefabLibrary& prefabs) {
    // Reads back what the behaviour holds now. An empty name means that no prefab is wanted, and a
    // template already present came from an earlier step, so both are left as they are.
    PropertyValue v = field.get(behaviour);
    if (v.s.empty() || v.prefab) return "";
    PrefabResult r = prefabs.load(v.s);
    if (!r.ok()) return "its default prefab does not load: " + r.error;
    v.prefab = prefabs.templateOf(v.s);
    return field.set(behaviour, v);
}

/// Sets the prefab's field values, then the map's properties, on the objects' behaviours.
/// `objectFor` gives the object made for a map object id. Returns a refusal message, or "".
std::string setFields(const CheckedLevel& level, const std::vector<PlacedObject>& placed,
                      const std::vector<Component*>& behaviours,
                      const std::function<GameObject*(int)>& objectFor) {
    // `behaviours` runs parallel to `placed`, with null for a type that has none. The steps for
    // each object build on each other: prefab values, map properties, default templates, then the
    // type's own check. The first error ends the whole pass, leaving later objects unset.
    for (size_t i = 0; i < placed.size(); ++i) {
        const MapObject& o = *placed[i].source;
        Component* behaviour = behaviours[i];
        std::string label = objectLabel(level.map, o);
        // Without a behaviour there is nothing to receive a value, so any property or prefab field
        // is an error and an object with neither is skipped.
        if (!behaviour) {
            if (!o.properties.list.empty())
                return label + ": property '" + o.properties.list.front().name +
                       "' has no behaviour to set";
            if (!placed[i].presets.empty())
                return label + ": its prefab sets fields." + placed[i].presets.front().field->name +
                       ", but the type has no behaviour";
            continue;
        }
        for (const PresetField& preset : placed[i].presets) {
            std::string err = preset.field->set(*behaviour, preset.value);
            if (!err.empty())
                return label + ": its prefab's fields." + preset.field->name + ": " + err;
        }
        // Runs after the prefab's values so that the map has the last word: a speed of 2 from the
        // prefab and 3 from the map ends as 3. The field lookup cannot fail, since checkMap
        // refused unknown names.
        for (const MapProperty& p : o.properties.list) {
            const ObjectField* field = placed[i].type->field(p.name);
            std::string err =
                field->set(*behaviour, toValue(p, field->kind, objectFor, *level.prefabs));
            if (!err.empty()) return label + ": property '" + p.name + "': " + err;
        }
        // Has to come after both sources of values, or it would load a default prefab that one of
        // them replaces.
        for (const ObjectField& field : placed[i].type->fields) {
            if (field.kind != PropertyValue::Kind::Template) continue;
            std::string err = resolveDefaultPrefab(field, *behaviour, *level.prefabs);
            if (!err.empty()) return label + ": field '" + field.name + "': " + err;
        }
        // Runs last so that the type judges the final combination of values, not a half-filled
        // behaviour.
        if (placed[i].type->check) {
            std::string err = placed[i].type->check(*behaviour);
            if (!err.empty()) return label + ": " + err;
        }
    }
    return "";
}

/// A copy of a prefab's template outside the scene, for trying the fields out.
std::unique_ptr<GameObject> scratchCopy(const PlacedObject& p) {
    // Matches makeObject, which also starts from a bare object when the type has no prefab.
    if (!p.prefab) return std::make_unique<GameObject>(p.source->type);
    return p.prefab->makeTemplate();
}

/// Tries every field setting on copies outside the scene, so that a property
/// the behaviour refuses (a reference to an object lacking the component the
/// field needs) stops the load before anything exists.
void trySettingFields(const CheckedLevel& level) {
    // Owned through pointers, so the objects stay where they are while the vector grows;
    // `behaviours` and `byId` point at them. All of them go away when the function ends.
    std::vector<std::unique_ptr<GameObject>> scratch;
    std::vector<Component*> behaviours;
    std::map<int, GameObject*> byId;
    for (const PlacedObject& p : level.objects) {
        scratch.push_back(scratchCopy(p));
        behaviours.push_back(p.type->addBehaviour ? p.type->addBehaviour(*scratch.back())
                                                  : nullptr);
        byId[p.source->id] = scratch.back().get();
    }
    std::vector<std::unique_ptr<GameObject>> plain;  // referenced decorations
    // checkMap has made sure that every id exists, so one missing from byId belongs to a
    // decoration. It gets one bare object, stored under its id so that a second reference finds
    // the same one.
    auto objectFor = [&](int id) -> GameObject* {
        auto it = byId.find(id);
        if (it != byId.end()) return it->second;
        plain.push_back(std::make_unique<GameObject>("decoration"));
        return byId[id] = plain.back().get();
    };
    std::string err = setFields(level, level.objects, behaviours, objectFor);
    if (!err.empty()) throw Refusal{err};
}

void build(Engine& engine, const CheckedLevel& level) {
    Converter to{level.map, level.settings};
    // The scaffold is begun before the level's contents and finished at the very end, because its
    // second half needs the hero and the camera's end object.
    LevelScaffold scaffold = beginLevelScaffold(engine, level.settings);
    if (!level.settings.background.empty())
        buildBackground(engine, level.settings.background, level.settings.cameraSize,
                        level.settings.cameraY);
    buildTileArt(engine, level, to);
    buildTerrain(engine, level, to);
    std::vector<Component*> behaviours;
    std::map<int, GameObject*> byId;
    GameObject* hero = nullptr;
    GameObject* cameraEnd = nullptr;
    // All objects are made and given behaviours before any field is set, so that an object can
    // refer to one further down the map.
    for (const PlacedObject& p : level.objects) {
        GameObject& made = makeObject(engine, p, to);
        behaviours.push_back(p.type->addBehaviour ? p.type->addBehaviour(made) : nullptr);
        byId[p.source->id] = &made;
        // Compared by address with the single objects checkMap picked, so both pointers are set
        // once the loop is done.
        if (p.source == level.hero) hero = &made;
        if (p.source == level.cameraEnd) cameraEnd = &made;
    }
    auto objectFor = [&](int id) -> GameObject* {
        auto it = byId.find(id);
        return it == byId.end() ? nullptr : it->second;
    };
    std::string err = setFields(level, level.objects, behaviours, objectFor);
    // The same settings were tried before anything was built; a difference here
    // is a behaviour whose setter depends on the scene, worth a line in the log.
    if (!err.empty()) engine.services().log().line(err);
    finishLevelScaffold(scaffold, hero, cameraEnd);
}

/// The outcome of an engine's last map scene, kept by that engine (a table keyed by the
/// engine's address would hand a new engine at a freed one's address its outcome).
class LastLevelLoad : public EngineSystem {
  public:
    LevelLoadResult result{true, ""};
};

LevelLoadResult& lastLoadOf(Engine& engine) {
    // Made on first use and then owned by the engine, so later calls reach the same result.
    if (auto* kept = engine.system<LastLevelLoad>()) return kept->result;
    return engine.addSystem(std::make_unique<LastLevelLoad>()).result;
}

}  // namespace

LevelLoadResult validateLevelFile(const ObjectTypes& types, Assets& assets,
                                  const std::string& path) {
    LevelLoadResult result;
    // Runs the same two stages as buildLevel but needs no engine, so a map can be checked without
    // loading a scene.
    try {
        CheckedLevel level = checkMap(types, assets, path);
        trySettingFields(level);
        result.ok = true;
    } catch (const Refusal& r) {
        result.error = r.message;
    }
    return result;
}

LevelLoadResult buildLevel(Engine& engine, const std::string& path) {
    LevelLoadResult result;
    // Filled inside the try block but used after it, hence the optional.
    std::optional<CheckedLevel> level;
    const ObjectTypes* types = ObjectTypes::of(engine);
    if (!types) {
        result.error = path + ": the engine has no object type table to read the map with";
        return result;
    }
    try {
        level.emplace(checkMap(*types, engine.services().assets(), path));
        trySettingFields(*level);
    } catch (const Refusal& r) {
        result.error = r.message;
        return result;
    }
    // Reached once both check stages have passed, so every refusal happens before the first object
    // is created and the error screen starts from an empty scene.
    build(engine, *level);
    result.ok = true;
    return result;
}

Engine::SceneBuilder levelSceneBuilder(std::string path) {
    // The builder owns its copy of the path, because it can run long after this call returns. Each
    // run reads the map file again, so a reload picks up changes to it.
    return [path = std::move(path)](Engine& engine) {
        LevelLoadResult result = buildLevel(engine, path);
        if (!result.ok) {
            engine.services().log().line(result.error);
            buildErrorScene(engine, result.error);
        }
        // Recorded for success and failure alike, after the scene is complete.
        lastLoadOf(engine) = result;
    };
}

LevelLoadResult loadLevelFile(Engine& engine, const std::string& path, int buildIndex) {
    engine.registerScene(buildIndex, levelSceneBuilder(path));
    // Clears the previous outcome before loading, so that an older map's result cannot be taken
    // for this one's.
    lastLoadOf(engine) = {};
    // Loads at once, since the next line reads the outcome that the builder leaves behind.
    engine.loadSceneNow(buildIndex);
    return lastLevelLoad(engine);
}

LevelLoadResult lastLevelLoad(const Engine& engine) {
    // A const engine cannot be given the record lastLoadOf would add, so an engine that has not
    // loaded a map yet reports success with no message.
    const auto* kept = engine.system<LastLevelLoad>();
    return kept ? kept->result : LevelLoadResult{true, ""};
}

}  // namespace hop
