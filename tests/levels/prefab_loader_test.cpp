// Prefabs are data: what a prefab file says is what the template object carries, and a
// broken file is refused with one message naming the file and the field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "game/tags.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/animator.h"
#include "platform/render/sprite_renderer.h"
#include "platform/services/assets.h"
#include "scenes/prefab_loader.h"

namespace hop {
namespace {

// Each test gets its own log and assets, and the prefab state kept for those assets is reset
// before and after it.
class PrefabFiles : public ::testing::Test {
  protected:
    // Must stay declared before assets, which is built from it; members are constructed in the
    // order they are declared.
    Log quiet;
    Assets assets{quiet};
    Log& log() { return quiet; }
    void SetUp() override {
        log().setEcho(false);
        Prefabs::reset(assets);
    }
    void TearDown() override {
        Prefabs::reset(assets);
        log().setEcho(true);
    }
};

TEST_F(PrefabFiles, EveryPrefabCarriesOneOfTheGamesTags) {
    // A tag spelt differently matches none of the contact rules, and nothing else says so.
    int seen = 0;
    // Reads the source tree's own folder, so a newly added prefab is checked without being listed
    // here.
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(HOPSTONE_SOURCE_DIR) / "assets" / "prefabs")) {
        if (entry.path().extension() != ".json") continue;
        ++seen;
        // Through the library, as a level reads them: many build on a base.
        PrefabResult r = PrefabLibrary(assets).load(entry.path().stem().string());
        // A prefab that fails to load ends the test, since there is no object to look at. A wrong
        // tag below is only recorded, so one run reports all of them.
        ASSERT_TRUE(r.ok()) << r.error;
        EXPECT_TRUE(tags::known(r.prefab->object->tag()))
            << entry.path().filename() << ": tag \"" << r.prefab->object->tag() << "\"";
    }
    // Without this count an empty folder would pass, as the loop would check nothing.
    EXPECT_GT(seen, 0);
}

// Pins the values in karakter.json that the game relies on. Retuning the hero in that file can
// fail here without any code having changed.
TEST_F(PrefabFiles, TheHeroCarriesWhatTheGameTakesFromIt) {
    PrefabResult r = Prefabs::load("karakter", assets);
    ASSERT_TRUE(r.ok()) << r.error;
    // A reference into the prefab, valid only while r holds it.
    const GameObject& hero = *r.prefab->object;
    EXPECT_EQ(hero.name(), "karakter");
    EXPECT_EQ(hero.tag(), "karakter");
    EXPECT_EQ(hero.layer(), 8);
    EXPECT_TRUE(r.prefab->fixedName);
    EXPECT_FLOAT_EQ(hero.transform().localScale().x, 0.3f);
    EXPECT_FLOAT_EQ(hero.transform().localScale().y, 0.3f);

    auto* body = hero.getComponent<Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->bodyType(), BodyType::Dynamic);
    EXPECT_FLOAT_EQ(body->mass(), 1);
    EXPECT_TRUE(body->freezeRotation());

    auto boxes = hero.getComponents<BoxCollider2D>();
    // A second box would make boxes[0] ambiguous for the size and probe checks below, so exactly
    // one is required.
    ASSERT_EQ(boxes.size(), 1u);
    const BoxCollider2D& box = *boxes[0];
    EXPECT_FALSE(box.isTrigger());
    EXPECT_EQ(box.friction(), 0) << "the hero neither hangs on walls nor loses speed to floors";
    // The collider's size is in the hero's local units and the scale of 0.3 turns it into world
    // units. A height of 0.8 to 1.0 allows a local size of about 2.67 to 3.33.
    float worldHeight = box.size().y * 0.3f;
    EXPECT_NEAR(worldHeight, 0.9f, 0.1f) << "the small hero stands about 0.9 units tall";

    // The jump, throw and hurt sounds are the first, second and third audio source.
    auto sounds = hero.getComponents<AudioSource>();
    // The sounds are told apart by position alone, so a source added or moved in the file would
    // change which one is played.
    ASSERT_EQ(sounds.size(), 3u);
    EXPECT_EQ(sounds[0]->clip(), "sfx/jump.wav");
    EXPECT_EQ(sounds[1]->clip(), "sfx/throw.wav");
    EXPECT_EQ(sounds[2]->clip(), "sfx/hurt.wav");

    auto* sprite = hero.getComponent<SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    // The sprite is checked by its name in the atlas, so renaming that frame means changing the
    // prefab as well.
    EXPECT_EQ(sprite->sprite().name, "hero1_idle_0");
    EXPECT_NE(hero.getComponent<Animator>(), nullptr);

    // Both ground probes sit at the feet, below the collider: a probe inside the hero's own
    // box would always find ground.
    float boxBottom = box.offset().y - box.size().y / 2;
    // The probe's local position and the box's offset and size are all in the hero's own units, so
    // they are compared without the 0.3 scale.
    for (const char* name : {"yerTespit", "yerTespit2"}) {
        GameObject* probe = hero.findChild(name);
        ASSERT_NE(probe, nullptr) << name;
        Vec3 p = probe->transform().localPosition();
        EXPECT_LT(p.y, boxBottom) << name;
        // Half the width on either side of the centre: for a box 2 wide, x has to lie between -1
        // and 1.
        EXPECT_LT(std::abs(p.x), box.size().x / 2) << name << " stays under the hero";
    }
}

// Checks the parts of the level prefabs that are data only: a changed tag or trigger flag in their
// files would still load without an error.
TEST_F(PrefabFiles, LevelFurnitureHasItsTagsTriggersAndSounds) {
    struct Expect {
        const char* prefab;
        const char* tag;
        bool trigger;
        const char* sound;  // first audio source, or nullptr
    };
    for (const Expect& e : {Expect{"checkpoint", "CheckPoint", true, "sfx/checkpoint.wav"},
                            Expect{"finish", "Untagged", true, "sfx/level_complete.wav"},
                            Expect{"pit", "bosluk", false, nullptr}}) {
        SCOPED_TRACE(e.prefab);
        PrefabResult r = Prefabs::load(e.prefab, assets);
        ASSERT_TRUE(r.ok()) << r.error;
        const GameObject& o = *r.prefab->object;
        EXPECT_EQ(o.tag(), e.tag);
        auto* box = o.getComponent<BoxCollider2D>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->isTrigger(), e.trigger);
        auto* sound = o.getComponent<AudioSource>();
        // A null sound is a check too: the prefab must have no audio source at all.
        if (e.sound) {
            ASSERT_NE(sound, nullptr);
            EXPECT_EQ(sound->clip(), e.sound);
        } else {
            EXPECT_EQ(sound, nullptr);
        }
    }
    // The checkpoint's flag animation is fired by the trigger "Checked".
    EXPECT_NE(Prefabs::load("checkpoint", assets).prefab->object->getComponent<Animator>(),
              nullptr);
    // A pit takes the size of the rectangle drawn for it.
    EXPECT_TRUE(Prefabs::load("pit", assets).prefab->sizedByMap);
}

TEST_F(PrefabFiles, CollidersAndSoundsKeepTheirFileOrder) {
    // Parses text directly, with the file name passed only for messages and for naming the object,
    // so no file is needed.
    PrefabResult r = parsePrefab(R"({
        "colliders": [{"kind": "circle", "radius": 0.25, "offset": [0, 1]},
                      {"kind": "box", "size": [2, 0.5], "trigger": true},
                      {"kind": "capsule", "size": [0.5, 1.5], "direction": "horizontal"}],
        "audio": [{"clip": "b.wav", "volume": 0.5, "loop": true}, {"clip": "a.wav"}],
        "children": [{"name": "probe", "position": [0.5, -1], "layer": 2,
                      "colliders": [{"kind": "box", "size": [0.1, 0.1], "trigger": true}]}]})",
                                 "thing.json", assets);
    ASSERT_TRUE(r.ok()) << r.error;
    const GameObject& o = *r.prefab->object;
    // No name is given in the text, so the object takes the file's name without its extension.
    EXPECT_EQ(o.name(), "thing");
    // Asking for the base class returns all three kinds in one list, which is what makes their
    // relative order visible.
    auto colliders = o.getComponents<Collider2D>();
    ASSERT_EQ(colliders.size(), 3u);
    EXPECT_EQ(colliders[0]->kind(), ColliderKind::Circle);
    EXPECT_EQ(colliders[0]->offset(), Vec2(0, 1));
    EXPECT_EQ(colliders[1]->kind(), ColliderKind::Box);
    EXPECT_TRUE(colliders[1]->isTrigger());
    EXPECT_EQ(colliders[2]->kind(), ColliderKind::Capsule);
    // A static_cast checks nothing at run time; it relies on the third collider being the capsule
    // from the text.
    EXPECT_EQ(static_cast<CapsuleCollider2D*>(colliders[2])->direction(),
              CapsuleDirection::Horizontal);
    auto sounds = o.getComponents<AudioSource>();
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0]->clip(), "b.wav");
    // The clips are named b then a, so a list sorted by name would fail here.
    EXPECT_TRUE(sounds[0]->loop());
    EXPECT_FLOAT_EQ(sounds[0]->volume(), 0.5f);
    EXPECT_EQ(sounds[1]->clip(), "a.wav");
    GameObject* probe = o.findChild("probe");
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->layer(), 2);
    // A position in a prefab has two numbers, and z is left at 0.
    EXPECT_EQ(probe->transform().localPosition(), Vec3(0.5f, -1, 0));
    // Children are read with the same collider fields as the root object.
    EXPECT_TRUE(probe->getComponent<BoxCollider2D>()->isTrigger());
}

// One faulty text and a part of the message it must give. The name goes into the test's name, so
// only letters, digits and underscores will do.
struct BrokenPrefab {
    const char* name;
    const char* text;
    const char* message;  // the whole message must contain this
};

class BrokenPrefabs : public PrefabFiles, public ::testing::WithParamInterface<BrokenPrefab> {};

TEST_P(BrokenPrefabs, AreRefusedNamingFileAndField) {
    // Each text is parsed under the name crate.json, which is why that name can be expected at the
    // front of every message.
    PrefabResult r = parsePrefab(GetParam().text, "crate.json", assets);
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find(GetParam().message), std::string::npos) << r.error;
    // Position 0 makes this a test of the beginning: the file comes first, whatever part of the
    // message the case looks for.
    EXPECT_EQ(r.error.rfind("crate.json: ", 0), 0u) << r.error;
}

// Messages give the path to the field with lists counted from 0, so a fault in a child reads
// children[0].colliders[0].kind. The limits differ by field: a size must be above 0, friction may
// be 0, and a layer is a whole number from 0 to 31.
INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenPrefabs,
    ::testing::Values(
        BrokenPrefab{"brokenJson", R"({"tag": "x",)", "crate.json: not valid JSON"},
        BrokenPrefab{"notAnObject", R"([1, 2])", "must be an object"},
        BrokenPrefab{"unknownColliderKind", R"({"colliders": [{"kind": "triangle"}]})",
                     "colliders[0].kind: unknown collider kind 'triangle'"},
        BrokenPrefab{"missingColliderKind", R"({"colliders": [{"size": [1, 1]}]})",
                     "colliders[0].kind: is missing"},
        BrokenPrefab{"unknownComponent", R"({"lights": {}})",
                     "lights: unknown component kind 'lights' (rigidbody, colliders"},
        BrokenPrefab{"misspeltField", R"({"colliders": [{"kind": "box", "trigerr": true}]})",
                     "colliders[0].trigerr: is not a field here"},
        BrokenPrefab{"massAsText", R"({"rigidbody": {"mass": "heavy"}})",
                     "rigidbody.mass: must be a number, not text"},
        BrokenPrefab{"layerAsFloat", R"({"layer": 8.5})", "layer: must be a whole number"},
        BrokenPrefab{"layerTooHigh", R"({"layer": 40})", "layer: must be 0 to 31"},
        BrokenPrefab{"sizeOfOneNumber", R"({"colliders": [{"kind": "box", "size": [1]}]})",
                     "colliders[0].size: must be a list of two numbers"},
        BrokenPrefab{"negativeSize", R"({"colliders": [{"kind": "box", "size": [1, -2]}]})",
                     "colliders[0].size: must be above 0"},
        BrokenPrefab{"negativeFriction", R"({"colliders": [{"kind": "box", "friction": -0.1}]})",
                     "colliders[0].friction: must be 0 or more"},
        BrokenPrefab{"unknownBodyType", R"({"rigidbody": {"type": "static"}})",
                     "rigidbody.type: unknown body type"},
        BrokenPrefab{"audioNotAList", R"({"audio": {"clip": "a.wav"}})", "audio: must be a list"},
        BrokenPrefab{"audioWithoutClip", R"({"audio": [{"volume": 1}]})",
                     "audio[0].clip: is missing"},
        BrokenPrefab{"loudAudio", R"({"audio": [{"clip": "a.wav", "volume": 3}]})",
                     "audio[0].volume: must be between"},
        BrokenPrefab{"unknownSortingLayer",
                     R"({"sprite": {"atlas": "objects", "name": "x", "sortingLayer": "Sky"}})",
                     "sprite.sortingLayer: unknown sorting layer 'Sky'"},
        BrokenPrefab{"childWithoutName", R"({"children": [{"position": [0, 1]}]})",
                     "children[0].name: is missing"},
        BrokenPrefab{"faultInAChild",
                     R"({"children": [{"name": "a", "colliders": [{"kind": "cone"}]}]})",
                     "children[0].colliders[0].kind: unknown collider kind 'cone'"},
        BrokenPrefab{"rootPosition", R"({"position": [1, 2]})",
                     "position: the map places a prefab"}),
    [](const ::testing::TestParamInfo<BrokenPrefab>& info) {
        return std::string(info.param.name);
    });

TEST_F(PrefabFiles, AMissingFileIsNamed) {
    // The message is expected to name the file even though the folder does not exist.
    PrefabResult r = loadPrefabFile("/nonexistent/folder/crate.json", assets);
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find("crate.json: the prefab file cannot be read"), std::string::npos)
        << r.error;
    // The lookup by name fails in the same way, with a result to test and no exception.
    EXPECT_FALSE(Prefabs::load("no_such_prefab", assets).ok());
}

TEST_F(PrefabFiles, AnEditedFileTakesEffectWithoutARebuild) {
    namespace fs = std::filesystem;
    // The process id keeps test programs that run at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("hopstone_prefabs_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Rewrites the whole file around the given size: "[1, 1]" gives one box collider of size [1,
    // 1]. The temporary stream closes at the end of the statement, so the next load sees the
    // complete text.
    auto write = [&](const char* size) {
        std::ofstream(dir / "crate.json")
            << R"({"colliders": [{"kind": "box", "size": )" << size << "}]}";
    };
    write("[1, 1]");
    Prefabs::addFolder(assets, dir.string());
    ASSERT_TRUE(Prefabs::load("crate", assets).ok());
    EXPECT_EQ(Prefabs::load("crate", assets).prefab->object->getComponent<BoxCollider2D>()->size(),
              Vec2(1, 1));

    write("[3, 0.5]");
    // The new text is looked for after a reset, and the folder is added again because the reset
    // comes between.
    Prefabs::reset(assets);
    Prefabs::addFolder(assets, dir.string());
    EXPECT_EQ(Prefabs::load("crate", assets).prefab->object->getComponent<BoxCollider2D>()->size(),
              Vec2(3, 0.5f));
    fs::remove_all(dir);
}

TEST_F(PrefabFiles, FreshTemplatesAreIndependentCopies) {
    PrefabResult r = Prefabs::load("karakter", assets);
    ASSERT_TRUE(r.ok()) << r.error;
    // The caller owns this copy, separate from the object the prefab keeps.
    std::unique_ptr<GameObject> copy = r.prefab->makeTemplate();
    // Changes the copy so that a component shared with the prefab would show up in the next check.
    copy->getComponent<BoxCollider2D>()->setSize({9, 9});
    EXPECT_NE(r.prefab->object->getComponent<BoxCollider2D>()->size(), Vec2(9, 9));
    // The copy is a full one: all three sounds and the child probes come with it.
    EXPECT_EQ(copy->getComponents<AudioSource>().size(), 3u);
    EXPECT_NE(copy->findChild("yerTespit2"), nullptr);
}

/// Prefab files in a folder of their own, searched before assets/prefabs.
class PrefabBases : public PrefabFiles {
  protected:
    // Has a prefix of its own, so it never meets the folder of the edited file test above, even in
    // the same process.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("hopstone_bases_" + std::to_string(::getpid()));
    void SetUp() override {
        // The base class must run first: it resets the prefab state, and a folder added before
        // that would not be sure to last.
        PrefabFiles::SetUp();
        std::filesystem::create_directories(dir);
        Prefabs::addFolder(assets, dir.string());
        // The base used by most tests below. It fills nearly every kind of part, so each derived
        // prefab can show which parts it replaced and which it kept.
        write("box", R"({"tag": "box", "layer": 4, "fixedName": true,
            "colliders": [{"kind": "box", "size": [1, 1], "offset": [0, 0.5], "trigger": true}],
            "animator": "checkpoint",
            "audio": [{"clip": "open.wav"}, {"clip": "close.wav", "volume": 0.5}],
            "children": [{"name": "lid", "position": [0, 1]}],
            "fields": {"coins": 3, "kind": "wood"}})");
    }
    void TearDown() override {
        // Every test in this process uses the same path, so the folder is removed to keep one
        // test's prefabs from being found by the next.
        std::filesystem::remove_all(dir);
        PrefabFiles::TearDown();
    }
    void write(const std::string& name, const std::string& text) {
        std::ofstream(dir / (name + ".json")) << text;
    }
};

TEST_F(PrefabBases, ADerivedPrefabOverridesAnyPartAndKeepsTheRest) {
    // Lists are merged by position. The empty first audio entry changes nothing and keeps
    // open.wav; the second swaps the clip for coins.wav and keeps the volume of 0.5. The collider
    // entry names only a size, so kind, offset and trigger stay.
    write("coin_box", R"({"base": "box", "tag": "coinbox", "layer": 5,
        "colliders": [{"size": [2, 0.5]}], "animator": "hero1",
        "audio": [{}, {"clip": "coins.wav"}], "fields": {"coins": 10}})");
    PrefabLibrary library(assets);
    PrefabResult r = library.load("coin_box");
    ASSERT_TRUE(r.ok()) << r.error;
    const Prefab& p = *r.prefab;
    const GameObject& o = *p.object;
    EXPECT_EQ(o.name(), "coin_box") << "named after its own file, not its base";
    EXPECT_EQ(o.tag(), "coinbox");
    EXPECT_EQ(o.layer(), 5);
    // Not mentioned in coin_box.json, so true can only come from the base.
    EXPECT_TRUE(p.fixedName);
    auto* box = o.getComponent<BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size(), Vec2(2, 0.5f));
    EXPECT_EQ(box->offset(), Vec2(0, 0.5f));
    EXPECT_TRUE(box->isTrigger());
    ASSERT_NE(o.getComponent<Animator>(), nullptr);
    auto sounds = o.getComponents<AudioSource>();
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0]->clip(), "open.wav");
    EXPECT_EQ(sounds[1]->clip(), "coins.wav");
    EXPECT_FLOAT_EQ(sounds[1]->volume(), 0.5f);
    EXPECT_NE(o.findChild("lid"), nullptr);
    // Fields are merged key by key: coins goes from 3 to 10 while kind stays "wood".
    EXPECT_EQ(p.fields, (nlohmann::json{{"coins", 10}, {"kind", "wood"}}));
    // A fresh template repeats the merged prefab without reading the files again.
    EXPECT_EQ(p.makeTemplate()->getComponent<BoxCollider2D>()->size(), Vec2(2, 0.5f));
    // The two files are coin_box.json and box.json; making the template above added no third read.
    EXPECT_EQ(library.filesRead(), 2);
}

TEST_F(PrefabBases, AnEmptyListInADerivedPrefabMeansNone) {
    // An empty list clears what the base had, while a part that is left out is inherited. Audio
    // and children are cleared here, and the collider, never mentioned, remains.
    write("quiet_box", R"({"base": "box", "audio": [], "children": []})");
    PrefabResult r = PrefabLibrary(assets).load("quiet_box");
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_TRUE(r.prefab->object->getComponents<AudioSource>().empty());
    EXPECT_EQ(r.prefab->object->findChild("lid"), nullptr);
    EXPECT_NE(r.prefab->object->getComponent<BoxCollider2D>(), nullptr);
}

TEST_F(PrefabBases, ALibraryReadsEachFileOnceForAllItsObjects) {
    write("small_box", R"({"base": "box", "colliders": [{"size": [0.5, 0.5]}]})");
    // A chain of two steps: tiny_box builds on small_box, which builds on box, and each gives only
    // a new size.
    write("tiny_box", R"({"base": "small_box", "colliders": [{"size": [0.25, 0.25]}]})");
    PrefabLibrary library(assets);
    // Three rounds of three requests make nine in all, and every one after the first needs files
    // that were already read.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(library.load("tiny_box").ok());
        ASSERT_TRUE(library.load("small_box").ok());
        ASSERT_NE(library.templateOf("box"), nullptr);
    }
    // One read each for tiny_box, small_box and box. A base read on behalf of a derived prefab
    // counts for its own later requests too.
    EXPECT_EQ(library.filesRead(), 3);
    EXPECT_EQ(library.load("tiny_box").prefab->object->getComponent<BoxCollider2D>()->size(),
              Vec2(0.25f, 0.25f));
    // The template outlives the library that made it.
    std::shared_ptr<const GameObject> kept = PrefabLibrary(assets).templateOf("small_box");
    // The library was a temporary, gone at the end of the statement above, so only the shared
    // pointer keeps the object alive.
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->getComponent<BoxCollider2D>()->size(), Vec2(0.5f, 0.5f));
}

TEST_F(PrefabBases, BadBasesAreRefusedNamingFileAndPrefab) {
    struct Case {
        const char* name;
        // Pairs of a prefab name and its text, all written before the load so that one file can
        // name another as its base.
        std::vector<std::pair<const char*, const char*>> files;
        const char* load;
        const char* message;
    };
    // The message names the file at fault, which need not be the one loaded: with a broken
    // chest.json under crate, it is chest.json that is named. A cycle is spelt out from the first
    // file back to itself. Cases with the base "box" use the one written by SetUp.
    for (const Case& c : std::vector<Case>{
             {"missingBase",
              {{"crate", R"({"base": "barrel"})"}},
              "crate",
              "crate.json: prefab 'crate': base 'barrel': no such prefab"},
             {"cycle",
              {{"crate", R"({"base": "chest"})"}, {"chest", R"({"base": "crate"})"}},
              "crate",
              "crate.json: prefab 'crate': its bases go round in a cycle (crate.json -> "
              "chest.json -> crate.json)"},
             {"itsOwnBase", {{"crate", R"({"base": "crate"})"}}, "crate", "go round in a cycle"},
             {"baseNotAName", {{"crate", R"({"base": 7})"}}, "crate", "crate.json: base: must be"},
             {"unknownKindOverBase",
              {{"crate", R"({"base": "box", "lights": {"rate": 3}})"}},
              "crate",
              "crate.json: lights: unknown component kind 'lights'"},
             {"badOverride",
              {{"crate", R"({"base": "box", "colliders": [{"size": [0, 1]}]})"}},
              "crate",
              "crate.json: colliders[0].size: must be above 0"},
             {"brokenBase",
              {{"crate", R"({"base": "chest"})"}, {"chest", R"({"tag": )"}},
              "crate",
              "chest.json: not valid JSON"},
         }) {
        SCOPED_TRACE(c.name);
        for (const auto& [file, text] : c.files) write(file, text);
        PrefabResult r = PrefabLibrary(assets).load(c.load);
        EXPECT_FALSE(r.ok());
        // A part of the message is enough, so a case can leave out wording it does not care about,
        // as itsOwnBase does.
        EXPECT_NE(r.error.find(c.message), std::string::npos) << r.error;
        // The cases reuse the names crate and chest, so each one clears its files before the next.
        // box.json is not in the lists and stays.
        for (const auto& [file, text] : c.files)
            std::filesystem::remove(dir / (std::string(file) + ".json"));
    }
    // Text that is no file of a folder has no folder to find a base in.
    EXPECT_NE(
        parsePrefab(R"({"base": "box"})", "loose.json", assets).error.find("loose.json: base:"),
        std::string::npos);
}

}  // namespace
}  // namespace hop
