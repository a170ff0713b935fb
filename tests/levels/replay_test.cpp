// Each recorded winning run still wins: the game played headless from a fresh store with
// tests/replays/level_NN.txt reaches the finish panel, unlocks the next level and keeps the
// coins it picked up on the way.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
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
    std::ifstream in(trace);
    std::string line;
    bool finished = false, died = false;
    long finishFrame = -1;
    while (std::getline(in, line)) {
        nlohmann::json row = nlohmann::json::parse(line, nullptr, false);
        if (row.is_discarded() || row.contains("event")) continue;
        if (row.value("isDead", false)) died = true;
        for (const auto& panel : row["panels"])
            if (panel == "FinishPanel" && !finished) {
                finished = true;
                finishFrame = row["frame"];
            }
    }
    EXPECT_TRUE(finished) << "the finish panel never opened";
    EXPECT_FALSE(died);
    // Somewhere in the minute a new player takes; a perfect run is about half of that.
    EXPECT_GT(finishFrame, 2000) << "shorter than a level should be";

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

}  // namespace
}  // namespace hop
