// The level's four-counter save ("Coins", "Buyutucu", "Kurtarici", "Tas" after every pickup,
// throw or purchase) against a real file, as four write-through writes and as one transaction,
// under both sync levels. Wall time: the cost is mostly the disk, not the CPU.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "game/control/progress_keys.h"
#include "platform/engine/log.h"
#include "platform/store/progress_store.h"

namespace {

using hop::ProgressStore;

// A store in its own folder under /tmp, removed with its journals afterwards.
class BenchStore {
  public:
    explicit BenchStore(ProgressStore::Sync sync) {
        log_.setEcho(false);
        folder_ = "/tmp/hopstone-bench-store-" + std::to_string(getpid());
        std::filesystem::create_directories(folder_);
        store_ = ProgressStore::open(folder_ + "/progress.db", log_, sync);
    }
    ~BenchStore() {
        store_.reset();
        std::filesystem::remove_all(folder_);
    }
    ProgressStore& operator*() { return *store_; }

  private:
    std::string folder_;
    hop::Log log_;
    std::unique_ptr<ProgressStore> store_;
};

ProgressStore::Sync syncOf(const benchmark::State& state) {
    return state.range(0) != 0 ? ProgressStore::Sync::Full : ProgressStore::Sync::Normal;
}

void FourCounterSaveWriteThrough(benchmark::State& state) {
    BenchStore bench(syncOf(state));
    ProgressStore& store = *bench;
    int coins = 0;
    for (auto _ : state) {
        ++coins;
        store.setInt(hop::keys::Coins, coins);
        store.setInt(hop::keys::GrowItems, 2);
        store.setInt(hop::keys::Saviours, 1);
        store.setInt(hop::keys::Stones, 30);
    }
    if (store.getInt(hop::keys::Coins) != coins) state.SkipWithError("a save went missing");
}

void FourCounterSaveOneTransaction(benchmark::State& state) {
    BenchStore bench(syncOf(state));
    ProgressStore& store = *bench;
    int coins = 0;
    for (auto _ : state) {
        ++coins;
        const ProgressStore::IntWrite save[] = {{hop::keys::Coins, coins},
                                                {hop::keys::GrowItems, 2},
                                                {hop::keys::Saviours, 1},
                                                {hop::keys::Stones, 30}};
        store.setInts(save);
    }
    if (store.getInt(hop::keys::Coins) != coins) state.SkipWithError("a save went missing");
}

// What the rewarded video pays each frame: one read of "Kurtarici".
void ReadOneCounter(benchmark::State& state) {
    BenchStore bench(ProgressStore::Sync::Normal);
    ProgressStore& store = *bench;
    store.setInt(hop::keys::Saviours, 3);
    for (auto _ : state) benchmark::DoNotOptimize(store.getInt(hop::keys::Saviours));
}

// Opening the player's file at start, with all sixteen keys in it.
void OpenFullStore(benchmark::State& state) {
    const std::string folder = "/tmp/hopstone-bench-store-open-" + std::to_string(getpid());
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/progress.db";
    hop::Log log;
    {
        auto store = ProgressStore::open(path, log);
        for (const hop::keys::KeyInfo& key : hop::keys::kAllKeys) {
            if (key.type == hop::keys::KeyType::Int) {
                store->setInt(key.name, 7);
            } else {
                store->setString(key.name, "05/01/2024 00:00:00");
            }
        }
    }
    for (auto _ : state) benchmark::DoNotOptimize(ProgressStore::open(path, log));
    std::filesystem::remove_all(folder);
}

BENCHMARK(FourCounterSaveWriteThrough)
    ->ArgName("full_sync")
    ->Arg(0)
    ->Arg(1)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(FourCounterSaveOneTransaction)
    ->ArgName("full_sync")
    ->Arg(0)
    ->Arg(1)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(ReadOneCounter)->Unit(benchmark::kNanosecond);
BENCHMARK(OpenFullStore)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
