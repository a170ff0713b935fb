// The shipped level maps: each one loads, keeps the design rules a level needs (a checkpoint
// before the first danger, a finish, the camera's end), opens in the Tiled editor, and the
// editor's object types match what the loader accepts.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "game/control/level_settings.h"
#include "game/types/game_types.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/services/assets.h"
#include "scenes/editor_types.h"
#include "scenes/level_loader.h"
#include "scenes/scene_registry.h"
#include "scenes/tiled_map.h"

namespace hop {
namespace {

namespace fs = std::filesystem;

// The path starts from the source folder set at build time, so the committed maps are tested
// whatever folder the test is run from.
const fs::path kLevels = fs::path(HOPSTONE_SOURCE_DIR) / "assets" / "levels";

// Lists the maps whose whole name is "level_", two digits and ".tmj"; a name such as
// level_01.tmj.bak does not match.
std::vector<fs::path> levelMaps() {
    std::vector<fs::path> out;
    std::regex name(R"(level_(\d\d)\.tmj)");
    for (const auto& entry : fs::directory_iterator(kLevels))
        if (std::regex_match(entry.path().filename().string(), name)) out.push_back(entry.path());
    // A directory is walked in no set order. With two digits in every name, sorting by path also
    // sorts by level number.
    std::sort(out.begin(), out.end());
    return out;
}

// `types` is filled anew for each test and is what validateLevelFile checks the maps against. The
// assets are built from `quiet`, which therefore has to be declared before them.
class LevelFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        log().setEcho(false);
        registerAllObjectTypes(types);
    }
    ObjectTypes types;
    Log quiet;
    Assets assets{quiet};
    Log& log() { return quiet; }
};

TEST_F(LevelFiles, TheForestLevelsAreThere) {
    // Most tests here loop over levelMaps() and would pass without checking anything if it came
    // back empty; asking for three maps by name rules that out.
    std::vector<std::string> names;
    for (const fs::path& p : levelMaps()) names.push_back(p.filename().string());
    for (const char* n : {"level_01.tmj", "level_02.tmj", "level_03.tmj"})
        EXPECT_NE(std::find(names.begin(), names.end(), n), names.end()) << n;
}

TEST_F(LevelFiles, EveryMapLoadsAndIsRegisteredAsItsScene) {
    // One engine serves all the levels, so each scene is loaded on top of whatever the one before
    // it left behind.
    Engine engine;
    registerScenes(engine);
    for (const fs::path& path : levelMaps()) {
        SCOPED_TRACE(path.filename().string());
        // The map is checked on its own first and then loaded as a scene, which shows whether a
        // failure comes from the file or from the scene.
        LevelLoadResult check = validateLevelFile(types, assets, path.string());
        EXPECT_TRUE(check.ok) << check.error;
        // "level_" is six characters long, so the two digits start at index 6: level_03.tmj gives
        // "03" and then scene 3.
        int index = std::stoi(path.filename().string().substr(6, 2));
        ASSERT_TRUE(engine.hasScene(index));
        engine.loadSceneNow(index);
        EXPECT_TRUE(lastLevelLoad(engine).ok) << lastLevelLoad(engine).error;
        // The hero and the canvas are looked up by name, so an empty scene would not pass as a
        // loaded level.
        EXPECT_NE(engine.find("karakter"), nullptr);
        EXPECT_NE(engine.find("Canvas"), nullptr);
    }
    // Levels without a map are left to the engine's "not built yet".
    EXPECT_FALSE(engine.hasScene(50));
}

/// The first x (world units) of the objects of a type, sorted.
std::vector<float> xsOf(const TiledMap& map, const std::string& type) {
    std::vector<float> xs;
    int originX = 0;
    // A map without originX counts from its left edge, with an origin of 0.
    if (const MapProperty* p = map.properties.find("originX"))
        originX = static_cast<int>(p->number);
    // Pixels become tiles and are then shifted by the origin. With tiles 64 wide and an originX of
    // 4, an object at pixel 640 lies at 10 - 4 = 6.
    for (const MapObject* o : map.allObjects())
        if (o->type == type) xs.push_back(static_cast<float>(o->x / map.tileWidth - originX));
    // The callers rely on this order: front() is the leftmost object and back() the rightmost.
    std::sort(xs.begin(), xs.end());
    return xs;
}

TEST_F(LevelFiles, EveryLevelHasCheckpointsFinishAndCameraEndInPlayingOrder) {
    for (const fs::path& path : levelMaps()) {
        SCOPED_TRACE(path.filename().string());
        TiledMapResult r = readTiledMap(path.string());
        ASSERT_TRUE(r.ok()) << r.error;
        const TiledMap& map = *r.map;
        std::vector<float> hero = xsOf(map, "karakter"), checkpoints = xsOf(map, "CheckPoint"),
                           pits = xsOf(map, "bosluk"), finish = xsOf(map, "BitisNoktasi"),
                           end = xsOf(map, "bitis");
        // These have to be ASSERTs, because the comparisons below use [0], front() and back(),
        // which need lists that are not empty.
        ASSERT_EQ(hero.size(), 1u);
        ASSERT_EQ(finish.size(), 1u);
        ASSERT_EQ(end.size(), 1u);
        ASSERT_GE(checkpoints.size(), 2u) << "one before the first danger and one midway";
        ASSERT_FALSE(pits.empty());
        // A revive goes back to the last checkpoint: the first must come before any pit.
        EXPECT_LT(hero[0], checkpoints.front());
        EXPECT_LT(checkpoints.front(), pits.front());
        EXPECT_GT(finish[0], pits.back());
        // The camera's end may lie left of the finish, but by less than 9 units.
        EXPECT_GT(end[0], finish[0] - 9) << "the camera must still show the finish";
        // The right edge in the same units as xsOf: a map 200 wide with an originX of 10 ends at
        // 190. Unlike in xsOf there is no default here, so each level map must declare originX.
        float mapRight = static_cast<float>(map.width) -
                         static_cast<float>(map.properties.find("originX")->number);
        // The view is taken to reach 4.5 units past the camera's end, and 0.01 allows for
        // rounding. For a right edge at 190 the end has to be below 185.51.
        EXPECT_LT(end[0] + 4.5f, mapRight + 0.01f) << "the view must not run past the map";
        // The tileset is referred to relative to the map, as Tiled writes it.
        ASSERT_EQ(map.tilesets.size(), 1u);
        EXPECT_EQ(map.tilesets[0].source, "tilesets/forest.tsj");
    }
}

TEST_F(LevelFiles, LevelsGetLongerAndHarderFromOneToThree) {
    // Harder means more pits and longer ground to cover; both grow from level to level.
    int previousPits = 0, previousWidth = 0;
    // The number of pits must rise at every step, while an equal width still passes. Both start
    // from 0, so level 1 needs at least one pit.
    for (int n = 1; n <= 3; ++n) {
        TiledMapResult r =
            readTiledMap((kLevels / ("level_0" + std::to_string(n) + ".tmj")).string());
        ASSERT_TRUE(r.ok()) << r.error;
        int pits = static_cast<int>(xsOf(*r.map, "bosluk").size());
        EXPECT_GT(pits, previousPits) << "level " << n;
        EXPECT_GE(r.map->width, previousWidth) << "level " << n;
        previousPits = pits;
        previousWidth = r.map->width;
    }
}

/// Compares a committed editor file with what the game makes of its tables (and writes it
/// again when HOPSTONE_UPDATE_EDITOR_TYPES is set).
void expectEditorFile(const std::string& name, const std::string& expected) {
    fs::path file = kLevels / name;
    // The variable only has to be set; its value is not looked at. The temporary stream closes at
    // the end of the statement, so the read below sees the new text.
    if (std::getenv("HOPSTONE_UPDATE_EDITOR_TYPES")) std::ofstream(file) << expected;
    std::ifstream in(file);
    // A failed ASSERT returns from this helper only, and the calling test goes on.
    ASSERT_TRUE(in) << file;
    std::stringstream s;
    s << in.rdbuf();
    // Comparing parsed values ignores spacing and the order of keys, so a file saved again by an
    // editor still matches. The order within lists does count.
    EXPECT_EQ(nlohmann::json::parse(s.str()), nlohmann::json::parse(expected))
        << "assets/levels/" << name << " is out of date; run this test with "
        << "HOPSTONE_UPDATE_EDITOR_TYPES=1 to write it again";
}

TEST_F(LevelFiles, TheEditorsObjectTypesMatchTheRegisteredTypes) {
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(types.problems().empty()) << types.problems().front();
    expectEditorFile("objecttypes.json", tiledObjectTypesJson(types));
}

TEST_F(LevelFiles, TheEditorsProjectOffersEveryLevelSettingWithItsDefault) {
    expectEditorFile("hopstone.tiled-project", tiledProjectJson());
    std::ifstream in(kLevels / "hopstone.tiled-project");
    nlohmann::json project = nlohmann::json::parse(in);
    EXPECT_EQ(project["objectTypesFile"], "objecttypes.json");
    // The level settings have to be the first entry of propertyTypes, as they are picked by
    // position.
    const nlohmann::json& level = project["propertyTypes"][0];
    EXPECT_EQ(level["useAs"], nlohmann::json::array({"map"}));
    struct Case {
        const char* name;
        const char* type;
        nlohmann::json value;
    };
    // A sample with int, float, color and string settings, each with the default the editor should
    // offer.
    for (const Case& c :
         {Case{"muzikNo", "int", 5}, Case{"TasFiyat", "int", 40}, Case{"JumpTime", "float", 0.35},
          Case{"skyColor", "color", "#ff87c7f2"}, Case{"background", "string", ""}}) {
        SCOPED_TRACE(c.name);
        auto m = std::find_if(level["members"].begin(), level["members"].end(),
                              [&](const nlohmann::json& j) { return j["name"] == c.name; });
        // Without this check a missing setting would lead to reading through the end iterator
        // below.
        ASSERT_NE(m, level["members"].end());
        EXPECT_EQ((*m)["type"], c.type);
        // 0.35 has no exact binary form: stored as a float it comes back as about 0.349999994,
        // which an exact comparison with the double would reject.
        if (c.value.is_number_float())
            EXPECT_NEAR((*m)["value"].get<double>(), c.value.get<double>(), 1e-6);
        else
            EXPECT_EQ((*m)["value"], c.value);
    }
}

TEST_F(LevelFiles, EveryMapPropertyOfTheLevelsIsADeclaredSetting) {
    for (const fs::path& path : levelMaps()) {
        SCOPED_TRACE(path.filename().string());
        TiledMapResult r = readTiledMap(path.string());
        ASSERT_TRUE(r.ok()) << r.error;
        for (const MapProperty& p : r.map->properties.list)
            EXPECT_NE(findLevelSetting(p.name), nullptr) << p.name;
    }
}

TEST_F(LevelFiles, EveryMapOpensInTheTiledEditor) {
    // The shell returns 0 only if it finds the program. Machines without the editor skip the test
    // instead of failing it.
    if (std::system("command -v tiled > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "the Tiled editor is not installed";
    fs::path out = fs::temp_directory_path() / ("hopstone_tiled_" + std::to_string(::getpid()));
    fs::create_directories(out);
    for (const fs::path& path : levelMaps()) {
        SCOPED_TRACE(path.filename().string());
        fs::path exported = out / path.filename();
        // The offscreen platform lets the Qt program run without a display. The single quotes keep
        // paths with spaces in one piece.
        std::string cmd = "QT_QPA_PLATFORM=offscreen tiled --export-map json '" + path.string() +
                          "' '" + exported.string() + "' > /dev/null 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << "Tiled could not open the map";
        std::ifstream a(path), b(exported);
        nlohmann::json original = nlohmann::json::parse(a), reread = nlohmann::json::parse(b);
        EXPECT_EQ(reread["width"], original["width"]);
        EXPECT_EQ(reread["height"], original["height"]);
        // The loop indexes both lists by the original's size, so the sizes must agree before it
        // starts.
        ASSERT_EQ(reread["layers"].size(), original["layers"].size());
        for (size_t i = 0; i < original["layers"].size(); ++i) {
            EXPECT_EQ(reread["layers"][i]["name"], original["layers"][i]["name"]);
            // Tile layers have "data" and object layers "objects". Asking with contains() first
            // matters because [] on a json value that is not const would add the missing key.
            if (original["layers"][i].contains("data")) {
                EXPECT_EQ(reread["layers"][i]["data"], original["layers"][i]["data"]);
            }
            if (original["layers"][i].contains("objects")) {
                // Only the number of objects is compared, not what they hold; the load below
                // covers whether they are still usable.
                EXPECT_EQ(reread["layers"][i]["objects"].size(),
                          original["layers"][i]["objects"].size());
            }
        }
        // What the editor writes back, the game still loads.
        LevelLoadResult check = validateLevelFile(types, assets, exported.string());
        EXPECT_TRUE(check.ok) << check.error;
    }
    fs::remove_all(out);
}

}  // namespace
}  // namespace hop
