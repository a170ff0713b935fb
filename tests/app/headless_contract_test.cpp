// The headless contract that level checks and tools rely on: exit codes, the trace and
// the saved progress of a replayed run, seen from outside the binary.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class HeadlessContract : public ::testing::Test {
  protected:
    fs::path dir = fs::temp_directory_path() / ("hopstone_contract_" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }

    /// Runs the game binary with `args`; returns its exit code, standard output in `out`.
    int run(const std::string& args, std::string* out = nullptr) {
        fs::path captured = dir / "stdout.txt";
        std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " +
                          std::string(HOPSTONE_BINARY) + " " + args + " > '" + captured.string() +
                          "' 2>/dev/null";
        int status = std::system(cmd.c_str());
        if (out) {
            std::ifstream in(captured);
            std::stringstream ss;
            ss << in.rdbuf();
            *out = ss.str();
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_F(HeadlessContract, AReplayedLevelTracesEveryFrameAndSavesTheUnlock) {
    fs::path store = dir / "store.db", trace = dir / "trace.jsonl";
    std::string replay = std::string(HOPSTONE_SOURCE_DIR) + "/tests/replays/level_01.txt";
    ASSERT_EQ(run("--headless --scene 1 --store '" + store.string() + "' --input '" + replay +
                  "' --trace '" + trace.string() + "'"),
              0);

    std::ifstream in(trace);
    std::string line;
    long frames = 0;
    bool sceneEvent = false, jumpSound = false, finished = false;
    while (std::getline(in, line)) {
        nlohmann::json j = nlohmann::json::parse(line);  // every line is JSON
        if (j.contains("event")) {
            if (j["event"] == "scene") sceneEvent = sceneEvent || j["index"] == 1;
            if (j["event"] == "sound") jumpSound = jumpSound || j["object"] == "karakter";
            continue;
        }
        ++frames;
        EXPECT_EQ(j["frame"], frames) << "one line per logic frame, in order";
        for (const char* key :
             {"scene", "timeScale", "x", "y", "vx", "vy", "healthPoints", "isDead", "yerde", "big",
              "Coins", "tasSayisi", "caySayisi", "BuyutucuSayisi", "panels"})
            ASSERT_TRUE(j.contains(key)) << key << " missing at frame " << frames;
        for (auto& panel : j["panels"]) finished = finished || panel == "FinishPanel";
    }
    EXPECT_GT(frames, 1000);
    EXPECT_TRUE(sceneEvent);
    EXPECT_TRUE(jumpSound);
    EXPECT_TRUE(finished);

    std::string dump;
    ASSERT_EQ(run("--dump-store --store '" + store.string() + "'", &dump), 0);
    EXPECT_EQ(nlohmann::json::parse(dump)["bolum"], 2);
}

TEST_F(HeadlessContract, ARefusedMapExitsWithCodeThree) {
    fs::path map = dir / "broken.tmj";
    std::ofstream(map) << "{ \"width\": 10, ";  // cut off mid-object
    EXPECT_EQ(run("--headless --frames 10 --level-file '" + map.string() + "'"), 3);
}

TEST_F(HeadlessContract, ABadReplayLineIsABadArgument) {
    fs::path replay = dir / "bad.txt";
    std::ofstream(replay) << "10 axis 2 jump 0\n";
    EXPECT_EQ(run("--headless --scene 1 --frames 10 --store '" + (dir / "s.db").string() +
                  "' --input '" + replay.string() + "'"),
              2);
}

}  // namespace
