#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/command_line.h"

namespace hop {
namespace {

TEST(CommandLine, ReadsTheHeadlessContract) {
    auto r = parseCommandLine({"--headless", "--scene", "3", "--store", "/tmp/s.db", "--input", "in.txt",
                               "--frames", "600", "--trace", "t.jsonl"});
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
    };
    for (const Case& c : cases) {
        auto r = parseCommandLine(c.args);
        EXPECT_FALSE(r.options) << c.args[0];
        EXPECT_EQ(r.error, c.message);
    }
}

TEST(CommandLine, TheBinaryExitsWithCodeTwoOnAnUnknownFlag) {
    std::string cmd = std::string(HOPSTONE_BINARY) + " --headless --no-such-flag 2>/dev/null";
    int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
}

}  // namespace
}  // namespace hop
