// Stores the game may read but not write, paths that are not files, and the read-only dump:
// the player's progress is shown whenever it can be read, and nothing but a regular file is
// ever opened or renamed.
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/control/progress_keys.h"
#include "platform/store/progress_store.h"
#include "store/store_folder.h"

namespace hop {
namespace {

using store_test::readFile;
using store_test::StoreFolder;
using store_test::writeFile;

class StoreAccess : public StoreFolder {
  protected:
    /// A store the game wrote and closed, left in its write-ahead journal mode.
    void writeProgress() {
        auto store = ProgressStore::open(path, log());
        store->setInt(keys::HighestLevel, 7);
        store->setInt(keys::Coins, 120);
        store->setString(keys::DailyLastDate, "05/01/2024");
    }

    /// Runs check in a child process that cannot write the folder: permissions bind even a
    /// test run as root, because the child gives up root first. The child's failures count.
    void withoutWriteAccess(const std::function<void()>& check) {
        ASSERT_EQ(chmod(path.c_str(), 0444), 0);
        ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
            check();
            _exit(::testing::Test::HasFailure() ? 1 : 0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        chmod(folder.c_str(), 0700);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
    }
};

TEST_F(StoreAccess, AStoreThatCannotBeWrittenShowsItsProgress) {
    writeProgress();
    ASSERT_FALSE(std::filesystem::exists(path + "-wal")) << "a clean close leaves no journal";
    withoutWriteAccess([this] {
        auto store = ProgressStore::open(path, log());
        EXPECT_EQ(store->getInt(keys::HighestLevel), 7);
        EXPECT_EQ(store->getInt(keys::Coins), 120);
        EXPECT_EQ(store->getString(keys::DailyLastDate), "05/01/2024");
        EXPECT_NE(logLineWith({"cannot save to", path, "showing its progress"}), "")
            << ::testing::PrintToString(log().lines());
        // Playing on keeps the session's changes without touching the file.
        store->setInt(keys::Coins, 130);
        EXPECT_EQ(store->getInt(keys::Coins), 130);
        EXPECT_EQ(ProgressStore::openReadOnly(path, log())->getInt(keys::Coins), 120);
    });
    EXPECT_EQ(fileNames(), std::vector<std::string>{"progress.db"});
}

// Every kind of path that is not a regular file: never opened, so a pipe cannot block the
// game, and never renamed, so a device node stays where it is.
TEST_F(StoreAccess, APathThatIsNotARegularFileIsLeftAlone) {
    const std::string pipe = folder + "/pipe.db";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::string subfolder = folder + "/folder.db";
    std::filesystem::create_directory(subfolder);
    std::vector<std::string> paths = {pipe, subfolder};
    const std::string device = folder + "/device.db";
    if (mknod(device.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0) paths.push_back(device);
    const std::vector<std::string> before = fileNames();

    for (const std::string& target : paths) {
        SCOPED_TRACE(target);
        log().clear();
        auto store = ProgressStore::open(target, log());
        EXPECT_EQ(store->path(), "");
        store->setInt(keys::Coins, 3);
        EXPECT_EQ(store->getInt(keys::Coins), 3);
        EXPECT_NE(logLineWith({target, "not a regular file", "memory"}), "")
            << ::testing::PrintToString(log().lines());
        EXPECT_EQ(ProgressStore::openReadOnly(target, log())->dumpJson(), "{}");
    }
    EXPECT_EQ(fileNames(), before);
}

TEST_F(StoreAccess, TheReadOnlyDumpNeverChangesTheFiles) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        const char* dump;
        const char* logged;  // empty: nothing is logged
    };
    const Case cases[] = {
        {"missing", [](const std::string&) {}, "{}", "nothing is saved at"},
        {"garbage", [](const std::string& p) { writeFile(p, "not a database at all"); }, "{}",
         "left as it is"},
        {"saved",
         [](const std::string& p) {
             Log scratch;
             auto store = ProgressStore::open(p, scratch);
             store->setInt(keys::Coins, 9);
         },
         "{\n  \"Coins\": 9\n}", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(path);
        log().clear();
        c.make(path);
        const std::vector<std::string> before = fileNames();
        const std::string bytes = readFile(path);
        EXPECT_EQ(ProgressStore::openReadOnly(path, log())->dumpJson(), c.dump);
        EXPECT_EQ(fileNames(), before);
        EXPECT_EQ(readFile(path), bytes);
        if (*c.logged == '\0') {
            EXPECT_TRUE(log().lines().empty()) << ::testing::PrintToString(log().lines());
        } else {
            EXPECT_NE(logLineWith({path, c.logged}), "") << ::testing::PrintToString(log().lines());
        }
    }
}

// A run killed mid-game leaves its last writes in the journal: the dump shows them.
TEST_F(StoreAccess, TheReadOnlyDumpSeesTheJournalOfAKilledRun) {
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        auto store = ProgressStore::open(path, log());
        store->setInt(keys::HighestLevel, 4);
        kill(getpid(), SIGKILL);
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_GT(std::filesystem::file_size(path + "-wal"), 0u);
    EXPECT_EQ(ProgressStore::openReadOnly(path, log())->getInt(keys::HighestLevel), 4);
}

TEST_F(StoreAccess, AValueOfTheWrongTypeIsLoggedOncePerKey) {
    auto store = ProgressStore::open(path, log());
    store->setString(keys::Coins, "12");
    store->setInt(keys::DailyLastDate, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(store->getInt(keys::Coins), 0);
        EXPECT_EQ(store->getString(keys::DailyLastDate), "");
    }
    ASSERT_EQ(log().lines().size(), 2u) << ::testing::PrintToString(log().lines());
    EXPECT_NE(logLineWith({"\"Coins\"", "read as a number", "reads as absent"}), "");
    EXPECT_NE(logLineWith({"\"PlayDateOld\"", "read as text", "reads as absent"}), "");
}

TEST_F(StoreAccess, TheWriteListenerHearsEveryWriteAndWhetherItWasSaved) {
    struct Heard {
        std::string key;
        std::string value;  // "-" for a deleted key
        bool saved;
        bool operator==(const Heard&) const = default;
    };
    std::vector<Heard> heard;
    auto listen = [&heard](std::string_view key, const ProgressStore::Value* value, bool saved) {
        std::string shown = "-";
        if (value) {
            shown = std::holds_alternative<int>(*value) ? std::to_string(std::get<int>(*value))
                                                        : std::get<std::string>(*value);
        }
        heard.push_back({std::string(key), shown, saved});
    };
    auto store = ProgressStore::open(path, log());
    store->setWriteListener(listen);
    store->setInt(keys::HighestLevel, 2);
    const ProgressStore::IntWrite save[] = {{keys::Coins, 5}, {keys::Stones, 1}};
    store->setInts(save);
    store->setString(keys::DailyLastDate, "today");
    store->deleteKey(keys::Coins);
    auto memory = ProgressStore::openInMemory(log());
    memory->setWriteListener(listen);
    memory->setInt(keys::Coins, 1);
    EXPECT_EQ(heard, (std::vector<Heard>{{"bolum", "2", true},
                                         {"Coins", "5", true},
                                         {"Tas", "1", true},
                                         {"PlayDateOld", "today", true},
                                         {"Coins", "-", true},
                                         {"Coins", "1", false}}));
}

}  // namespace
}  // namespace hop
