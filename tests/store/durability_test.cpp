// A write that returned is on disk even when the process dies right after it, with no close.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "game/control/progress_keys.h"
#include "platform/store/progress_store.h"
#include "store/store_folder.h"

namespace hop {
namespace {

class KilledWriter : public store_test::StoreFolder {
  protected:
    /// Runs writes in a child process that SIGKILLs itself as soon as they return.
    void runAndKill(const std::function<void(ProgressStore&)>& writes) {
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            auto store = ProgressStore::open(path, log());
            writes(*store);
            kill(getpid(), SIGKILL);
            _exit(1);  // not reached
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    }
};

TEST_F(KilledWriter, EveryReturnedWriteIsThereOnReopen) {
    runAndKill([](ProgressStore& store) {
        for (int i = 1; i <= 60; ++i) {
            store.setInt(keys::HighestLevel, i);
            const ProgressStore::IntWrite save[] = {
                {keys::Coins, 10 * i}, {keys::GrowItems, i}, {keys::Saviours, i + 1}};
            store.setInts(save);
            // The level's four-counter save, one write-through write per key.
            store.setInt(keys::Stones, i + 2);
        }
        store.setString(keys::DailyLastDate, "05/01/2024");
        store.deleteKey(keys::Saviours);
    });
    // No clean close: the writes sit in the journal, which the next open must replay.
    ASSERT_TRUE(std::filesystem::exists(path + "-wal"));
    EXPECT_GT(std::filesystem::file_size(path + "-wal"), 0u);

    auto store = ProgressStore::open(path, log());
    EXPECT_EQ(store->getInt(keys::HighestLevel), 60);
    EXPECT_EQ(store->getInt(keys::Coins), 600);
    EXPECT_EQ(store->getInt(keys::GrowItems), 60);
    EXPECT_FALSE(store->hasKey(keys::Saviours));
    EXPECT_EQ(store->getInt(keys::Stones), 62);
    EXPECT_EQ(store->getString(keys::DailyLastDate), "05/01/2024");
    EXPECT_TRUE(log().lines().empty()) << ::testing::PrintToString(log().lines());
}

TEST_F(KilledWriter, TheLastWriteBeforeTheKillIsKept) {
    {
        auto store = ProgressStore::open(path, log());
        store->setInt(keys::Coins, 1);
    }
    runAndKill([](ProgressStore& store) { store.setInt(keys::Coins, 2); });
    EXPECT_EQ(ProgressStore::open(path, log())->getInt(keys::Coins), 2);
}

}  // namespace
}  // namespace hop
