// Each recorded winning run still wins: the game played headless from a fresh store with
// tests/replays/level_NN.txt reaches the finish panel, unlocks the next level and keeps the
// coins it picked up on the way.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include <unistd.h>

namespace hop {
namespace {

namespace fs = std::filesystem;

struct ProcessRun {
    int exitCode = -1;
    std::string output;
};

ProcessRun runCommand(const std::string& command) {
    ProcessRun r;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>&1").c_str(), "r"), pclose);
    if (!pipe) return r;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe.get())) r.output.append(buffer, n);
    int status = pclose(pipe.release());
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

/// What a replayed run's trace tells: whether and when the finish panel opened, whether the
/// hero died, when the object named "Boss" was destroyed and how often each clip played.
struct RunSummary {
    long finishFrame = -1;
    long bossGoneFrame = -1;
    bool died = false;
    std::map<std::string, int> plays;
    bool finished() const { return finishFrame >= 0; }
    int played(const std::string& clip) const {
        auto it = plays.find(clip);
        return it == plays.end() ? 0 : it->second;
    }
};

RunSummary summarise(const std::string& trace) {
    RunSummary r;
    std::ifstream in(trace);
    std::string line;
    while (std::getline(in, line)) {
        nlohmann::json row = nlohmann::json::parse(line, nullptr, false);
        if (row.is_discarded()) continue;
        if (row.contains("event")) {
            const std::string event = row.value("event", "");
            if (event == "destroyed" && row.value("object", "") == "Boss" && r.bossGoneFrame < 0)
                r.bossGoneFrame = row.value("frame", 0L);
            if (event == "sound") ++r.plays[row.value("clip", "")];
            continue;
        }
        if (row.value("isDead", false)) r.died = true;
        for (const auto& panel : row["panels"])
            if (panel == "FinishPanel" && !r.finished()) r.finishFrame = row["frame"];
    }
    return r;
}

class WinningReplays : public ::testing::TestWithParam<int> {
  protected:
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("hopstone_replay_" + std::to_string(::getpid()) + "_" + std::to_string(GetParam()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_P(WinningReplays, BeatTheirLevel) {
    int level = GetParam();
    char name[32];
    std::snprintf(name, sizeof name, "level_%02d.txt", level);
    fs::path replay = fs::path(HOPSTONE_SOURCE_DIR) / "tests" / "replays" / name;
    ASSERT_TRUE(fs::exists(replay)) << replay;
    std::string store = (dir / "progress.db").string(), trace = (dir / "trace.jsonl").string();
    ProcessRun game = runCommand(std::string(HOPSTONE_BINARY) + " --headless --scene " +
                                 std::to_string(level) + " --store '" + store + "' --input '" +
                                 replay.string() + "' --trace '" + trace + "'");
    ASSERT_EQ(game.exitCode, 0) << game.output;

    // The finish panel opens, and the hero never died on the way.
    const RunSummary run = summarise(trace);
    EXPECT_TRUE(run.finished()) << "the finish panel never opened";
    EXPECT_FALSE(run.died);
    // Somewhere in the minute a new player takes; a perfect run is about half of that.
    EXPECT_GT(run.finishFrame, 2000) << "shorter than a level should be";

    ProcessRun dump =
        runCommand(std::string(HOPSTONE_BINARY) + " --store '" + store + "' --dump-store");
    ASSERT_EQ(dump.exitCode, 0) << dump.output;
    nlohmann::json keys = nlohmann::json::parse(dump.output, nullptr, false);
    ASSERT_FALSE(keys.is_discarded()) << dump.output;
    EXPECT_EQ(keys.value("bolum", 0), level + 1);
    // Every forest level lays coins along the way a player runs.
    EXPECT_GT(keys.value("Coins", 0), 0);
}

INSTANTIATE_TEST_SUITE_P(Forest, WinningReplays, ::testing::Values(1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "level_" + std::to_string(info.param);
                         });

// Each arena's recorded fight beats its king: five stomps and no death, the king's object
// gone, and only then the finish point reached.
class BeatenKings : public ::testing::TestWithParam<const char*> {
  protected:
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("hopstone_fight_" + std::to_string(::getpid()) + "_" + GetParam());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_P(BeatenKings, FiveStompsThenTheFinish) {
    const std::string arena = std::string("arena_") + GetParam();
    const fs::path source(HOPSTONE_SOURCE_DIR);
    const fs::path replay = source / "tests" / "replays" / (arena + ".txt");
    const fs::path map = source / "tests" / "maps" / (arena + ".tmj");
    ASSERT_TRUE(fs::exists(replay)) << replay;
    const std::string store = (dir / "progress.db").string(),
                      trace = (dir / "trace.jsonl").string();
    ProcessRun game = runCommand(std::string(HOPSTONE_BINARY) + " --headless --level-file '" +
                                 map.string() + "' --store '" + store + "' --input '" +
                                 replay.string() + "' --trace '" + trace + "'");
    ASSERT_EQ(game.exitCode, 0) << game.output;

    const RunSummary run = summarise(trace);
    EXPECT_FALSE(run.died);
    EXPECT_EQ(run.played("sfx/king_hit.wav"), 5) << "five stomps";
    EXPECT_EQ(run.played("sfx/king_death.wav"), 1);
    ASSERT_GE(run.bossGoneFrame, 0) << "the king's object is still there";
    ASSERT_TRUE(run.finished()) << "the finish panel never opened";
    EXPECT_GT(run.finishFrame, run.bossGoneFrame) << "finished with the king still there";
}

INSTANTIATE_TEST_SUITE_P(Arenas, BeatenKings,
                         ::testing::Values("skeleton", "troll", "yeti", "wizard"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

}  // namespace
}  // namespace hop
