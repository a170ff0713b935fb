/*
 * Checks how an argument list becomes options or one refusal message, and how a run's outputs are
 * kept off the files it uses. Most tests call parseCommandLine in-process and look at the options
 * or the error it returns. The clash test goes one step further and hands the parsed options to
 * outputClash, because the parser accepts colliding paths. The last test starts the built binary
 * through a shell, which is the way to see an exit code.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/command_line.h"

namespace hop {
namespace {

TEST(CommandLine, ReadsTheHeadlessContract) {
    auto r = parseCommandLine({"--headless", "--scene", "3", "--store", "/tmp/s.db", "--input",
                               "in.txt", "--frames", "600", "--trace", "t.jsonl"});
    // Stops the test on a refusal, since the lines below dereference the options; the parser's own
    // message then explains the failure.
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_TRUE(r.options->headless);
    EXPECT_EQ(r.options->scene, 3);
    EXPECT_EQ(r.options->frames, 600);
    EXPECT_EQ(r.options->storePath, "/tmp/s.db");
    EXPECT_EQ(r.options->inputPath, "in.txt");
    EXPECT_EQ(r.options->tracePath, "t.jsonl");
}

TEST(CommandLine, ReadsTheRendererChoice) {
    const std::pair<const char*, RendererChoice> cases[] = {
        {"auto", RendererChoice::Automatic},
        {"software", RendererChoice::Software},
        {"gpu", RendererChoice::Accelerated},
    };
    for (const auto& [name, choice] : cases) {
        auto r = parseCommandLine({"--renderer", name});
        ASSERT_TRUE(r.options) << r.error;
        EXPECT_EQ(r.options->renderer, choice) << name;
    }
    // An empty argument list is valid and leaves the same choice that "auto" names.
    EXPECT_EQ(parseCommandLine({}).options->renderer, RendererChoice::Automatic);
}

TEST(CommandLine, RefusesBadInputWithAMessageNamingIt) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"--fly"}, "unknown option '--fly'"},
        {{"--frames"}, "--frames needs a number"},
        {{"--frames", "ten"}, "--frames: 'ten' is not a whole number of 0 or more"},
        {{"--frames", "-5"}, "--frames: '-5' is not a whole number of 0 or more"},
        {{"--scene", "52"}, "--scene: 52 is not a scene (0 to 51)"},
        {{"--store"}, "--store needs a path"},
        {{"--window", "wide"},
         "--window: 'wide' is not a size such as 540x960 (64 to 8192 pixels a side)"},
        {{"--window", "10x10"},
         "--window: '10x10' is not a size such as 540x960 (64 to 8192 pixels a side)"},
        {{"--scene", "1", "--level-file", "x.tmj"},
         "--scene and --level-file cannot be used together"},
        {{"--renderer"}, "--renderer needs one of auto, software, gpu"},
        {{"--renderer", "opengl"}, "--renderer: 'opengl' is not one of auto, software, gpu"},
        {{"--renderer", "\x1b[2J"}, "--renderer: '\\x1b[2J' is not one of auto, software, gpu"},
    };
    // Messages are compared whole, so a wording change in the parser has to be repeated in the
    // table. A well-formed value can still be refused for its range: 52 is a number but lies above
    // 51, and 10x10 is a size but falls below 64 pixels a side. The last case passes a raw escape
    // byte and expects it back spelled out as text.
    for (const Case& c : cases) {
        auto r = parseCommandLine(c.args);
        EXPECT_FALSE(r.options) << c.args[0];
        EXPECT_EQ(r.error, c.message);
    }
}

// An output written over a file the run reads or keeps would destroy it: the store (under
// any name for it), its journals, the replay, the map, the settings, or another output.
TEST(CommandLine, RefusesAnOutputOverAFileTheRunReadsOrKeeps) {
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::temp_directory_path() / ("hopstone_clash_" + std::to_string(::getpid()));
    // The sub folder has to exist for the "sub/../progress.db" spelling to lead through a real
    // directory.
    fs::create_directories(dir / "sub");
    const std::string store = (dir / "progress.db").string();
    std::ofstream(store) << "kept";
    std::ofstream(dir / "run.txt") << "10 axis 1 jump 0\n";
    // A hard link is a second name for the same file and resolves to itself, so comparing resolved
    // paths cannot tie it to the store; the symlink below does resolve to its target.
    fs::create_hard_link(store, dir / "alias.db");
    fs::create_symlink(dir / "run.txt", dir / "link.txt");
    const std::string replay = (dir / "run.txt").string();
    struct Case {
        std::vector<std::string> args;
        std::string message;  // empty: no clash
    };
    const Case cases[] = {
        {{"--trace", store}, "is the progress store; writing there would destroy it"},
        {{"--record", (dir / "sub" / ".." / "progress.db").string()}, "is the progress store"},
        {{"--screenshot", (dir / "alias.db").string()}, "is the progress store"},
        {{"--trace", store + "-wal"}, "is the progress store's journal"},
        {{"--input", replay, "--trace", replay}, "is the replay played (--input)"},
        {{"--input", replay, "--screenshot", (dir / "link.txt").string()}, "is the replay played"},
        {{"--level-file", replay, "--trace", replay}, "is the map played (--level-file)"},
        {{"--services", replay, "--record", replay}, "is the service settings (--services)"},
        {{"--trace", (dir / "new.txt").string(), "--record", (dir / "sub/../new.txt").string()},
         "--trace and --record name one file"},
        {{"--input", replay, "--trace", (dir / "trace.jsonl").string(), "--screenshot",
          (dir / "shot.png").string()},
         ""},
    };
    // Neither the "-wal" journal nor new.txt exists on disk here, so those clashes must be found
    // from the paths alone.
    for (const Case& c : cases) {
        auto r = parseCommandLine(c.args);
        ASSERT_TRUE(r.options) << r.error;
        const std::string clash = outputClash(*r.options, store);
        // Every string contains the empty string, so a find would pass whatever outputClash
        // returned; the no-clash case needs an exact comparison.
        if (c.message.empty())
            EXPECT_EQ(clash, "") << c.args[1];
        else
            EXPECT_NE(clash.find(c.message), std::string::npos) << c.args[1] << ": " << clash;
    }
    fs::remove_all(dir);
}

TEST(CommandLine, TheBinaryExitsWithCodeTwoOnAnUnknownFlag) {
    std::string cmd = std::string(HOPSTONE_BINARY) + " --headless --no-such-flag 2>/dev/null";
    int status = std::system(cmd.c_str());
    // std::system returns a wait status, not the exit code, and WEXITSTATUS has a meaning only
    // after a normal exit.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
}

}  // namespace
}  // namespace hop
