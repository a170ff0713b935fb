// Prefabs made to break the game: nested or populated past the limits, or holding numbers no
// body can take. Each is refused with a message naming the file; the largest prefab each
// limit allows is read.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/engine/input_limits.h"
#include "platform/engine/log.h"
#include "platform/services/assets.h"
#include "scenes/prefab_loader.h"

namespace hop {
namespace {

/// Children `depth` deep, each holding the next.
std::string nestedChildren(int depth) {
    // The root object is left open here and closed by the last brace. A depth of 1 gives {"tag":
    // "x", "children": [{"name": "c"}]}, and a depth of 0 a root without children.
    std::string text = R"({"tag": "x")";
    for (int i = 0; i < depth; ++i) text += R"(, "children": [{"name": "c")";
    for (int i = 0; i < depth; ++i) text += "}]";
    return text + "}";
}

/// `count` children of the root, none with children of its own.
std::string manyChildren(std::int64_t count) {
    // The root comes on top of `count`, so the prefab holds count + 1 objects.
    std::string text = R"({"tag": "x", "children": [)";
    for (std::int64_t i = 0; i < count; ++i)
        text += (i ? "," : "") + std::string(R"({"name": "c"})");
    return text + "]}";
}

TEST(HostilePrefabs, AreRefusedNamingTheFile) {
    // The log is declared first because the assets are built from it, and so it also outlives
    // them.
    Log quiet;
    Assets assets{quiet};
    struct Case {
        const char* name;
        std::string text;
        const char* message;
    };
    // Some values are picked for what narrowing would make of them. 4294967301 is 2^32 + 5 and
    // would turn into layer 5 in 32 bits, and 4294967299 would turn into 3, both valid layers.
    // -1e39 lies outside the range of a float. The child count is the limit itself, which the root
    // takes one past.
    const Case cases[] = {
        {"children past the limit", nestedChildren(limits::kMaxPrefabDepth + 1),
         "children nest more than 16 deep"},
        {"children five thousand deep", nestedChildren(5000), "children nest more than 16 deep"},
        {"a value nested deep",
         R"({"fields": {"a": )" + std::string(5000, '[') + std::string(5000, ']') + "}}",
         "nested more than 40 levels deep"},
        {"children past the count", manyChildren(limits::kMaxPrefabObjects),
         "has more than 1000 objects with its children"},
        {"two hundred thousand children", manyChildren(200000), "has more than 1000 objects"},
        {"a huge scale", R"({"scale": 1e300})", "scale: holds 1e+300, beyond the 1000000"},
        {"a huge offset", R"({"colliders": [{"kind": "box", "offset": [0, -1e39]}]})",
         "offset: holds -1e+39"},
        {"a layer past 32 bits", R"({"layer": 4294967301})", "layer: is 4294967301, too large"},
        {"a mask layer past 32 bits", R"({"effector": {"colliderMask": [4294967299]}})",
         "layers are whole numbers 0 to 31"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The text is parsed directly, so crate.json is only the name to be reported and no such
        // file is needed.
        PrefabResult r = parsePrefab(c.text, "crate.json", assets);
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.error.rfind("crate.json: ", 0), 0u) << r.error;
        EXPECT_NE(r.error.find(c.message), std::string::npos) << r.error;
    }
}

TEST(HostilePrefabs, PrefabsAtTheLimitsAreRead) {
    Log quiet;
    Assets assets{quiet};
    // One child fewer than the limit, since the root counts too. The third text shows that the
    // bounds on scale and rotation are inclusive on both signs.
    for (const std::string& text :
         {nestedChildren(limits::kMaxPrefabDepth), manyChildren(limits::kMaxPrefabObjects - 1),
          std::string(R"({"scale": 1000000, "rotation": -1000000})")}) {
        PrefabResult r = parsePrefab(text, "crate.json", assets);
        EXPECT_TRUE(r.ok()) << r.error;
    }
}

class HostilePrefabFiles : public ::testing::Test {
  protected:
    Log quiet;
    Assets assets{quiet};
    // The process id keeps test programs that run at the same time out of each other's folder.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("hopstone_hostile_" + std::to_string(::getpid()));
    // The folder exists on disk before it is registered with the assets, and the reset comes
    // before the registration so that it cannot undo it.
    void SetUp() override {
        Prefabs::reset(assets);
        std::filesystem::create_directories(dir);
        Prefabs::addFolder(assets, dir.string());
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        Prefabs::reset(assets);
    }
};

TEST_F(HostilePrefabFiles, FilesThatAreNotPrefabsAreRefusedUnread) {
    // Three entries with proper prefab names that must not be read: a pipe, a folder, and a file
    // one byte over the size limit.
    ASSERT_EQ(mkfifo((dir / "pipe.json").c_str(), 0600), 0);
    std::filesystem::create_directory(dir / "folder.json");
    const std::string big = (dir / "big.json").string();
    // resize_file needs an existing file, so an empty one is made and closed first. Growing it
    // fills it with zeros without writing a large text.
    std::ofstream{big}.close();
    std::filesystem::resize_file(big, limits::kMaxPrefabFileBytes + 1);
    // The library is asked for names without the extension, while the message has to show the name
    // with .json.
    for (const char* name : {"pipe", "folder", "big"}) {
        PrefabResult r = PrefabLibrary(assets).load(name);
        ASSERT_FALSE(r.ok()) << name;
        EXPECT_NE(r.error.find(std::string(name) + ".json: the prefab file cannot be read"),
                  std::string::npos)
            << r.error;
    }
}

// A chain of bases longer than any nesting the game needs is refused at its limit.
TEST_F(HostilePrefabFiles, AChainOfBasesPastTheLimitIsRefused) {
    // p0 has no base and every later file names the one before it, so pN builds on N bases. Each
    // temporary stream closes at the end of its statement, so the files are complete before the
    // first load.
    std::ofstream(dir / "p0.json") << R"({"tag": "x"})";
    for (int i = 1; i <= limits::kMaxPrefabDepth + 1; ++i)
        std::ofstream(dir / ("p" + std::to_string(i) + ".json"))
            << R"({"base": "p)" << i - 1 << R"("})";
    // Both sides of the limit are tried on the same chain: with 16 bases allowed, p16 loads and
    // p17 is refused.
    EXPECT_TRUE(PrefabLibrary(assets).load("p" + std::to_string(limits::kMaxPrefabDepth)).ok());
    PrefabResult r = PrefabLibrary(assets).load("p" + std::to_string(limits::kMaxPrefabDepth + 1));
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error.find("builds on more than 16 bases"), std::string::npos) << r.error;
}

}  // namespace
}  // namespace hop
