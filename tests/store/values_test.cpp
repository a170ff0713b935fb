// What the game reads back: round trips, absent defaults, wrong types, deletion, the dump.
#include <limits>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/control/progress_keys.h"
#include "platform/store/database_script.h"
#include "platform/services/services.h"
#include "platform/store/progress_store.h"
#include "store/store_folder.h"

namespace hop {
namespace {

using store_test::StoreFolder;

// The log lives in the base class and is therefore destroyed after the store that reports to it.
class StoreValues : public StoreFolder {
  protected:
    std::unique_ptr<ProgressStore> store;

    void SetUp() override {
        // Has to come first: it makes the folder and sets the path that the open uses.
        StoreFolder::SetUp();
        store = ProgressStore::open(path, log());
    }
    /// Closes the store and opens the same file again, as the next run of the game would.
    void reopen() {
        // Without this reset the new store would be opened before the assignment closed the old
        // one, and would not see what a closed store leaves behind.
        store.reset();
        store = ProgressStore::open(path, log());
    }
};

// The number decides the type: when it is unset the entry is text, even if that text is empty. The
// entry with a NUL byte gives its length, 3, because a plain literal would end after the first
// letter.
struct Stored {
    std::string key;
    std::optional<int> number;  // else text
    std::string text;
};

// Edge values of both types, including keys that differ only in case.
const Stored kRoundTrips[] = {
    {"Coins", 0, ""},
    {"coins", 7, ""},
    {"Tas", std::numeric_limits<int>::max(), ""},
    {"girisSayisi", -3, ""},
    {"Gun", std::numeric_limits<int>::min(), ""},
    {"PlayDateOld", std::nullopt, "05/01/2024 00:00:00"},
    {"Empty", std::nullopt, ""},
    {"Unicode", std::nullopt, "Çağrı \"quoted\" ünlü"},
    {"Nul", std::nullopt, std::string("a\0b", 3)},
};

TEST_F(StoreValues, EveryValueReadsBackNowAndAfterReopen) {
    for (const Stored& s : kRoundTrips) {
        if (s.number) {
            store->setInt(s.key, *s.number);
        } else {
            store->setString(s.key, s.text);
        }
    }
    // The first pass reads from the store that took the writes, the second from one that loaded
    // them from the file. The reopen after the second pass adds one more load to the check that
    // nothing was logged.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "same run" : "after reopen");
        for (const Stored& s : kRoundTrips) {
            SCOPED_TRACE(s.key);
            EXPECT_TRUE(store->hasKey(s.key));
            if (s.number) {
                // The default 99 is none of the table's numbers, so a stored 0 cannot be mistaken
                // for an absent key.
                EXPECT_EQ(store->getInt(s.key, 99), *s.number);
            } else {
                EXPECT_EQ(store->getString(s.key, "absent"), s.text);
            }
        }
        reopen();
    }
    EXPECT_TRUE(log().lines().empty());
}

TEST_F(StoreValues, AbsentKeysReadAsTheFirstRunDefault) {
    store->setInt("Coins", 5);
    for (const keys::KeyInfo& key : keys::kAllKeys) {
        if (key.name == keys::Coins) continue;
        SCOPED_TRACE(key.name);
        EXPECT_FALSE(store->hasKey(key.name));
        EXPECT_EQ(store->getInt(key.name), 0);
        EXPECT_EQ(store->getString(key.name), "");
    }
    // Only the case differs from the key stored above, so getting the default back shows that
    // lookups are case-sensitive.
    EXPECT_EQ(store->getInt("COINS", -1), -1);
    EXPECT_EQ(store->getString("Missing", "fallback"), "fallback");
}

TEST_F(StoreValues, AValueOfTheOtherTypeReadsAsAbsent) {
    store->setString(keys::Coins, "12");
    store->setInt(keys::DailyLastDate, 20240501);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "same run" : "after reopen");
        // The text "12" is not converted to a number: the caller gets its own default, 7, and the
        // stored text stays readable as text.
        EXPECT_EQ(store->getInt(keys::Coins, 7), 7);
        EXPECT_EQ(store->getString(keys::Coins), "12");
        EXPECT_EQ(store->getString(keys::DailyLastDate, "none"), "none");
        EXPECT_EQ(store->getInt(keys::DailyLastDate), 20240501);
        reopen();
    }
    // Setting a key gives it the new type, on disk too.
    store->setInt(keys::Coins, 40);
    reopen();
    EXPECT_EQ(store->getInt(keys::Coins), 40);
    EXPECT_EQ(store->getString(keys::Coins, "gone"), "gone");
}

TEST_F(StoreValues, DeletedKeysStayDeleted) {
    store->setInt(keys::Coins, 5);
    store->setString(keys::DailyLastDate, "yesterday");
    store->setInt(keys::HighestLevel, 3);
    store->deleteKey(keys::Coins);
    store->deleteKey(keys::DailyLastDate);
    // Deleting a key that was never stored must do no harm.
    store->deleteKey("NeverWritten");
    EXPECT_FALSE(store->hasKey(keys::Coins));
    reopen();
    EXPECT_FALSE(store->hasKey(keys::Coins));
    EXPECT_FALSE(store->hasKey(keys::DailyLastDate));
    EXPECT_EQ(store->getInt(keys::Coins, -1), -1);
    EXPECT_EQ(store->getInt(keys::HighestLevel), 3);
}

TEST_F(StoreValues, TheFourCounterSaveWritesAllFour) {
    store->setInt(keys::Coins, 1);
    // Coins already has a row and is updated, while the other three are new, so one batch covers
    // both kinds of write.
    const ProgressStore::IntWrite save[] = {
        {keys::Coins, 120}, {keys::GrowItems, 2}, {keys::Saviours, 1}, {keys::Stones, 30}};
    store->setInts(save);
    reopen();
    for (const auto& [key, value] : save) EXPECT_EQ(store->getInt(key), value) << key;
}

// Values the game never writes but a hand-edited file can hold: they read as absent, are
// logged by key, and the rest of the file still loads.
TEST_F(StoreValues, ARowWhoseValueDoesNotMatchItsTypeReadsAsAbsent) {
    store->setInt(keys::Coins, 5);
    store->setInt(keys::Stones, 6);
    store->setString(keys::DailyLastDate, "today");
    store->setInt(keys::HighestLevel, 9);
    // The store must be closed first, so that the edited rows are read from the file by the next
    // open.
    store.reset();
    // Three mismatches: text in an int row, a number in a text row, and 4294967296, which is 2 to
    // the power of 32. That is above the int maximum of 2147483647 and would become 0 if cut to 32
    // bits, so the -1 default below tells the two apart.
    ASSERT_EQ(runDatabaseScript(path,
                                "UPDATE progress SET value = 'lots' WHERE key = 'Coins';"
                                "UPDATE progress SET value = 4294967296 WHERE key = 'Tas';"
                                "UPDATE progress SET value = 3 WHERE key = 'PlayDateOld';"),
              "");
    store = ProgressStore::open(path, log());
    EXPECT_EQ(store->getInt(keys::Coins, -1), -1);
    EXPECT_EQ(store->getString(keys::Coins), "");
    EXPECT_EQ(store->getInt(keys::Stones, -1), -1);
    EXPECT_EQ(store->getString(keys::DailyLastDate, "none"), "none");
    EXPECT_FALSE(store->hasKey(keys::Coins));
    EXPECT_EQ(store->getInt(keys::HighestLevel), 9);
    for (std::string_view key : {"\"Coins\"", "\"Tas\"", "\"PlayDateOld\""}) {
        EXPECT_NE(logLineWith({key, path}), "") << key;
    }
    // No broken- file is in the list, so bad rows do not get the whole file moved aside. The other
    // two names are the files SQLite keeps beside an open database in WAL mode.
    EXPECT_EQ(fileNames(),
              (std::vector<std::string>{"progress.db", "progress.db-shm", "progress.db-wal"}));
    // Writing the key repairs the row.
    store->setInt(keys::Coins, 8);
    reopen();
    EXPECT_EQ(store->getInt(keys::Coins), 8);
}

TEST_F(StoreValues, TheDumpIsJsonWithEveryStoredValueInKeyOrder) {
    EXPECT_EQ(nlohmann::json::parse(store->dumpJson()), nlohmann::json::object());
    store->setInt("bolum", 12);
    store->setInt("Coins", -4);
    store->setString("PlayDateOld", "line\none \"two\" \\ three");
    // These two bytes are not valid UTF-8 and a JSON parser would refuse them as they are. The
    // dump has to put something else in their place, and the test fixes only that the rest of the
    // text survives.
    store->setString("Broken", "\xff\xfe ok");
    const std::string text = store->dumpJson();
    nlohmann::json parsed;
    ASSERT_NO_THROW(parsed = nlohmann::json::parse(text)) << text;
    EXPECT_EQ(parsed["bolum"], 12);
    EXPECT_EQ(parsed["Coins"], -4);
    EXPECT_EQ(parsed["PlayDateOld"], "line\none \"two\" \\ three");
    EXPECT_TRUE(parsed["Broken"].get<std::string>().ends_with(" ok"));
    EXPECT_EQ(parsed.size(), 4u);
    // The order is checked in the raw text because the parsed object sorts its keys itself. Order
    // goes by byte value, so the capitals B, C and P come before the small b of bolum.
    EXPECT_LT(text.find("\"Broken\""), text.find("\"Coins\""));
    EXPECT_LT(text.find("\"Coins\""), text.find("\"PlayDateOld\""));
    EXPECT_LT(text.find("\"PlayDateOld\""), text.find("\"bolum\""));
}

TEST(InMemoryStore, KeepsValuesWithoutAFile) {
    Log log;
    auto store = ProgressStore::openInMemory(log);
    store->setInt(keys::Coins, 3);
    store->setString(keys::DailyLastDate, "d");
    store->deleteKey(keys::DailyLastDate);
    EXPECT_EQ(store->getInt(keys::Coins), 3);
    EXPECT_FALSE(store->hasKey(keys::DailyLastDate));
    EXPECT_EQ(store->path(), "");
}

TEST(ServicesStore, IsInMemoryUntilOneIsInstalledAndNeverMissing) {
    Services services;
    services.store().setInt(keys::Coins, 1);
    EXPECT_EQ(services.store().getInt(keys::Coins), 1);
    EXPECT_EQ(services.store().path(), "");

    auto installed = ProgressStore::openInMemory(services.log());
    // The address is taken before the move, which leaves the local pointer empty.
    ProgressStore* expected = installed.get();
    services.install(std::move(installed));
    EXPECT_EQ(&services.store(), expected);
    // The value written to the earlier store is not carried over to the installed one.
    EXPECT_FALSE(services.store().hasKey(keys::Coins));

    // Installing a null pointer keeps the current store, so store() can always return a reference.
    services.install(std::unique_ptr<ProgressStore>());
    EXPECT_EQ(&services.store(), expected);
}

// Environment variables belong to the whole process, so the old values are put back after each
// test. An unset variable is remembered as an empty optional and is unset again, which differs
// from setting it to an empty string.
class DefaultPath : public StoreFolder {
  protected:
    void SetUp() override {
        StoreFolder::SetUp();
        save("HOME", home);
        save("XDG_DATA_HOME", dataHome);
    }
    void TearDown() override {
        restore("HOME", home);
        restore("XDG_DATA_HOME", dataHome);
        StoreFolder::TearDown();
    }

  private:
    static void save(const char* name, std::optional<std::string>& into) {
        if (const char* value = std::getenv(name)) into = value;
    }
    static void restore(const char* name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    std::optional<std::string> home, dataHome;
};

TEST_F(DefaultPath, FollowsXdgDataHomeWhenAbsoluteElseHome) {
    const std::string home = folder + "/home";
    const std::string data = folder + "/data";
    const struct {
        std::optional<std::string> xdg;
        std::string expected;
    } cases[] = {
        {data, data + "/hopstone/progress.db"},
        {std::nullopt, home + "/.local/share/hopstone/progress.db"},
        {"", home + "/.local/share/hopstone/progress.db"},
        {"relative/data", home + "/.local/share/hopstone/progress.db"},
    };
    // HOME points into the test's own folder, so the folders made for the default path never land
    // in the user's real home.
    setenv("HOME", home.c_str(), 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xdg.value_or("(unset)"));
        if (c.xdg) {
            setenv("XDG_DATA_HOME", c.xdg->c_str(), 1);
        } else {
            unsetenv("XDG_DATA_HOME");
        }
        EXPECT_EQ(ProgressStore::defaultPath(), c.expected);
        // Asking for the default path also creates the folders above the file, so an open there
        // has a place to write.
        EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(c.expected).parent_path()));
    }
}

}  // namespace
}  // namespace hop
