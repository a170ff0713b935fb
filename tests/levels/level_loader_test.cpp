// From a Tiled map to a level scene: where things land in the world, what the terrain
// becomes, how map properties reach the behaviours, and the one message a broken map gets.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "game/control/level_manager.h"
#include "game/control/level_settings.h"
#include "game/types/game_types.h"
#include "levels/map_maker.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/input/virtual_input.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/services/assets.h"
#include "platform/services/services.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "scenes/level_loader.h"
#include "scenes/prefab_loader.h"

namespace hop {
namespace {

using nlohmann::json;
using testing::MapMaker;

/// A behaviour with one field of every kind a map can set.
class Signpost : public Cloneable<Signpost, Behaviour> {
  public:
    // The defaults differ from the values PropertiesSetTheBehavioursFields puts in the map, so a
    // field the loader skips shows up as a failed check.
    int steps = 0;
    float speed = 0;
    bool lit = false;
    std::string caption;
    // Both pointers are written in the map as "object" properties holding an id. For `target` the
    // loader stores the object built from that id, for `body` the Rigidbody2D on that object, and
    // it refuses the map if the object has none.
    GameObject* target = nullptr;
    Rigidbody2D* body = nullptr;
};

// Adds Signpost to this engine's own type registry under the name that maps use as the object
// type. installObjectTypes has to run first, because the registry it sets up is fetched and
// dereferenced on the next line. The `true` after `target` marks that field as required: a
// signpost without it is refused, while the other fields may be left out.
void registerTestTypes(Engine& engine) {
    installObjectTypes(engine);
    ObjectTypes::of(engine)->add(ObjectTypeBuilder<Signpost>("Signpost")
                                     .field("steps", &Signpost::steps)
                                     .field("speed", &Signpost::speed)
                                     .field("lit", &Signpost::lit)
                                     .field("caption", &Signpost::caption)
                                     .field("target", &Signpost::target, true)
                                     .field("body", &Signpost::body)
                                     .build());
}

/// A small playable map: 10 x 6 tiles, a 10 x 3 block of ground under the bottom half, the
/// hero (id 1) standing on it, the camera end (id 2), the world origin at the map's
/// bottom-left corner.
class LevelMaps : public ::testing::Test {
  public:  // the refusal table edits the map from outside
    // Owns the temporary folder the map files are written to and deletes it when the test ends, so
    // paths from write() and writeText() are good only within one test.
    MapMaker maker;
    // The map as JSON in memory. Edits count only if made before load(), which writes the file.
    json map;
    Engine engine;
    Log& log() { return engine.services().log(); }

    // Gives each test a cleared log, the registered types and a map that loads without error, so a
    // test has to change only the part it is about.
    void SetUp() override {
        log().setEcho(false);
        // The refusal tests read the last log line, which must come from their own load.
        log().clear();
        Prefabs::reset(engine.services().assets());
        registerTestTypes(engine);
        // Rows run from the top of the map down. Rows 3 to 5 are ground, so with the origin at the
        // bottom-left corner the ground fills world y 0 to 3.
        map = maker.map(
            {"..........", "..........", "..........", "##########", "##########", "##########"});
        // The hero's feet on the ground's top (map y 3 tiles = 192 px).
        MapMaker::add(map, MapMaker::object(1, "karakter", 2.5 * 64, 192));
        // Pixel (512, 64) is tile (8, 1) counted from the top, which is world (8, 5) while the
        // origin stays at the corner.
        MapMaker::add(map, MapMaker::object(2, "bitis", 8 * 64, 64));
    }
    // Finds a map object by id and returns a reference into `map`, so assigning through it changes
    // what load() writes. Use the reference at once: adding another object can move the array's
    // elements and leave it dangling. An unknown id throws, so a wrong id in a test cannot pass as
    // an edit that did nothing.
    json& object(int id) {
        // Layer 1 is the object layer that MapMaker::map places after the terrain. A test that
        // adds layers has to append them, or this index and MapMaker::add point at the wrong one.
        for (json& o : map["layers"][1]["objects"])
            if (o["id"] == id) return o;
        throw std::runtime_error("no object " + std::to_string(id));
    }
    // Stands a signpost on the ground's top at tile (5, 3). It adds no `target` itself, so a
    // caller that wants the map accepted must pass one.
    void addSignpost(int id, json properties) {
        MapMaker::add(map, MapMaker::object(id, "Signpost", 5 * 64, 192, std::move(properties)));
    }
    /// Builds the map as scene 4 and returns what the loader said.
    LevelLoadResult load(const std::string& name = "level_04.tmj") {
        // The scene number is given apart from the file name, so level_02.tmj is also loaded as
        // scene 4 here. The file name still matters, because error messages begin with it.
        return loadLevelFile(engine, maker.write(map, name), 4);
    }
};

TEST_F(LevelMaps, ObjectsLandWhereTheMapPutsThemWithYTurnedUp) {
    // The origin is given in tiles from the map's bottom-left corner, x to the right and y up. It
    // is subtracted from every expected position below.
    map["properties"] = {MapMaker::property("originX", "int", 2),
                         MapMaker::property("originY", "int", 1)};
    LevelLoadResult r = load();
    ASSERT_TRUE(r.ok) << r.error;
    GameObject* hero = engine.find("karakter");
    ASSERT_NE(hero, nullptr);
    // Map (2.5, 3) tiles in a 6-tile-high map: world (2.5 - 2, 6 - 3 - 1).
    EXPECT_FLOAT_EQ(hero->transform().position().x, 0.5f);
    EXPECT_FLOAT_EQ(hero->transform().position().y, 2.0f);
    // The end object is at map tile (8, 1), so its world position is (8 - 2, 6 - 1 - 1) = (6, 4).
    GameObject* end = engine.find("bitis");
    ASSERT_NE(end, nullptr);
    EXPECT_FLOAT_EQ(end->transform().position().x, 6.0f);
    EXPECT_FLOAT_EQ(end->transform().position().y, 4.0f);
}

// Colliders merge across rows as well as columns, while drawing merges only along a row: 30 ground
// tiles give one box and three sprites.
TEST_F(LevelMaps, ASolidBlockBecomesOneColliderAndOneDrawnRunPerRow) {
    LevelLoadResult r = load();
    ASSERT_TRUE(r.ok) << r.error;
    GameObject* terrain = engine.find("Terrain");
    ASSERT_NE(terrain, nullptr);
    auto boxes = terrain->getComponents<BoxCollider2D>();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->size(), Vec2(10, 3));
    // The offset is the centre of the box, not its corner: a block spanning x 0 to 10 and y 0 to 3
    // has its middle at (5, 1.5).
    EXPECT_EQ(boxes[0]->offset(), Vec2(5, 1.5f));
    GameObject* tiles = engine.find("Tiles");
    ASSERT_NE(tiles, nullptr);
    std::vector<SpriteRenderer*> runs;
    tiles->getComponentsInChildren(runs);
    // One run for each of the three ground rows, each 10 tiles wide and 1 high, drawn by repeating
    // the tile along the row.
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0]->drawMode(), SpriteRenderer::DrawMode::Tiled);
    EXPECT_EQ(runs[0]->size(), Vec2(10, 1));
}

TEST_F(LevelMaps, DecorationTilesDrawButDoNotCollide) {
    // Cells are stored row by row, 10 to a row, so index 24 is row 2, column 4: the empty cell
    // right above the ground. The tileset marks the flower as not solid.
    map["layers"][0]["data"][2 * 10 + 4] = testing::kFlower;  // a flower on the ground
    // A copy of the terrain layer with only its name and cells replaced, so its size still matches
    // the map.
    json deco = map["layers"][0];
    deco["name"] = "decoration";
    deco["data"] = json::array();
    // Fills all 60 cells (10 x 6) and sets only index 31, which is row 3, column 1. The ground
    // tile there is solid in the tileset, so it is the layer that keeps it from colliding.
    for (int i = 0; i < 60; ++i) deco["data"].push_back(i == 3 * 10 + 1 ? testing::kGround : 0);
    map["layers"].push_back(deco);  // a solid tile on a non-colliding layer
    LevelLoadResult r = load();
    ASSERT_TRUE(r.ok) << r.error;
    // Still the single box of the ground block: neither the flower nor the extra tile added one.
    EXPECT_EQ(engine.find("Terrain")->getComponents<BoxCollider2D>().size(), 1u);
    std::vector<SpriteRenderer*> runs;
    engine.find("Tiles")->getComponentsInChildren(runs);
    // Three ground rows, the flower and the tile on the decoration layer make five runs. The extra
    // tile lies over a ground cell but is drawn on its own, since runs do not join across layers.
    EXPECT_EQ(runs.size(), 5u);
}

TEST_F(LevelMaps, APitTakesTheSizeOfItsRectangle) {
    // MapMaker::object makes a point, so the flag is cleared and a size set to turn it into a
    // rectangle. Its x and y are then the top-left corner: tiles x 3 to 7 and, counted from the
    // top, y 2 to 3.
    json pit = MapMaker::object(5, "bosluk", 3 * 64, 2 * 64);
    pit["point"] = false;
    pit["width"] = 4 * 64;
    pit["height"] = 64;
    MapMaker::add(map, pit);
    LevelLoadResult r = load();
    ASSERT_TRUE(r.ok) << r.error;
    // Looked up by tag, which the loaded object carries with the same word as its map type.
    GameObject* made = engine.findWithTag("bosluk");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getComponent<BoxCollider2D>()->size(), Vec2(4, 1));
    EXPECT_FALSE(made->getComponent<BoxCollider2D>()->isTrigger());
    // Sized objects sit at the middle of their rectangle: x 3..7, y (6-3)..(6-2).
    EXPECT_FLOAT_EQ(made->transform().position().x, 5.0f);
    EXPECT_FLOAT_EQ(made->transform().position().y, 3.5f);
}

TEST_F(LevelMaps, PropertiesSetTheBehavioursFields) {
    // One property for each kind of field. Id 2 is the end object and id 1 the hero, both placed
    // by SetUp.
    addSignpost(
        3, {MapMaker::property("steps", "int", 4), MapMaker::property("speed", "float", 2.5),
            MapMaker::property("lit", "bool", true), MapMaker::property("caption", "string", "hi"),
            MapMaker::property("target", "object", 2), MapMaker::property("body", "object", 1)});
    // The signpost was added last, so back() is it. The name lets engine.find reach it below; the
    // hero and the end object have empty names and are found by their type instead.
    map["layers"][1]["objects"].back()["name"] = "sign";
    LevelLoadResult r = load();
    ASSERT_TRUE(r.ok) << r.error;
    GameObject* sign = engine.find("sign");
    ASSERT_NE(sign, nullptr);
    auto* s = sign->getComponent<Signpost>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->steps, 4);
    EXPECT_FLOAT_EQ(s->speed, 2.5f);
    EXPECT_TRUE(s->lit);
    EXPECT_EQ(s->caption, "hi");
    // Compared by address with the live objects: the ids must have become pointers into the built
    // scene.
    EXPECT_EQ(s->target, engine.find("bitis"));
    EXPECT_EQ(s->body, engine.find("karakter")->getComponent<Rigidbody2D>());
}

TEST_F(LevelMaps, MapPropertiesReachTheLevelScaffold) {
    // The colour is written with alpha first, so "#ff102030" is opaque with red 0x10, green 0x20
    // and blue 0x30.
    map["properties"] = {
        MapMaker::property("cameraSize", "float", 6.5), MapMaker::property("cameraY", "int", 2),
        MapMaker::property("muzikNo", "int", 3), MapMaker::property("TasFiyat", "int", 15),
        MapMaker::property("skyColor", "color", "#ff102030")};
    LevelLoadResult r = load();
    ASSERT_TRUE(r.ok) << r.error;
    GameObject* camera = engine.find("Main Camera");
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->transform().position().y, 2.0f);
    ASSERT_NE(camera->getComponent<Camera>(), nullptr);
    EXPECT_FLOAT_EQ(camera->getComponent<Camera>()->orthographicSize(), 6.5f);
    EXPECT_EQ(camera->getComponent<Camera>()->backgroundColor(),
              (Color{0x10 / 255.0f, 0x20 / 255.0f, 0x30 / 255.0f, 1}));
    // The level manager keeps the track and the prices; a setting the map leaves out keeps
    // its declared default.
    GameObject* canvas = engine.find("Canvas");
    ASSERT_NE(canvas, nullptr);
    auto* manager = canvas->getComponent<OyunYoneticisi>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->muzikNo, 3);
    EXPECT_EQ(manager->TasFiyat, 15);
    // Compared with a fresh LevelSettings rather than a number, so changing the default price does
    // not break this test.
    EXPECT_EQ(manager->kurtariciFiyat, LevelSettings{}.kurtariciFiyat);
}

// One way to break the good map from SetUp, and the exact error it must give.
struct Refusal {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores, as GoogleTest requires.
    const char* name;
    std::function<void(LevelMaps&)> edit;
    const char* message;  // the whole message
};

// Takes the whole LevelMaps fixture, so every table row gets its own fresh map and engine, and one
// row's edit cannot reach the next.
class RefusedMaps : public LevelMaps, public ::testing::WithParamInterface<Refusal> {};

// Runs once per table row: edits the map, loads it, then checks that the result, the error scene,
// the log and the stored last load all tell of the same failure.
TEST_P(RefusedMaps, GetOneMessageNamingFileObjectAndProperty) {
    GetParam().edit(*this);
    // The expected messages start with this file name, so it has to change together with the
    // table.
    LevelLoadResult r = load("level_02.tmj");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, GetParam().message);
    // Nothing of the map was built; the error scene shows the message instead, and the
    // log has it.
    EXPECT_EQ(engine.find("karakter"), nullptr);
    EXPECT_EQ(engine.find("Terrain"), nullptr);
    GameObject* text = engine.find("ErrorText");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getComponent<Text>()->text(), r.error);
    // Stops here if the log is empty, since back() on an empty list is undefined.
    ASSERT_FALSE(log().lines().empty());
    EXPECT_EQ(log().lines().back(), r.error);
    EXPECT_FALSE(lastLevelLoad(engine).ok);
}

// Each row makes a single fault and leaves the rest of the map valid, so the expected message can
// come only from that fault. Messages are compared in full, so a new level setting or a reworded
// error means changing the rows that quote it. The last lambda turns each row's name into the
// test's name.
INSTANTIATE_TEST_SUITE_P(
    Faults, RefusedMaps,
    ::testing::Values(
        Refusal{"unknownType",
                [](LevelMaps& t) { MapMaker::add(t.map, MapMaker::object(14, "Crate", 64, 64)); },
                "level_02.tmj: object 14 (Crate): 'Crate' is not an object type"},
        Refusal{
            "propertyThatIsNoField",
            [](LevelMaps& t) {
                // CheckPoint is a registered type, so the check gets past the type and reaches the
                // unknown property.
                MapMaker::add(t.map, MapMaker::object(14, "CheckPoint", 64, 192,
                                                      {MapMaker::property("foo", "int", 1)}));
            },
            "level_02.tmj: object 14 (CheckPoint): property 'foo' is not a field of CheckPoint"},
        Refusal{
            "mistypedProperty",
            [](LevelMaps& t) {
                // The required `target` is given and valid, which leaves the wrong type of `steps`
                // as the only fault.
                t.addSignpost(9, {MapMaker::property("target", "object", 2),
                                  MapMaker::property("steps", "string", "four")});
            },
            "level_02.tmj: object 9 (Signpost): property 'steps' is a string, the field is an int"},
        Refusal{"missingRequiredProperty",
                [](LevelMaps& t) { t.addSignpost(9, {MapMaker::property("steps", "int", 1)}); },
                "level_02.tmj: object 9 (Signpost): property 'target' is required"},
        Refusal{
            "referenceToAMissingObject",
            [](LevelMaps& t) { t.addSignpost(9, {MapMaker::property("target", "object", 99)}); },
            "level_02.tmj: object 9 (Signpost): property 'target' refers to object 99, which the "
            "map does "
            "not have"},
        Refusal{"requiredReferenceLeftEmpty",
                [](LevelMaps& t) { t.addSignpost(9, {MapMaker::property("target", "object", 0)}); },
                "level_02.tmj: object 9 (Signpost): property 'target' names no object"},
        Refusal{"referenceToAnObjectLackingTheComponent",
                [](LevelMaps& t) {
                    // Object 2 exists, so it serves as `target`, which accepts any object. The
                    // same id fails for `body`, because the end object has no Rigidbody2D.
                    t.addSignpost(9, {MapMaker::property("target", "object", 2),
                                      MapMaker::property("body", "object", 2)});
                },
                "level_02.tmj: object 9 (Signpost): property 'body': the referenced object 'bitis' "
                "lacks the "
                "needed component"},
        Refusal{"noHero", [](LevelMaps& t) { t.object(1)["type"] = "bitis"; },
                "level_02.tmj: the map has no 'karakter' object (the hero)"},
        Refusal{
            "twoHeroes",
            [](LevelMaps& t) { MapMaker::add(t.map, MapMaker::object(7, "karakter", 64, 192)); },
            "level_02.tmj: the map has 2 'karakter' objects (objects 1 and 7); a level has exactly "
            "one"},
        Refusal{"renamedHero", [](LevelMaps& t) { t.object(1)["name"] = "hero"; },
                "level_02.tmj: object 1 (karakter): is named 'hero', but it must keep the name "
                "'karakter' "
                "(leave the name empty)"},
        Refusal{"objectWithoutType",
                [](LevelMaps& t) { MapMaker::add(t.map, MapMaker::object(8, "", 64, 64)); },
                "level_02.tmj: object 8: has no type; give it one of the object types, or insert a "
                "tile to "
                "decorate"},
        Refusal{
            "unknownMapProperty",
            [](LevelMaps& t) { t.map["properties"] = {MapMaker::property("music", "int", 1)}; },
            "level_02.tmj: map property 'music' is not a level setting (muzikNo, kurtariciFiyat, "
            "buyutucuFiyat, TasFiyat, char2Fiyat, char3Fiyat, cameraSize, cameraY, JumpTime, "
            "jumpforce, "
            "skyColor, background, originX, originY)"},
        Refusal{"mistypedMapProperty",
                [](LevelMaps& t) {
                    // 1.5 lies within the allowed 0 to 5, so it is the type that is refused and
                    // not the range.
                    t.map["properties"] = {MapMaker::property("muzikNo", "float", 1.5)};
                },
                "level_02.tmj: map property 'muzikNo' is a float, the setting is an int"},
        Refusal{
            "musicTrackPastTheLast",
            [](LevelMaps& t) { t.map["properties"] = {MapMaker::property("muzikNo", "int", 6)}; },
            "level_02.tmj: map property 'muzikNo' is 6; it must be from 0 to 5"},
        Refusal{
            "negativeMusicTrack",
            [](LevelMaps& t) { t.map["properties"] = {MapMaker::property("muzikNo", "int", -1)}; },
            "level_02.tmj: map property 'muzikNo' is -1; it must be from 0 to 5"},
        Refusal{
            "freeItem",
            [](LevelMaps& t) { t.map["properties"] = {MapMaker::property("TasFiyat", "int", 0)}; },
            "level_02.tmj: map property 'TasFiyat' is 0; it must be 1 or more"},
        Refusal{"negativeCharacterPrice",
                [](LevelMaps& t) {
                    t.map["properties"] = {MapMaker::property("char3Fiyat", "int", -500)};
                },
                "level_02.tmj: map property 'char3Fiyat' is -500; it must be 1 or more"},
        Refusal{"skyColorThatIsNoColour",
                [](LevelMaps& t) {
                    // The length and the '#' are fine, but 'z' is not a hex digit.
                    t.map["properties"] = {MapMaker::property("skyColor", "color", "#zz0000")};
                },
                "level_02.tmj: map property 'skyColor': '#zz0000' is not a colour like "
                "\"#ff80c0ff\""},
        Refusal{"missingBackground",
                [](LevelMaps& t) {
                    // "moon" is a well-formed name, so it passes the rule on characters and fails
                    // only because there is no such background.
                    t.map["properties"] = {MapMaker::property("background", "string", "moon")};
                },
                "level_02.tmj: map property 'background': no background 'moon' "
                "(assets/backgrounds/moon.json)"},
        Refusal{"originFarOff",
                [](LevelMaps& t) {
                    // The largest 32-bit int, to show that the range check holds at the far end of
                    // the type as well.
                    t.map["properties"] = {MapMaker::property("originX", "int", 2147483647)};
                },
                "level_02.tmj: map property 'originX' is 2147483647, beyond the 100000 tiles a "
                "level's origin may lie from its corner"},
        Refusal{"originJustPastTheLimit",
                [](LevelMaps& t) {
                    // One tile past the limit on the negative side. AnOriginAtTheLimitBuilds loads
                    // -100000, so the two tests together fix the exact edge.
                    t.map["properties"] = {MapMaker::property("originY", "int", -100001)};
                },
                "level_02.tmj: map property 'originY' is -100001, beyond the 100000 tiles a "
                "level's origin may lie from its corner"},
        Refusal{"backgroundOutsideItsFolder",
                [](LevelMaps& t) {
                    // Refused for the '.' and '/' in the name, with a different message from the
                    // one for a background that does not exist.
                    t.map["properties"] = {
                        MapMaker::property("background", "string", "../../../../dev/zero")};
                },
                "level_02.tmj: map property 'background': background names are letters, "
                "digits, '_' and '-'"},
        Refusal{"badLayerSetting",
                [](LevelMaps& t) {
                    // The number 1 is not taken as true: a layer setting must have the exact type.
                    // Layer 0 is the terrain.
                    t.map["layers"][0]["properties"] = {MapMaker::property("collides", "int", 1)};
                },
                "level_02.tmj: layer 'terrain': property 'collides' must be a bool"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

// Written as raw text, because a json value cannot hold a document that is cut off.
TEST_F(LevelMaps, BrokenJsonIsRefusedAsAValueNotACrash) {
    std::string path = maker.writeText("{\"layers\": [", "level_07.tmj");
    LevelLoadResult r = loadLevelFile(engine, path, 7);
    EXPECT_FALSE(r.ok);
    // rfind with position 0 matches only at the start, so this checks that the message begins this
    // way and leaves its remaining details open.
    EXPECT_EQ(r.error.rfind("level_07.tmj: not valid JSON", 0), 0u) << r.error;
    EXPECT_NE(engine.find("ErrorText"), nullptr);
    // Checking without building says the same.
    EXPECT_EQ(validateLevelFile(*ObjectTypes::of(engine), engine.services().assets(), path).error,
              r.error);
}

// A refused map's screen is no dead end: its Back button (clicked, or focused by the keys and
// pressed) and the back key lead to the level select, or to the main menu where there is no
// level select.
TEST_F(LevelMaps, ARefusedMapsScreenLeadsBackToTheLevelSelect) {
    const std::string path = maker.writeText("{", "level_07.tmj");
    // Runs three short frames, which gives a key press or a requested scene change time to take
    // effect before the next check.
    auto step = [this] {
        for (int i = 0; i < 3; ++i) engine.runFrame(0.01f);
    };
    // The three ways out: clicking the button, pressing the back key, and moving the focus to the
    // button and submitting. Each is tried for both destinations.
    const std::function<void()> ways[] = {
        [this] {
            // If the button is missing nothing happens here, and the scene check after the step
            // fails instead of the test crashing on null.
            if (GameObject* back = engine.find("BackBtn")) back->getComponent<Button>()->click();
        },
        [this] { engine.input().setButton(kCancelButton, true); },
        [&step, this] {
            // Down is pressed and released with frames in between, so that submit arrives as a
            // separate press once the button has the focus.
            engine.input().setButton(kUiDownButton, true);
            step();
            engine.input().setButton(kUiDownButton, false);
            step();
            engine.input().setButton(kSubmitButton, true);
            step();
            // Submit is released again so it is not still held when the next round loads the error
            // scene.
            engine.input().setButton(kSubmitButton, false);
        },
    };
    // The order matters, because registered scenes stay in the engine. In the first pass only
    // scene 0, the main menu, exists and leaving must lead there; in the second, scene 51, the
    // level select, exists too and must be preferred.
    for (int scene : {0, 51}) {
        engine.registerScene(scene, [](Engine& e) { e.createObject("Arrived"); });
        for (const auto& leave : ways) {
            // Every way out leaves the error scene, so the broken map is loaded again for each
            // one.
            ASSERT_FALSE(loadLevelFile(engine, path, 7).ok);
            step();
            // The error scene has to stay up through several frames until the player acts.
            ASSERT_EQ(engine.sceneIndex(), 7);
            leave();
            step();
            // Only the back key way leaves this button held; for the other two the call changes
            // nothing.
            engine.input().setButton(kCancelButton, false);
            EXPECT_EQ(engine.sceneIndex(), scene);
            // The scene's own builder made this object, so the scene was really built and not just
            // its index changed.
            EXPECT_NE(engine.find("Arrived"), nullptr);
        }
    }
}

TEST_F(LevelMaps, AnEnginesLastLoadIsItsOwn) {
    std::string broken = maker.writeText("{", "level_08.tmj");
    auto first = std::make_unique<Engine>();
    // The fixture registers types only for its own engine, so this one needs them before it can
    // load.
    installObjectTypes(*first);
    EXPECT_FALSE(loadLevelFile(*first, broken, 8).ok);
    EXPECT_FALSE(lastLevelLoad(*first).ok);
    // Another engine, often made where the first one was, has loaded nothing yet.
    first.reset();
    auto second = std::make_unique<Engine>();
    // An engine that has loaded nothing reports ok, so a false here would be the first engine's
    // result carried over.
    EXPECT_TRUE(lastLevelLoad(*second).ok);
}

TEST_F(LevelMaps, AnOriginAtTheLimitBuilds) {
    // Exactly the limit in both directions. The hero lands at world (2.5 - 100000, 6 - 3 + 100000)
    // = (-99997.5, 100003).
    map["properties"] = {MapMaker::property("originX", "int", 100000),
                         MapMaker::property("originY", "int", -100000)};
    LevelLoadResult r = load();
    ASSERT_TRUE(r.ok) << r.error;
    // Runs some frames too, so the level has to keep working that far out and not merely load.
    for (int i = 0; i < 10; ++i) engine.runFrame(0.01f);
    EXPECT_NE(engine.find("karakter"), nullptr);
}

TEST_F(LevelMaps, ValidatingBuildsNothing) {
    // A map that builds: loading it fills a scene, so an empty scene after validating
    // means validating built nothing, not that nothing could be built.
    std::string path = maker.write(map);
    // Takes the types and assets but no engine, and reports through the same result type as
    // loading.
    LevelLoadResult r =
        validateLevelFile(*ObjectTypes::of(engine), engine.services().assets(), path);
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(engine.roots().empty());
    EXPECT_EQ(engine.find("karakter"), nullptr);
    // Loads the same map from a second file, this time through the engine, to show that the scene
    // does fill.
    ASSERT_TRUE(load().ok);
    EXPECT_NE(engine.find("karakter"), nullptr);
    EXPECT_FALSE(engine.roots().empty());
}

}  // namespace
}  // namespace hop
