// Files the store cannot use: moved aside, never wiped; folders it cannot write: memory only.
#include <functional>
#include <memory>
#include <regex>
#include <string>

#include "game/control/progress_keys.h"
#include "platform/store/database_script.h"
#include "platform/store/progress_store.h"
#include "store/store_folder.h"

namespace hop {
namespace {

using store_test::readFile;
using store_test::StoreFolder;
using store_test::writeFile;

// The name becomes the suffix of the generated test's name, so it must be unique and hold only
// letters, digits and underscores. The make function runs inside the test body, which is why it
// may use ASSERT macros.
struct BrokenCase {
    const char* name;
    std::function<void(const std::string& path)> make;
    const char* reason;  // part of the log line
};

// Repeats a 35-character sentence until 8192 bytes are reached: 234 copies give 8190, so a 235th
// is added and the result is 8225 bytes. The result is the same on each call, so a test can write
// it and later compare a file with a second call.
std::string garbage() {
    std::string bytes;
    while (bytes.size() < 8192) bytes += "not a database, just a saved note. ";
    return bytes;
}

class StoreFiles : public StoreFolder {};

// StoreFolder already derives from the gtest Test class, so only the parameter interface is added
// here. Using TestWithParam as well would bring in a second Test base.
class BrokenFile : public StoreFolder, public ::testing::WithParamInterface<BrokenCase> {
  protected:
    void make() { GetParam().make(path); }
};

TEST_P(BrokenFile, IsMovedAsideAndTheStoreStartsEmptyAtThePath) {
    make();
    // A failed ASSERT inside a case's lambda returns from that lambda only. Without this check the
    // test would go on with a file that was never properly made.
    if (HasFatalFailure()) return;
    // The bytes must be read before the open, which moves the file away. A file that does not
    // exist reads as an empty string, so the next check also catches a case that wrote nothing.
    const std::string original = readFile(path);
    ASSERT_FALSE(original.empty());

    auto store = ProgressStore::open(path, log());
    // A store that fell back to memory reports an empty path, so this shows that the fresh store
    // really lives on disk.
    EXPECT_EQ(store->path(), path);
    EXPECT_EQ(store->dumpJson(), "{}");

    // Exactly one file beside it with a timestamped name, holding the bytes untouched.
    const std::regex brokenName(R"(progress\.db\.broken-\d{8}-\d{6})");
    std::string moved;
    for (const std::string& name : fileNames()) {
        if (std::regex_match(name, brokenName)) {
            EXPECT_EQ(moved, "") << "second broken file " << name;
            moved = name;
        }
    }
    // Must stop the test here: with an empty name, the read below would be aimed at the folder
    // itself.
    ASSERT_NE(moved, "") << ::testing::PrintToString(fileNames());
    EXPECT_EQ(readFile(folder + "/" + moved), original);
    EXPECT_NE(logLineWith({path, folder + "/" + moved, GetParam().reason}), "")
        << ::testing::PrintToString(log().lines());

    // The fresh store at the path saves as usual.
    store->setInt(keys::Coins, 4);
    // Closing first matters. Assigning straight away would open the second store while the first
    // still had the file open.
    store.reset();
    store = ProgressStore::open(path, log());
    EXPECT_EQ(store->getInt(keys::Coins), 4);
}

INSTANTIATE_TEST_SUITE_P(
    Store, BrokenFile,
    ::testing::Values(
        BrokenCase{"Garbage", [](const std::string& path) { writeFile(path, garbage()); },
                   "not a database"},
        BrokenCase{"ForeignTable",
                   [](const std::string& path) {
                       // An empty string from the script call means it ran without error. Any
                       // other text is shown as the reason the setup failed.
                       ASSERT_EQ(runDatabaseScript(path,
                                                   "CREATE TABLE scores (name TEXT, points INT);"
                                                   "INSERT INTO scores VALUES ('ada', 3);"),
                                 "");
                   },
                   "no \"progress\" table"},
        BrokenCase{"ProgressTableOfAnotherShape",
                   [](const std::string& path) {
                       // The table has the expected name but the columns name and amount, so this
                       // case passes only if the store looks at the columns as well as the table's
                       // name.
                       ASSERT_EQ(runDatabaseScript(
                                     path,
                                     "CREATE TABLE progress (name TEXT PRIMARY KEY, amount INT);"
                                     "INSERT INTO progress VALUES ('Coins', 5);"),
                                 "");
                   },
                   "columns key, kind, value"},
        BrokenCase{"ProgressIsAView",
                   [](const std::string& path) {
                       // The view offers the columns key, kind and value with a plausible row, so
                       // a plain SELECT would work on it. The expected reason still says that the
                       // table is missing: a view does not count as one.
                       ASSERT_EQ(runDatabaseScript(path,
                                                   "CREATE VIEW progress AS SELECT 'Coins' AS key,"
                                                   " 'int' AS kind, 1 AS value;"),
                                 "");
                   },
                   "no \"progress\" table"},
        BrokenCase{"CorruptPage",
                   [](const std::string& path) {
                       // A real store whose second page (the table's data) was overwritten.
                       {
                           // The inner scope closes the store before its file is read, so the rows
                           // are in the database file and not still in its journal. The log is
                           // declared first because it has to outlive the store that reports to
                           // it.
                           Log scratch;
                           auto store = ProgressStore::open(path, scratch);
                           for (int i = 0; i < 200; ++i) {
                               store->setInt("key" + std::to_string(i), i);
                           }
                       }
                       std::string bytes = readFile(path);
                       // Three pages of 4096 bytes are 12288 bytes. This makes sure that the 200
                       // rows filled enough of the file for the overwrite below to stay inside it.
                       ASSERT_GE(bytes.size(), 3u * 4096u);
                       // SQLite counts pages from 1, so bytes 4096 to 8191 are page 2. Page 1 with
                       // the file header stays intact: the file still looks like a database, and
                       // the damage shows only when its content is checked.
                       for (std::size_t i = 4096; i < 2 * 4096; ++i) bytes[i] = '\x5a';
                       writeFile(path, bytes);
                   },
                   "it is damaged: Page 2"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return info.param.name; });

// SQLite finds a journal by adding -wal to the database's name. One left behind would sit beside
// the fresh store as if it were its own, and the moved file would lose it.
TEST_F(StoreFiles, BrokenFilesJournalsMoveWithIt) {
    writeFile(path, garbage());
    writeFile(path + "-wal", "stale journal");
    auto store = ProgressStore::open(path, log());
    store->setInt(keys::Coins, 2);
    std::string moved;
    for (const std::string& name : fileNames()) {
        // The prefix tells the moved journal from progress.db-wal, which the fresh store may have
        // made for itself with the write above.
        if (name.ends_with("-wal") && name.starts_with("progress.db.broken-")) moved = name;
    }
    ASSERT_NE(moved, "") << ::testing::PrintToString(fileNames());
    EXPECT_EQ(readFile(folder + "/" + moved), "stale journal");
    // Dropping the last four characters, -wal, must give the name of the moved database, so the
    // pair still belongs together.
    EXPECT_EQ(readFile(folder + "/" + moved.substr(0, moved.size() - 4)), garbage());
}

// The timestamp in the name stops at seconds, so two quick breaks ask for the same name. The loop
// checks just the prefix and the contents, which leaves open how the second name is made
// different.
TEST_F(StoreFiles, TwoBreaksInOneSecondKeepBothFiles) {
    writeFile(path, "first");
    ProgressStore::open(path, log()).reset();
    writeFile(path, "second");
    ProgressStore::open(path, log()).reset();
    std::vector<std::string> contents;
    for (const std::string& name : fileNames()) {
        if (name.starts_with("progress.db.broken-"))
            contents.push_back(readFile(folder + "/" + name));
    }
    // The names decide the order in which the files were read. Sorting the contents keeps the
    // comparison independent of it.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first", "second"}));
}

TEST_F(StoreFiles, AnUncreatableFileLeavesAStoreInMemory) {
    const std::string nowhere = folder + "/missing-folder/progress.db";
    auto store = ProgressStore::open(nowhere, log());
    EXPECT_EQ(store->path(), "");
    store->setInt(keys::Coins, 6);
    EXPECT_EQ(store->getInt(keys::Coins), 6);
    EXPECT_NE(logLineWith({nowhere, "memory"}), "") << ::testing::PrintToString(log().lines());
    // Opening a store must not create missing parent folders as a side effect.
    EXPECT_FALSE(std::filesystem::exists(folder + "/missing-folder"));
}

// A write the disk refuses stays in memory, is logged once, and reaches the disk with the
// first write that succeeds again. A trigger stands in for a full disk.
TEST_F(StoreFiles, WritesRefusedByTheDiskAreSavedWhenItRecovers) {
    auto store = ProgressStore::open(path, log());
    store->setInt(keys::HighestLevel, 5);
    store->setInt(keys::Coins, 10);
    // The triggers are added through a separate connection while the store is open. RAISE(ABORT)
    // undoes the statement and passes on its message, which is how "disk full" gets into the log.
    // Inserts, updates and deletes each need their own trigger.
    ASSERT_EQ(runDatabaseScript(path,
                                "CREATE TRIGGER refuse_insert BEFORE INSERT ON progress "
                                "BEGIN SELECT RAISE(ABORT, 'disk full'); END;"
                                "CREATE TRIGGER refuse_update BEFORE UPDATE ON progress "
                                "BEGIN SELECT RAISE(ABORT, 'disk full'); END;"
                                "CREATE TRIGGER refuse_delete BEFORE DELETE ON progress "
                                "BEGIN SELECT RAISE(ABORT, 'disk full'); END;"),
              "");
    // Clearing here makes the count below cover just the refused writes.
    log().clear();
    store->setInt(keys::HighestLevel, 7);
    const ProgressStore::IntWrite save[] = {
        {keys::Coins, 11}, {keys::GrowItems, 1}, {keys::Saviours, 0}, {keys::Stones, 3}};
    store->setInts(save);
    store->setString(keys::DailyLastDate, "today");
    store->deleteKey(keys::Coins);
    EXPECT_EQ(store->getInt(keys::HighestLevel), 7);
    EXPECT_EQ(store->getInt(keys::Stones), 3);
    ASSERT_EQ(log().lines().size(), 1u) << ::testing::PrintToString(log().lines());
    // The single line names the key of the first refused write. The refused writes after it add no
    // lines of their own.
    EXPECT_NE(logLineWith({"could not save", "\"bolum\"", path, "disk full"}), "");

    ASSERT_EQ(runDatabaseScript(path,
                                "DROP TRIGGER refuse_insert; DROP TRIGGER refuse_update;"
                                "DROP TRIGGER refuse_delete;"),
              "");
    // This key has nothing to do with the refused ones: a successful write to one key has to carry
    // the others along.
    store->setInt(keys::SoundOff, 1);
    EXPECT_NE(logLineWith({"works again", path}), "");
    store.reset();

    store = ProgressStore::open(path, log());
    EXPECT_EQ(store->getInt(keys::HighestLevel), 7);
    // The disk still held 10 for this key, and 11 was refused before the delete. Absence after the
    // reopen shows that the pending delete was kept and replaced the pending value.
    EXPECT_FALSE(store->hasKey(keys::Coins));
    EXPECT_EQ(store->getInt(keys::GrowItems), 1);
    EXPECT_EQ(store->getInt(keys::Stones), 3);
    EXPECT_EQ(store->getString(keys::DailyLastDate), "today");
    EXPECT_EQ(store->getInt(keys::SoundOff), 1);
}

// Writes refused until the game ends, by a disk that fills up or by another program's lock,
// are saved when the store closes once the cause is gone: nothing collected in the last
// stretch of a session is lost.
TEST_F(StoreFiles, WritesRefusedUntilTheCloseAreSavedThen) {
    struct Cause {
        const char* name;
        const char* reason;  // part of the log line
        std::function<void()> begin, end;
    };
    // Declared outside the lambdas because one takes the lock and another drops it, with the
    // refused writes in between.
    std::unique_ptr<HeldWriteLock> lock;
    const Cause causes[] = {
        {"full disk", "disk full",
         [&] {
             ASSERT_EQ(runDatabaseScript(path,
                                         "CREATE TRIGGER refuse_insert BEFORE INSERT ON progress "
                                         "BEGIN SELECT RAISE(ABORT, 'disk full'); END;"
                                         "CREATE TRIGGER refuse_update BEFORE UPDATE ON progress "
                                         "BEGIN SELECT RAISE(ABORT, 'disk full'); END;"),
                       "");
         },
         [&] {
             ASSERT_EQ(runDatabaseScript(path,
                                         "DROP TRIGGER refuse_insert;"
                                         "DROP TRIGGER refuse_update;"),
                       "");
         }},
        {"lock", "locked",
         [&] {
             lock = std::make_unique<HeldWriteLock>(path);
             ASSERT_EQ(lock->error(), "");
         },
         [&] { lock.reset(); }},
    };
    for (const Cause& cause : causes) {
        // The previous round's store was closed at the end of the loop body, so its file can be
        // removed and each cause starts from nothing.
        std::filesystem::remove(path);
        log().clear();
        auto store = ProgressStore::open(path, log());
        store->setInt(keys::Coins, 10);
        cause.begin();
        store->setInt(keys::Coins, 11);
        const ProgressStore::IntWrite save[] = {{keys::Coins, 12}, {keys::Stones, 3}};
        store->setInts(save);
        EXPECT_NE(logLineWith({"could not save", cause.reason}), "")
            << cause.name << ": " << ::testing::PrintToString(log().lines());
        // The cause must end before the reset. No write follows, so the close is the only chance
        // left to save 12 and 3.
        cause.end();
        store.reset();
        EXPECT_NE(logLineWith({"works again", path}), "") << cause.name;

        store = ProgressStore::open(path, log());
        EXPECT_EQ(store->getInt(keys::Coins), 12) << cause.name;
        EXPECT_EQ(store->getInt(keys::Stones), 3) << cause.name;
    }
}

// A cause that outlasts the game: the close says how much is lost, and the file keeps what
// was saved before.
TEST_F(StoreFiles, WritesStillRefusedAtTheCloseAreNamedAsLost) {
    auto store = ProgressStore::open(path, log());
    store->setInt(keys::Coins, 10);
    HeldWriteLock lock(path);
    ASSERT_EQ(lock.error(), "");
    store->setInt(keys::Coins, 11);
    store->setInt(keys::Stones, 2);
    store.reset();
    // Two keys were changed under the lock, Coins and Stones, hence 2 changes.
    EXPECT_NE(logLineWith({"could not save 2 changes", path, "at the close", "lost"}), "")
        << ::testing::PrintToString(log().lines());
    // The store is already closed, so releasing the lock now cannot rescue the writes: Coins goes
    // back to 10, the value saved before the lock was taken.
    lock.release();
    store = ProgressStore::open(path, log());
    EXPECT_EQ(store->getInt(keys::Coins), 10);
}

}  // namespace
}  // namespace hop
