// The headless contract that level checks and tools rely on: exit codes, the trace and
// the saved progress of a replayed run, seen from outside the binary.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/control/progress_keys.h"
#include "platform/engine/log.h"
#include "platform/store/progress_store.h"

namespace {

namespace fs = std::filesystem;

/// The value of the entry of `object` whose key (a path of object names) ends in `/name`,
/// or null when there is none.
nlohmann::json entryNamed(const nlohmann::json& object, const std::string& name) {
    for (const auto& [key, value] : object.items())
        if (key.size() > name.size() && key.ends_with("/" + name)) return value;
    return nullptr;
}

class HeadlessContract : public ::testing::Test {
  protected:
    fs::path dir = fs::temp_directory_path() / ("hopstone_contract_" + std::to_string(::getpid()));
    std::string errors;  // standard error of the last run, shown by the checks that fail

    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }

    /// Runs `frames` frames from the main menu with the replay `text` and a fresh store;
    /// the trace's frame lines, or none when the run fails.
    std::vector<nlohmann::json> replayFromTheMenu(const std::string& text, int frames) {
        std::ofstream(dir / "menu_replay.txt") << text;
        const fs::path trace = dir / "menu_trace.jsonl";
        int code = run("--headless --frames " + std::to_string(frames) + " --store '" +
                       (dir / "progress.db").string() + "' --input '" +
                       (dir / "menu_replay.txt").string() + "' --trace '" + trace.string() + "'");
        EXPECT_EQ(code, 0) << errors;
        return code == 0 ? frameRows(trace) : std::vector<nlohmann::json>{};
    }

    /// The frame lines of a trace, event lines left out.
    static std::vector<nlohmann::json> frameRows(const fs::path& trace) {
        std::vector<nlohmann::json> rows;
        std::ifstream in(trace);
        std::string line;
        while (std::getline(in, line)) {
            nlohmann::json row = nlohmann::json::parse(line, nullptr, false);
            if (!row.is_discarded() && !row.contains("event")) rows.push_back(std::move(row));
        }
        return rows;
    }

    static std::string readAll(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    /// Runs the game binary with `args`; returns its exit code, standard output in `out` and
    /// standard error in `errors`.
    /// `shell` runs first in the same shell (a limit to run under).
    int run(const std::string& args, std::string* out = nullptr, const std::string& shell = "") {
        fs::path captured = dir / "stdout.txt", captureErrors = dir / "stderr.txt";
        std::string cmd = shell + "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " +
                          std::string(HOPSTONE_BINARY) + " " + args + " > '" + captured.string() +
                          "' 2> '" + captureErrors.string() + "' < /dev/null";
        int status = std::system(cmd.c_str());
        if (out) *out = readAll(captured);
        errors = readAll(captureErrors);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_F(HeadlessContract, AReplayedLevelTracesEveryFrameAndSavesTheUnlock) {
    fs::path store = dir / "store.db", trace = dir / "trace.jsonl";
    std::string replay = std::string(HOPSTONE_SOURCE_DIR) + "/tests/replays/level_01.txt";
    ASSERT_EQ(run("--headless --scene 1 --store '" + store.string() + "' --input '" + replay +
                  "' --trace '" + trace.string() + "'"),
              0)
        << errors;

    std::ifstream in(trace);
    std::string line;
    std::vector<nlohmann::json> frameLines;
    std::map<std::string, nlohmann::json> storeWrites;  // the last value traced per key
    bool sceneEvent = false, jumpSound = false, finished = false;
    std::vector<int> springThrows;  // frames a spring sounded: the hero leaves it still touching
    std::string reformed;           // the first line that is not a compact dump of itself
    while (std::getline(in, line)) {
        nlohmann::json j = nlohmann::json::parse(line);  // every line is JSON
        // ... and written as a compact dump of itself would be: keys in byte order.
        if (reformed.empty() &&
            j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) != line)
            reformed = line;
        if (j.contains("event")) {
            if (j["event"] == "scene") sceneEvent = sceneEvent || j["index"] == 1;
            if (j["event"] == "sound") jumpSound = jumpSound || j["object"] == "karakter";
            if (j["event"] == "sound" && j["object"] == "Yay") springThrows.push_back(j["frame"]);
            if (j["event"] == "store") {
                EXPECT_EQ(j["saved"], true) << line;
                storeWrites[j["key"].get<std::string>()] = j["value"];
            }
            continue;
        }
        EXPECT_EQ(j["frame"], frameLines.size() + 1) << "one line per logic frame, in order";
        for (const char* key :
             {"scene",        "timeScale",      "x",      "y",      "vx",          "vy",
              "healthPoints", "isDead",         "yerde",  "big",    "Coins",       "tasSayisi",
              "caySayisi",    "BuyutucuSayisi", "panels", "camera", "facingRight", "scale",
              "controls",     "buttons",        "texts"})
            ASSERT_TRUE(j.contains(key)) << key << " missing at frame " << frameLines.size() + 1;
        for (auto& panel : j["panels"]) finished = finished || panel == "FinishPanel";
        frameLines.push_back(std::move(j));
    }
    ASSERT_GT(frameLines.size(), 1000u);
    EXPECT_EQ(reformed, "");
    EXPECT_TRUE(sceneEvent);
    EXPECT_TRUE(jumpSound);
    EXPECT_TRUE(finished);

    // The hero starts where level 1's map puts it, standing still.
    EXPECT_FLOAT_EQ(frameLines[0]["x"].get<float>(), 0.5f);
    EXPECT_FLOAT_EQ(frameLines[0]["y"].get<float>(), -3.0f);
    EXPECT_EQ(frameLines[0]["vx"], 0.0);
    EXPECT_EQ(frameLines[0]["vy"], 0.0);

    // Playing: the controls and the HUD show, the finish panel's widgets do not.
    const nlohmann::json& first = frameLines[0];
    EXPECT_EQ(first["controls"], true);
    EXPECT_EQ(entryNamed(first["buttons"], "PauseBtn"), true);
    EXPECT_EQ(entryNamed(first["texts"], "Count"), "0");
    EXPECT_TRUE(entryNamed(first["buttons"], "ileriBtn").is_null());
    // Finished: the panel's caption and its usable buttons, the controls hidden.
    const auto finish = std::find_if(frameLines.begin(), frameLines.end(), [](const auto& j) {
        return std::find(j["panels"].begin(), j["panels"].end(), "FinishPanel") !=
               j["panels"].end();
    });
    ASSERT_NE(finish, frameLines.end());
    EXPECT_EQ((*finish)["controls"], false);
    EXPECT_EQ(entryNamed((*finish)["texts"], "Title"), "Level 1 Completed!");
    EXPECT_EQ(entryNamed((*finish)["buttons"], "ileriBtn"), true);

    // The traced velocities are the ones that moved the hero: a physics step (two frames)
    // moves it by velocity x 0.02 s, except in the steps where a contact pushes it. It falls
    // after its jumps, and runs on the ground without vertical speed.
    int steps = 0, matching = 0, falling = 0, running = 0;
    for (std::size_t i = 1; i < frameLines.size(); ++i) {
        const nlohmann::json &before = frameLines[i - 1], &now = frameLines[i];
        const double vx = now["vx"], vy = now["vy"];
        const double dx = now["x"].get<double>() - before["x"].get<double>();
        const double dy = now["y"].get<double>() - before["y"].get<double>();
        if (dx != 0 || dy != 0) {
            ++steps;
            if (std::abs(dx - vx * 0.02) < 1e-3 && std::abs(dy - vy * 0.02) < 1e-3) ++matching;
        }
        if (now["yerde"] == false && vy < -1) ++falling;
        // A spring's throw starts while the hero still touches it: for the two physics
        // steps after the spring sounds the hero counts as grounded and rises fast.
        const int frame = static_cast<int>(i) + 1;
        const bool thrown = std::any_of(springThrows.begin(), springThrows.end(),
                                        [&](int at) { return frame >= at && frame < at + 4; });
        if (now["yerde"] == true && std::abs(vx) > 1 && !thrown) {
            ++running;
            EXPECT_LT(std::abs(vy), 0.5) << "vertical speed on the ground at frame " << frame;
        }
    }
    EXPECT_GT(matching, steps * 8 / 10) << matching << " of " << steps << " steps";
    EXPECT_GT(falling, 100);
    EXPECT_GT(running, 1000);

    // What the trace says was saved is what the store holds, coins included.
    std::string dump;
    ASSERT_EQ(run("--dump-store --store '" + store.string() + "'", &dump), 0) << errors;
    const nlohmann::json saved = nlohmann::json::parse(dump);
    EXPECT_EQ(saved["bolum"], 2);
    for (const auto& [key, value] : storeWrites) EXPECT_EQ(saved[key], value) << key;
    EXPECT_EQ(saved.value("Coins", 0), frameLines.back()["Coins"]);
}

TEST_F(HeadlessContract, AReplayPressesTheOnScreenControlsAsTouchesDo) {
    fs::path store = dir / "store.db", trace = dir / "trace.jsonl", replay = dir / "touches.txt";
    hop::Log log;
    hop::ProgressStore::open(store.string(), log)->setInt(hop::keys::JumpMode, 1);  // press mode
    std::ofstream(replay) << "20 down RightBtn\n120 up RightBtn\n150 down ustBtn\n151 up ustBtn\n"
                             "260 down LeftBtn\n262 up LeftBtn\n";
    ASSERT_EQ(run("--headless --scene 1 --frames 300 --store '" + store.string() + "' --input '" +
                  replay.string() + "' --trace '" + trace.string() + "'"),
              0);

    std::map<long, nlohmann::json> frames;
    long jumpSoundFrame = -1;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        nlohmann::json j = nlohmann::json::parse(line);
        if (!j.contains("event"))
            frames[j["frame"]] = j;
        else if (j["event"] == "sound" && j["clip"] == "sfx/jump.wav" && jumpSoundFrame < 0)
            jumpSoundFrame = j["frame"];
    }
    ASSERT_EQ(frames.size(), 300u);
    auto x = [&](long f) { return frames[f]["x"].get<float>(); };
    EXPECT_GT(x(125) - x(19), 4) << "a second on the right arrow runs about five units";
    EXPECT_FLOAT_EQ(x(250), x(125)) << "letting go of the arrow stops the hero";
    EXPECT_LT(frames[19]["camera"][0].get<float>(), x(125));
    EXPECT_NEAR(frames[125]["camera"][0].get<float>(), x(125), 0.01) << "the camera follows";
    EXPECT_EQ(frames[250]["facingRight"], true);
    EXPECT_GT(frames[250]["scale"][0].get<float>(), 0);
    EXPECT_EQ(frames[270]["facingRight"], false) << "a touch of the left arrow turns the hero";
    EXPECT_FLOAT_EQ(frames[270]["scale"][0].get<float>(), -frames[270]["scale"][1].get<float>());
    EXPECT_TRUE(frames[149]["yerde"]);
    EXPECT_FALSE(frames[150]["yerde"]) << "the jump button acts in the frame of its touch";
    EXPECT_EQ(jumpSoundFrame, 150);
    float top = frames[150]["y"];
    for (long f = 150; f < 300; ++f) top = std::max(top, frames[f]["y"].get<float>());
    EXPECT_GT(top, frames[149]["y"].get<float>() + 2);
}

TEST_F(HeadlessContract, ARefusedMapExitsWithCodeThree) {
    fs::path map = dir / "broken.tmj";
    std::ofstream(map) << "{ \"width\": 10, ";  // cut off mid-object
    EXPECT_EQ(run("--headless --frames 10 --level-file '" + map.string() + "'"), 3);
    EXPECT_NE(errors.find("broken.tmj: not valid JSON"), std::string::npos) << errors;

    // Traced, a map whose file name is not UTF-8 is named in the trace with a replacement
    // character, and the run still ends as refused.
    fs::path odd = dir / "odd\xff.tmj";
    fs::copy_file(map, odd);
    const fs::path trace = dir / "refused.jsonl";
    EXPECT_EQ(run("--headless --frames 10 --level-file '" + odd.string() + "' --trace '" +
                  trace.string() + "'"),
              3)
        << errors;
    std::ifstream in(trace);
    std::string line;
    bool named = false;
    while (std::getline(in, line)) {
        const nlohmann::json j = nlohmann::json::parse(line);
        named = named || (j.value("event", "") == "log" &&
                          j.value("text", "").find("odd\xef\xbf\xbd.tmj") != std::string::npos);
    }
    EXPECT_TRUE(named);
}

// Arguments the run cannot honour: exit code 2 within moments, a message naming what is
// wrong, and nothing raw from a file echoed to the terminal.
TEST_F(HeadlessContract, BadArgumentsExitWithCodeTwo) {
    const std::string store = (dir / "s.db").string();
    std::ofstream(dir / "bad.txt") << "10 axis 2 jump 0\n";
    std::ofstream(dir / "binary.txt") << "\x1b]0;owned\x07\x1b[2J axis 0 jump 0\n";
    std::ofstream(dir / "far.txt") << "18446744073709551615 axis 1 jump 0\n";
    fs::create_directory(dir / "folder");
    ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
    ASSERT_EQ(mkfifo((dir / "\x1b[2Jpipe.db").c_str(), 0600), 0);
    struct Case {
        std::string args;
        std::string message;
    };
    const Case cases[] = {
        {"--input '" + (dir / "bad.txt").string() + "'", "axis value '2' is not -1, 0 or 1"},
        {"--input '" + (dir / "binary.txt").string() + "'", "frame '\\x1b]0;owned\\x07\\x1b[2J'"},
        {"--input '" + (dir / "far.txt").string() + "'", "is not a whole number from 1 to"},
        {"--input '" + (dir / "folder").string() + "'", "is not a regular file"},
        {"--input '" + (dir / "pipe").string() + "'", "is not a regular file"},
        {"--services '" + (dir / "absent.json").string() + "'", "absent.json' does not exist"},
        {"--store '" + (dir / "\x1b[2Jpipe.db").string() + "'",
         "\\x1b[2Jpipe.db' is not a regular file"},
        {"--trace '" + (dir / "none" / "\x1b[2Jt").string() + "'", "cannot write the trace file"},
        {"--scene 7", "--scene 7: that scene is not built yet"},
        {"--scene 50", "--scene 50: that scene is not built yet"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run("--headless --scene 1 --store '" + store + "' " + c.args), 2) << c.args;
        EXPECT_NE(errors.find(c.message), std::string::npos) << c.args << "\n" << errors;
        EXPECT_EQ(errors.find('\x1b'), std::string::npos) << c.args;
    }
}

// A replay that plays but names UI objects no level has: the log says so, with the name
// escaped, so a replay cannot steer the terminal it is run from.
TEST_F(HeadlessContract, ReplayTextInLogLinesIsEscaped) {
    std::ofstream(dir / "odd.txt") << "3 click \x1b]0;owned\x07\n";
    EXPECT_EQ(run("--headless --scene 1 --frames 10 --store '" + (dir / "s.db").string() +
                  "' --input '" + (dir / "odd.txt").string() + "'"),
              0);
    EXPECT_NE(errors.find("no active UI element named '\\x1b]0;owned\\x07'"), std::string::npos)
        << errors;
    EXPECT_EQ(errors.find('\x1b'), std::string::npos);
}

// A replay presses only what a finger could: a click on the HUD under the pause panel's veil
// is refused, and the log says what covers the button.
TEST_F(HeadlessContract, AReplayClickUnderAPanelIsRefusedNamingWhatCoversIt) {
    std::ofstream(dir / "under.txt") << "3 click PauseBtn\n5 click AyarlarBtn\n";
    EXPECT_EQ(run("--headless --scene 1 --frames 10 --store '" + (dir / "s.db").string() +
                  "' --input '" + (dir / "under.txt").string() + "'"),
              0);
    EXPECT_NE(errors.find("Replay: frame 5: cannot click 'AyarlarBtn': it is covered by "
                          "'Canvas/PausePanel'"),
              std::string::npos)
        << errors;
    EXPECT_EQ(errors.find("frame 3"), std::string::npos) << "the pause button was in the open";
}

// A store path that is not a regular file is refused before it is opened (a pipe would block
// the game) and is never renamed; the read-only dump leaves a broken file where it is.
TEST_F(HeadlessContract, AStorePathThatIsNotAFileIsRefusedAndTheDumpMovesNothing) {
    ASSERT_EQ(mkfifo((dir / "pipe.db").c_str(), 0600), 0);
    fs::create_directory(dir / "folder.db");
    for (const char* name : {"pipe.db", "folder.db"}) {
        const std::string path = (dir / name).string();
        EXPECT_EQ(run("--headless --frames 5 --store '" + path + "'"), 2) << name;
        EXPECT_NE(errors.find("'" + path + "' is not a regular file"), std::string::npos) << errors;
    }
    // Without --store the dump reads the player's own store and creates no folder for it.
    std::string nothing;
    EXPECT_EQ(run("--dump-store", &nothing, "XDG_DATA_HOME='" + (dir / "data").string() + "' "), 0);
    EXPECT_EQ(nlohmann::json::parse(nothing), nlohmann::json::object());
    EXPECT_NE(errors.find("nothing is saved at " + (dir / "data/hopstone/progress.db").string()),
              std::string::npos)
        << errors;
    std::ofstream(dir / "broken.db") << "not a database";
    std::string dump;
    EXPECT_EQ(run("--dump-store --store '" + (dir / "broken.db").string() + "'", &dump), 0);
    EXPECT_EQ(nlohmann::json::parse(dump), nlohmann::json::object());
    EXPECT_NE(errors.find("left as it is"), std::string::npos) << errors;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"broken.db", "folder.db", "pipe.db", "stderr.txt",
                                               "stdout.txt"}));
}

// A trace, replay or screenshot aimed at the store is refused before the store is opened:
// the player's progress reads back whole.
TEST_F(HeadlessContract, AnOutputAimedAtTheStoreLeavesTheProgressWhole) {
    const fs::path store = dir / "progress.db";
    {
        hop::Log log;
        hop::ProgressStore::open(store.string(), log)->setInt(hop::keys::Coins, 321);
    }
    for (const char* flag : {"--trace", "--record", "--screenshot"}) {
        EXPECT_EQ(run("--headless --frames 5 --store '" + store.string() + "' " + flag + " '" +
                      store.string() + "'"),
                  2)
            << flag;
        EXPECT_NE(
            errors.find(std::string(flag) + ": '" + store.string() + "' is the progress store"),
            std::string::npos)
            << errors;
        std::string dump;
        EXPECT_EQ(run("--dump-store --store '" + store.string() + "'", &dump), 0);
        EXPECT_EQ(nlohmann::json::parse(dump).value(std::string(hop::keys::Coins), 0), 321)
            << flag << errors;
    }
}

// Under a file size limit the store's journal cannot grow: the game plays on and says it
// cannot save, instead of dying of the limit's signal, and what was saved before stays.
TEST_F(HeadlessContract, AFileSizeLimitStopsTheSavingNotTheGame) {
    const fs::path store = dir / "progress.db";
    {
        hop::Log log;
        hop::ProgressStore::open(store.string(), log)->setInt(hop::keys::Coins, 321);
    }
    const std::string replay = std::string(HOPSTONE_SOURCE_DIR) + "/tests/replays/level_01.txt";
    EXPECT_EQ(run("--headless --scene 1 --store '" + store.string() + "' --input '" + replay + "'",
                  nullptr, "ulimit -f 8; "),
              0)
        << errors;
    EXPECT_NE(errors.find("save"), std::string::npos) << errors;
    std::string dump;
    EXPECT_EQ(run("--dump-store --store '" + store.string() + "'", &dump), 0);
    EXPECT_EQ(nlohmann::json::parse(dump).value(std::string(hop::keys::Coins), 0), 321) << errors;
}

// A trace cut short by the file size limit is a failed run, not a whole one.
TEST_F(HeadlessContract, ATraceCutShortFailsTheRun) {
    const std::string replay = std::string(HOPSTONE_SOURCE_DIR) + "/tests/replays/level_01.txt";
    const fs::path trace = dir / "trace.jsonl";
    EXPECT_EQ(run("--headless --scene 1 --store '" + (dir / "s.db").string() + "' --input '" +
                      replay + "' --trace '" + trace.string() + "'",
                  nullptr, "ulimit -f 1; "),
              1)
        << errors;
    EXPECT_NE(errors.find("the trace file '" + trace.string() + "' could not be written whole"),
              std::string::npos)
        << errors;
}

// A new player's way through the menus: the game starts in the main menu, Play leads to the
// level select with only level 1 open, level 1 is played to its finish (the committed run,
// shifted to begin when the level does), and back on the level select level 2 is open. The
// music follows the screens.
TEST_F(HeadlessContract, ANewPlayerReachesLevelOneThroughTheMenusAndFindsLevelTwoOpenAfter) {
    // Clicked in frame 20, the level loads in frame 21, the frame a --scene run calls 1.
    constexpr long kShift = 20;
    std::ifstream won(fs::path(HOPSTONE_SOURCE_DIR) / "tests" / "replays" / "level_01.txt");
    std::ofstream journey(dir / "journey.txt");
    journey << "5 click PlayBtn\n" << kShift << " click 1\n";
    long frame = 0;
    std::string rest;
    while (won >> frame && std::getline(won, rest)) journey << frame + kShift << rest << "\n";
    journey << frame + kShift + 100 << " click FinishBolumlerBtn\n";
    journey.close();
    const fs::path store = dir / "progress.db", trace = dir / "trace.jsonl";
    ASSERT_EQ(run("--headless --store '" + store.string() + "' --input '" +
                  (dir / "journey.txt").string() + "' --trace '" + trace.string() + "'"),
              0)
        << errors;

    std::vector<int> scenes;
    std::map<int, std::vector<int>> music;  // the tracks heard in each scene
    nlohmann::json first51, last;
    std::ifstream in(trace);
    std::string line;
    while (std::getline(in, line)) {
        nlohmann::json row = nlohmann::json::parse(line, nullptr, false);
        if (row.is_discarded() || row.contains("event")) continue;
        const int scene = row["scene"];
        if (scenes.empty() || scenes.back() != scene) scenes.push_back(scene);
        if (scene == 51 && first51.is_null()) first51 = row;
        auto& heard = music[scene];
        if (heard.empty() || heard.back() != row["music"]) heard.push_back(row["music"]);
        last = row;
    }
    EXPECT_EQ(scenes, (std::vector<int>{0, 51, 1, 51}));
    ASSERT_FALSE(first51.is_null());
    EXPECT_EQ(entryNamed(first51["buttons"], "1"), true);
    EXPECT_EQ(entryNamed(first51["buttons"], "2"), false);
    EXPECT_EQ(entryNamed(last["buttons"], "2"), true);
    EXPECT_EQ(entryNamed(last["buttons"], "3"), false);
    EXPECT_EQ(music[0], std::vector<int>{0});
    EXPECT_EQ(music[51], std::vector<int>{0});
    EXPECT_EQ(music[1], (std::vector<int>{5, -1})) << "the forest tune stops at the finish";
}

// The focus keys in a replay: the first press shows the ring, two steps down reach Play,
// Enter presses it, and Escape steps back from the level select to the main menu.
TEST_F(HeadlessContract, AReplayWalksTheMenusByKeys) {
    const std::vector<nlohmann::json> rows =
        replayFromTheMenu("5 key UiDown\n10 key UiDown\n15 key Submit\n40 key Cancel\n", 60);
    std::vector<std::pair<int, int>> scenes;  // scene and the frame it began
    for (const nlohmann::json& row : rows) {
        if (scenes.empty() || scenes.back().first != row["scene"])
            scenes.emplace_back(row["scene"], row["frame"]);
    }
    EXPECT_EQ(scenes, (std::vector<std::pair<int, int>>{{0, 1}, {51, 16}, {0, 41}}));
}

// The trace follows the shop's tab as it opens, turns and closes, with the chosen hero and
// the menu's track.
TEST_F(HeadlessContract, TheTraceFollowsTheShopTabTheHeroAndTheTrack) {
    const std::vector<nlohmann::json> rows = replayFromTheMenu(
        "5 click MarketBtn\n10 click CharsBtn\n15 click Char1SecBtn\n"
        "20 click ItemsBtn\n25 click MarketKapatBtn\n",
        30);
    std::vector<std::string> tabs;
    nlohmann::json last;
    for (const nlohmann::json& row : rows) {
        if (tabs.empty() || tabs.back() != row["shopTab"]) tabs.push_back(row["shopTab"]);
        last = row;
    }
    EXPECT_EQ(tabs, (std::vector<std::string>{"", "items", "chars", "items", ""}));
    EXPECT_EQ(last["character"], 0) << "the first hero is stored as 0";
    EXPECT_EQ(last["music"], 0);
}

// The three settings, switched in the main menu, hold in the next run of the game.
TEST_F(HeadlessContract, SettingsSwitchedInTheMenuHoldInTheNextRun) {
    std::ofstream(dir / "settings.txt") << "5 click AyarlarBtn\n10 click SoundKontrolBtn\n"
                                           "15 click MusicKontrolBtn\n20 click JumpBtn\n";
    const std::string store = (dir / "progress.db").string();
    ASSERT_EQ(
        run("--headless --store '" + store + "' --input '" + (dir / "settings.txt").string() + "'"),
        0)
        << errors;
    std::string dump;
    ASSERT_EQ(run("--dump-store --store '" + store + "'", &dump), 0) << errors;
    const nlohmann::json saved = nlohmann::json::parse(dump);
    EXPECT_EQ(saved["Sound"], 1);
    EXPECT_EQ(saved["Music"], 1);
    EXPECT_EQ(saved["Jump"], 1);

    const fs::path trace = dir / "trace.jsonl";
    ASSERT_EQ(run("--headless --scene 1 --frames 30 --store '" + store + "' --trace '" +
                  trace.string() + "'"),
              0)
        << errors;
    std::ifstream in(trace);
    std::string line;
    nlohmann::json last;
    while (std::getline(in, line)) {
        nlohmann::json row = nlohmann::json::parse(line, nullptr, false);
        if (!row.is_discarded() && !row.contains("event")) last = row;
    }
    EXPECT_EQ(last["music"], -1) << "music stays off";
    EXPECT_EQ(last["controls"], true);
}

}  // namespace
