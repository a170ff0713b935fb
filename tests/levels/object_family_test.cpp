// A family of object types: shared fields declared once on the base behaviour, two members
// that differ in two constants, prefabs that build on a base prefab, a map using both, and
// the editor's view of them.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "game/types/game_types.h"
#include "levels/map_maker.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/physics/collider.h"
#include "platform/services/services.h"
#include "scenes/editor_types.h"
#include "scenes/level_loader.h"
#include "scenes/prefab_loader.h"

namespace hop {
namespace {

using nlohmann::json;
using testing::MapMaker;

/// The family's base: every field kind a map can set.
class Walker : public Cloneable<Walker, Behaviour> {
  public:
    // The initialisers here are the family's defaults: each member starts from them and the editor
    // is shown them. Changing patrol{-3, 3}, for instance, changes the "-3, 3" the editor test
    // expects for a Hedgehog.
    float speed = 2;
    int damage = 1;
    bool sleepy = false;
    std::string mood = "calm";
    Vec2 patrol{-3, 3};
    Color tint{1, 0.5f, 0, 1};
    GameObject* target = nullptr;
    std::vector<GameObject*> route;
    // Holds a prefab's name before loading and its template object after. An empty name is allowed
    // and leaves object null.
    PrefabRef drop;
};

class Snail : public Cloneable<Snail, Walker> {
  public:
    // The base's initialisers have already run when this body starts, so these assignments replace
    // 2 and 1 with the snail's own constants. A prefab or the map can still replace them later.
    Snail() {
        speed = 0.5f;
        damage = 2;
    }
};

// Differs from Walker in its constants and adds one field of its own, which a Snail must not
// accept.
class Hedgehog : public Cloneable<Hedgehog, Walker> {
  public:
    Hedgehog() {
        speed = 3;
        damage = 4;
        // Only the name is set here; the template itself is found while a level loads. The name
        // also becomes the default the editor shows for drop.
        drop.name = "pebble";
    }
    bool curled = false;
};

// Declares the nine shared fields once, through pointers to Walker's members, then derives both
// types from that one family. A field added here reaches Snail and Hedgehog alike, so the counts
// of 9 and 10 in the editor test must grow with it.
void registerWalkers(ObjectTypes& types) {
    const auto walkers = ObjectFamily<Walker>("walker")
                             .field("speed", &Walker::speed)
                             .field("damage", &Walker::damage)
                             .field("sleepy", &Walker::sleepy)
                             .choice("mood", &Walker::mood, {"calm", "angry"})
                             .field("patrol", &Walker::patrol)
                             .field("tint", &Walker::tint)
                             .field("target", &Walker::target)
                             .field("route", &Walker::route)
                             .field("drop", &Walker::drop);
    // The string is the type name a map object uses, and prefab() names the file it is built from.
    // Snail takes snail.json, while Hedgehog takes walker.json directly, which is why a loaded
    // hedgehog is found by the tag "walker".
    types.add(walkers.member<Snail>("Snail").prefab("snail").build());
    types.add(walkers.member<Hedgehog>("Hedgehog")
                  .prefab("walker")
                  .field("curled", &Hedgehog::curled)
                  .build());
}

// Gives each test an engine with the walker types registered, prefab files in the maker's folder
// and a small map still held as JSON. A test adds objects to the map or rewrites a prefab, then
// calls load().
class WalkerFamily : public ::testing::Test {
  protected:
    MapMaker maker;
    json map;
    Engine engine;
    Log& log() { return engine.services().log(); }

    // The order matters: the reset comes before the folder is added, and the types are installed
    // before registerWalkers, because ObjectTypes::of gives null for an engine that has no table
    // yet.
    void SetUp() override {
        log().setEcho(false);
        Prefabs::reset(engine.services().assets());
        Prefabs::addFolder(engine.services().assets(), maker.folder().string());
        installObjectTypes(engine);
        registerWalkers(*ObjectTypes::of(engine));
        // The base for both members. Its offset, layer and sound are left out of snail.json on
        // purpose, so finding them on a snail proves they were inherited.
        writePrefab("walker", R"({"tag": "walker", "layer": 9,
            "colliders": [{"kind": "box", "size": [1, 1], "offset": [0, 0.5]}],
            "audio": [{"clip": "sfx/step.wav"}]})");
        // Builds on the walker: a wider, flatter box at the same offset, its own tag, and a
        // slower pace than the C++ constant.
        writePrefab("snail", R"({"base": "walker", "tag": "snail",
            "colliders": [{"size": [2, 0.5]}], "fields": {"speed": 0.25}})");
        writePrefab("pebble", R"({"tag": "pebble"})");
        map = maker.map({"..........", "..........", "..........", "##########"});
        // Ids 1 and 2 are taken in every map of this fixture, so tests number their own objects
        // from 3. The routes written as "1, 2" point at these two.
        MapMaker::add(map, MapMaker::object(1, "karakter", 2.5 * 64, 192));
        MapMaker::add(map, MapMaker::object(2, "bitis", 8 * 64, 64));
    }
    void TearDown() override { Prefabs::reset(engine.services().assets()); }
    void writePrefab(const std::string& name, const std::string& text) {
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before any load. Writing an existing name replaces the file.
        std::ofstream(maker.folder() / (name + ".json")) << text;
    }
    // Writes the map as it stands at this moment, so objects must be added before the call.
    LevelLoadResult load() { return loadLevelFile(engine, maker.write(map, "level_05.tmj"), 5); }
};

TEST_F(WalkerFamily, BothMembersLoadWithTheirConstantsPrefabsAndTheMapsValues) {
    // Sets route alone, so the snail's speed has to come from its prefab and its damage from the
    // constructor.
    MapMaker::add(map, MapMaker::object(3, "Snail", 4 * 64, 192,
                                        {MapMaker::property("route", "string", "1, 2")}));
    // Damage and drop are left unset to show that the constructor's values survive a load. The
    // target is 3, the snail's id in this map.
    MapMaker::add(map, MapMaker::object(4, "Hedgehog", 6 * 64, 192,
                                        {MapMaker::property("speed", "float", 5.5),
                                         MapMaker::property("mood", "string", "angry"),
                                         MapMaker::property("patrol", "string", "1, -2.5"),
                                         MapMaker::property("tint", "color", "#ff00ff80"),
                                         MapMaker::property("target", "object", 3),
                                         MapMaker::property("curled", "bool", true)}));
    LevelLoadResult r = load();
    ASSERT_TRUE(r.ok) << r.error;

    // The two are told apart by tag: snail.json overrides the tag it would otherwise share with
    // the hedgehog.
    GameObject* snailObject = engine.findWithTag("snail");
    GameObject* hedgehogObject = engine.findWithTag("walker");
    ASSERT_NE(snailObject, nullptr);
    ASSERT_NE(hedgehogObject, nullptr);
    auto* snail = snailObject->getComponent<Snail>();
    auto* hedgehog = hedgehogObject->getComponent<Hedgehog>();
    ASSERT_NE(snail, nullptr);
    ASSERT_NE(hedgehog, nullptr);

    // The two constants: one overridden by the snail's prefab, one by the map, the rest kept.
    EXPECT_FLOAT_EQ(snail->speed, 0.25f);
    EXPECT_EQ(snail->damage, 2);
    // The map has the last word: the constructor set 3 and walker.json names no speed, so 5.5 can
    // only come from the object's property.
    EXPECT_FLOAT_EQ(hedgehog->speed, 5.5f);
    EXPECT_EQ(hedgehog->damage, 4);
    // Inherited fields of every kind reach the member.
    EXPECT_EQ(hedgehog->mood, "angry");
    EXPECT_EQ(hedgehog->patrol, Vec2(1, -2.5f));
    // Colour text puts alpha first: #ff00ff80 is alpha ff, red 00, green ff and blue 80, and 80 is
    // 128 of 255.
    EXPECT_EQ(hedgehog->tint, (Color{0, 1, 128 / 255.0f, 1}));
    EXPECT_EQ(hedgehog->target, snailObject);
    EXPECT_TRUE(hedgehog->curled);
    // The size is asserted first because the next lines index the list, whose order is that of the
    // ids in the text.
    ASSERT_EQ(snail->route.size(), 2u);
    EXPECT_EQ(snail->route[0], engine.find("karakter"));
    EXPECT_EQ(snail->route[1]->name(), "bitis");
    // The hedgehog's default drop names a prefab: it arrives as a template to make copies of.
    ASSERT_NE(hedgehog->drop.object, nullptr);
    EXPECT_EQ(hedgehog->drop.object->tag(), "pebble");
    // The snail names no drop, so a null object is the right result and not a load error.
    EXPECT_EQ(snail->drop.object, nullptr);

    // The snail's prefab overrides the collider's size only; the rest comes from its base.
    auto* snailBox = snailObject->getComponent<BoxCollider2D>();
    ASSERT_NE(snailBox, nullptr);
    EXPECT_EQ(snailBox->size(), Vec2(2, 0.5f));
    EXPECT_EQ(snailBox->offset(), Vec2(0, 0.5f));
    EXPECT_EQ(snailObject->layer(), 9);
    ASSERT_NE(snailObject->getComponent<AudioSource>(), nullptr);
    EXPECT_EQ(snailObject->getComponent<AudioSource>()->clip(), "sfx/step.wav");
    // Deriving the snail's prefab must leave the base alone: the hedgehog still has the 1 by 1
    // box.
    EXPECT_EQ(hedgehogObject->getComponent<BoxCollider2D>()->size(), Vec2(1, 1));
}

TEST_F(WalkerFamily, TheEditorShowsInheritedFieldsWithEachMembersDefaults) {
    json editor = json::parse(tiledObjectTypesJson(*ObjectTypes::of(engine)));
    // An unknown type gives an empty array, so a missing type shows up as a wrong property count.
    auto propertiesOf = [&](const std::string& type) {
        for (const json& t : editor)
            if (t["name"] == type) return t["properties"];
        return json::array();
    };
    auto valueOf = [](const json& props, const std::string& name) {
        for (const json& p : props)
            if (p["name"] == name) return p;
        return json();
    };
    json snail = propertiesOf("Snail"), hedgehog = propertiesOf("Hedgehog");
    // Nine family fields for the snail; the hedgehog has the same nine plus curled.
    EXPECT_EQ(snail.size(), 9u);
    EXPECT_EQ(hedgehog.size(), 10u);
    struct Case {
        const json* props;
        const char* field;
        const char* type;
        json value;
    };
    // The values are the C++ defaults, not the prefab's: the snail's speed shows 0.5 although
    // snail.json says 0.25. An unset target shows as 0, and the tint {1, 0.5, 0, 1} as #ffff8000,
    // alpha first with 0.5 written as 80.
    for (const Case& c :
         {Case{&snail, "speed", "float", 0.5}, Case{&snail, "damage", "int", 2},
          Case{&hedgehog, "speed", "float", 3}, Case{&hedgehog, "damage", "int", 4},
          Case{&hedgehog, "mood", "string", "calm"}, Case{&hedgehog, "patrol", "string", "-3, 3"},
          Case{&hedgehog, "tint", "color", "#ffff8000"}, Case{&hedgehog, "target", "object", 0},
          Case{&hedgehog, "route", "string", ""}, Case{&hedgehog, "drop", "string", "pebble"},
          Case{&snail, "drop", "string", ""}, Case{&hedgehog, "curled", "bool", false}}) {
        SCOPED_TRACE(c.field);
        json p = valueOf(*c.props, c.field);
        ASSERT_FALSE(p.is_null());
        EXPECT_EQ(p["type"], c.type);
        // Compared as JSON values, where 3 and 3.0 are equal, so the table can give a float field
        // a whole number.
        EXPECT_EQ(p["value"], c.value);
    }
}

// One faulty property on one object. The name becomes part of the test's name, so it must be
// unique and made of letters, digits or underscores.
struct BadMember {
    const char* name;
    const char* type;
    json properties;
    const char* message;
};

class BadMembers : public WalkerFamily, public ::testing::WithParamInterface<BadMember> {};

TEST_P(BadMembers, AreRefusedNamingObjectAndProperty) {
    // The id 3 and the type given here are what the expected texts "object 3 (Hedgehog)" and
    // "object 3 (Snail)" refer to.
    MapMaker::add(map, MapMaker::object(3, GetParam().type, 4 * 64, 192, GetParam().properties));
    LevelLoadResult r = load();
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find(GetParam().message), std::string::npos) << r.error;
}

// Each case is well formed as a map property and wrong only for the field it names. Object 9 is
// missing because the map holds ids 1, 2 and 3, and curled is a real field, but of Hedgehog only.
INSTANTIATE_TEST_SUITE_P(
    Faults, BadMembers,
    ::testing::Values(
        BadMember{"unknownChoice",
                  "Hedgehog",
                  {MapMaker::property("mood", "string", "sad")},
                  "object 3 (Hedgehog): property 'mood': 'sad' is not one of calm, angry"},
        BadMember{"vectorOfOneNumber",
                  "Snail",
                  {MapMaker::property("patrol", "string", "4")},
                  "object 3 (Snail): property 'patrol': '4' is not a vector"},
        BadMember{"routeToAMissingObject",
                  "Snail",
                  {MapMaker::property("route", "string", "1, 9")},
                  "property 'route' refers to object 9, which the map does not have"},
        BadMember{"routeOfWords",
                  "Snail",
                  {MapMaker::property("route", "string", "hero")},
                  "property 'route': 'hero' is not a list of object ids"},
        BadMember{"missingDrop",
                  "Snail",
                  {MapMaker::property("drop", "string", "boulder")},
                  "property 'drop': boulder.json: no such prefab"},
        BadMember{"curledOnASnail",
                  "Snail",
                  {MapMaker::property("curled", "bool", true)},
                  "property 'curled' is not a field of Snail"}),
    [](const ::testing::TestParamInfo<BadMember>& info) { return std::string(info.param.name); });

TEST_F(WalkerFamily, APrefabFieldOfTheWrongKindIsRefusedNamingThePrefab) {
    // Replaces the snail.json from SetUp. Damage is an int in Walker, so text in the prefab's
    // fields is refused with the field's path, just as a wrong map property is.
    writePrefab("snail", R"({"base": "walker", "fields": {"damage": "lots"}})");
    MapMaker::add(map, MapMaker::object(3, "Snail", 4 * 64, 192));
    LevelLoadResult r = load();
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("object 3 (Snail): its prefab snail.json: fields.damage must be a whole "
                           "number"),
              std::string::npos)
        << r.error;
}

TEST_F(WalkerFamily, AFieldDeclaredTwiceRefusesTheType) {
    // A table of its own keeps the faulty type out of the engine's.
    ObjectTypes types;
    types.add(ObjectFamily<Walker>("walker")
                  .field("speed", &Walker::speed)
                  .member<Snail>("Snail")
                  .field("speed", &Snail::damage)
                  .build());
    // The whole type is dropped, not just the second field. The clash is one of names: the second
    // "speed" points at another member, damage, and is refused all the same.
    EXPECT_EQ(types.find("Snail"), nullptr);
    ASSERT_EQ(types.problems().size(), 1u);
    EXPECT_NE(types.problems()[0].find("object type 'Snail' at "), std::string::npos);
    EXPECT_NE(types.problems()[0].find("field 'speed' is declared twice"), std::string::npos);
}

}  // namespace
}  // namespace hop
