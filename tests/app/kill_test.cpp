// The game killed at any moment of a level loses nothing it said it saved: after each kill the
// store opens, passes SQLite's integrity check and holds every write the trace reported, and
// its content is what the run's writes made it up to some point at or after the last one
// traced.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/log.h"
#include "platform/store/database_script.h"
#include "platform/store/progress_store.h"

namespace hop {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Write {
    std::string key;
    nlohmann::json value;  // null: deleted
    bool operator==(const Write&) const = default;
};

class KilledGame : public ::testing::Test {
  protected:
    fs::path dir = fs::temp_directory_path() / ("hopstone_kill_" + std::to_string(::getpid()));
    Log quiet;  // what reading the stores says
    void SetUp() override {
        fs::create_directories(dir);
        quiet.setEcho(false);
    }
    void TearDown() override { fs::remove_all(dir); }

    /// Starts a headless run of level 1 with its winning replay, writing to store and trace.
    static pid_t start(const fs::path& store, const fs::path& trace) {
        const std::string replay = std::string(HOPSTONE_SOURCE_DIR) + "/tests/replays/level_01.txt";
        const pid_t child = fork();
        if (child == 0) {
            const int quiet = open("/dev/null", O_RDWR);
            dup2(quiet, STDIN_FILENO);
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            execl(HOPSTONE_BINARY, HOPSTONE_BINARY, "--headless", "--scene", "1", "--store",
                  store.c_str(), "--input", replay.c_str(), "--trace", trace.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        return child;
    }

    /// The store writes a trace reports, in order; a line cut off by the kill is not one.
    static std::vector<Write> tracedWrites(const fs::path& trace) {
        std::vector<Write> writes;
        std::ifstream in(trace);
        std::string line;
        while (std::getline(in, line)) {
            const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
            if (j.is_discarded() || j.value("event", "") != "store") continue;
            EXPECT_TRUE(j["saved"].get<bool>()) << line;
            writes.push_back({j["key"].get<std::string>(), j["value"]});
        }
        return writes;
    }

    /// What the store holds after the first `count` writes.
    static nlohmann::json afterWrites(const std::vector<Write>& writes, std::size_t count) {
        nlohmann::json state = nlohmann::json::object();
        for (std::size_t i = 0; i < count; ++i) {
            if (writes[i].value.is_null()) {
                state.erase(writes[i].key);
            } else {
                state[writes[i].key] = writes[i].value;
            }
        }
        return state;
    }
};

TEST_F(KilledGame, EveryTracedWriteSurvivesAKillAtAnyMoment) {
    // One whole run: every write the level makes, and how long it takes on this machine.
    const fs::path referenceStore = dir / "reference.db", referenceTrace = dir / "reference.jsonl";
    const auto began = Clock::now();
    const pid_t reference = start(referenceStore, referenceTrace);
    ASSERT_GT(reference, 0);
    int status = 0;
    ASSERT_EQ(waitpid(reference, &status, 0), reference);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    const auto runTime = Clock::now() - began;
    const std::vector<Write> all = tracedWrites(referenceTrace);
    ASSERT_GE(all.size(), 2u) << "the level unlocks its own and the next level";

    std::mt19937 random(20240501);
    for (int kill = 0; kill < 30; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const fs::path store = dir / ("kill" + std::to_string(kill) + ".db");
        const fs::path trace = dir / ("kill" + std::to_string(kill) + ".jsonl");
        // Half the kills anywhere in the run, half in its last fifth, where the finish saves.
        std::uniform_real_distribution<double> share(kill % 2 == 0 ? 0.0 : 0.8, 1.0);
        const auto wait =
            std::chrono::duration_cast<std::chrono::microseconds>(runTime) * share(random);
        const pid_t child = start(store, trace);
        ASSERT_GT(child, 0);
        std::this_thread::sleep_for(wait);
        ::kill(child, SIGKILL);
        ASSERT_EQ(waitpid(child, &status, 0), child);

        const std::vector<Write> traced = tracedWrites(trace);
        ASSERT_LE(traced.size(), all.size());
        EXPECT_EQ(traced, std::vector<Write>(all.begin(), all.begin() + traced.size()));
        if (!fs::exists(store)) {
            EXPECT_TRUE(traced.empty()) << "a traced write without a store file";
            continue;
        }
        EXPECT_EQ(checkDatabaseIntegrity(store.string()), "ok");
        const nlohmann::json held =
            nlohmann::json::parse(ProgressStore::openReadOnly(store.string(), quiet)->dumpJson());
        bool matches = false;
        for (std::size_t count = traced.size(); count <= all.size() && !matches; ++count)
            matches = held == afterWrites(all, count);
        EXPECT_TRUE(matches) << "the store holds " << held.dump() << " after " << traced.size()
                             << " traced writes";
    }
}

}  // namespace
}  // namespace hop
