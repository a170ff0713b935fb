// The one registry every kind of asset is read through: where a name is looked for, and
// that each asset (or its absence, or its fault) is read and reported once.
#include "platform/engine/asset_registry.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/log.h"

namespace hop {
namespace {

namespace fs = std::filesystem;

/// An asset that remembers which file it came from and what it held.
struct Note {
    std::string path, text;
};

class AssetRegistryTest : public ::testing::Test {
  protected:
    fs::path root;
    std::vector<std::string> reads;  // every file the reader opened, in order
    // Owned by the fixture, and gtest builds a new fixture for each test, so the counts taken by
    // logged() start from zero every time.
    Log quiet;
    Log& log() { return quiet; }

    void SetUp() override {
        log().setEcho(false);
        // Has to be a writable array, because mkdtemp replaces the X characters in place with the
        // name of the folder it creates.
        char pattern[] = "/tmp/hopstone-assets-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
    }
    void TearDown() override { fs::remove_all(root); }

    // Writes a file below the scratch root, creating its folders and replacing earlier content,
    // and returns the full path. The stream is a temporary, so the text is flushed and closed
    // before a registry can read it.
    std::string write(const std::string& file, const std::string& text) {
        fs::path p = root / file;
        fs::create_directories(p.parent_path());
        std::ofstream(p) << text;
        return p.string();
    }

    /// Reads "<name>.note" files under <root>/shipped; a file holding "bad" is refused.
    AssetRegistry<Note> notes() {
        // Both callbacks capture the fixture, so the registry must not outlive the test that holds
        // it.
        return AssetRegistry<Note>(
            log(), "Notes", ".note",
            [this](std::string_view name) {
                return std::vector<std::string>{
                    (root / "shipped" / (std::string(name) + ".note")).string()};
            },
            [this](const std::string& path, std::string* error) -> std::shared_ptr<Note> {
                // Recorded before the content is judged, so a refused file counts as a read too.
                reads.push_back(path);
                std::ifstream in(path);
                std::string text((std::istreambuf_iterator<char>(in)), {});
                if (text == "bad") {
                    *error = path + ": bad note";
                    return nullptr;
                }
                return std::make_shared<Note>(Note{path, text});
            });
    }

    int logged(const std::string& text) const { return quiet.count(text); }
};

TEST_F(AssetRegistryTest, AddedFoldersComeFirstNewestFirstThenTheKindsOwnPlace) {
    write("shipped/tree.note", "shipped tree");
    write("shipped/rock.note", "shipped rock");
    write("older/tree.note", "older tree");
    write("older/rock.note", "older rock");
    write("newer/tree.note", "newer tree");
    AssetRegistry<Note> registry = notes();
    registry.addFolder((root / "older").string());
    registry.addFolder((root / "newer").string());
    const struct {
        const char* name;
        const char* text;
    } cases[] = {{"tree", "newer tree"}, {"rock", "older rock"}};
    // "tree" is in all three folders and comes from the last one added. "rock" is not in newer, so
    // the search goes on to older and stops before shipped.
    for (const auto& c : cases) {
        auto note = registry.get(c.name);
        ASSERT_NE(note, nullptr) << c.name;
        EXPECT_EQ(note->text, c.text);
    }
    registry.reset();
    // The "newer tree" copy was already loaded, so this also shows that reset lets go of loaded
    // assets; otherwise the old text would come back.
    EXPECT_EQ(registry.get("tree")->text, "shipped tree") << "reset drops the added folders";
}

TEST_F(AssetRegistryTest, EachAssetMissOrFaultIsReadAndReportedOnce) {
    write("shipped/good.note", "fine");
    write("shipped/broken.note", "bad");
    AssetRegistry<Note> registry = notes();
    // Rounds two and three have to be answered from what the first one learned, for failures as
    // well as for the good note.
    for (int i = 0; i < 3; ++i) {
        EXPECT_NE(registry.get("good"), nullptr);
        EXPECT_EQ(registry.get("broken"), nullptr);
        EXPECT_EQ(registry.get("absent"), nullptr);
    }
    // Compares the pointers, so two equal but separate copies would fail.
    EXPECT_EQ(registry.get("good"), registry.get("good")) << "one shared copy";
    // One read for "good" and one for "broken"; reading again on each round would give six.
    EXPECT_EQ(reads.size(), 2u) << "a missing file is never handed to the reader";
    EXPECT_EQ(logged("Notes: " + (root / "shipped" / "broken.note").string() + ": bad note"), 1);
    EXPECT_EQ(logged("\"absent\""), 1);
    EXPECT_EQ(logged("good"), 0);
}

TEST_F(AssetRegistryTest, ForgettingReadsChangedFilesAgainWhileHoldersKeepTheirCopy) {
    write("shipped/sign.note", "before");
    AssetRegistry<Note> registry = notes();
    auto held = registry.get("sign");
    write("shipped/sign.note", "after");
    // The file has already changed on disk, but the loaded copy is served until forget() is
    // called.
    EXPECT_EQ(registry.get("sign")->text, "before");
    registry.forget();
    EXPECT_EQ(registry.get("sign")->text, "after");
    // The shared pointer keeps the old note alive and unchanged after the registry has replaced
    // it.
    EXPECT_EQ(held->text, "before");
}

TEST_F(AssetRegistryTest, WithoutPlacesTheNameIsThePathAndTheReaderJudgesIt) {
    const std::string path = write("loose/file.note", "loose");
    AssetRegistry<Note> registry(
        log(), "Loose", "", nullptr,
        [](const std::string& p, std::string* error) -> std::shared_ptr<Note> {
            // With no place finder nothing filters out missing files beforehand, so this reader
            // must check for itself, unlike the one in notes().
            if (!fs::exists(p)) {
                *error = p + ": cannot open";
                return nullptr;
            }
            return std::make_shared<Note>(Note{p, ""});
        });
    ASSERT_NE(registry.get(path), nullptr);
    EXPECT_EQ(registry.get(path)->path, path);
    EXPECT_EQ(registry.get(path + ".gone"), nullptr);
    EXPECT_EQ(logged("Loose: " + path + ".gone: cannot open"), 1);
}

}  // namespace
}  // namespace hop
