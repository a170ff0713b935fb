// Cost of a level full of level objects: bench/maps/objects_200.tmj holds 200 of them
// (coins, coin boxes, bricks, moving platforms, saws, springs, every hazard, eight cannons
// firing at the hero standing at the start). Reports one logic frame (behaviours, routines,
// physics, animators; nothing drawn) and the heap allocations a steady frame makes, counted
// by the replaced global operator new of counting_allocator.h; and the hero throwing stones
// in that level, one every 0.2 s: the cost of a throw frame and its allocations.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "game/control/level_manager.h"
#include "game/player/stone_thrower.h"
#include "game/types/game_types.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/input/input_system.h"
#include "platform/render/presentation.h"
#include "platform/services/services.h"
#include "scenes/level_loader.h"

#include "counting_allocator.h"
#include "headless_engine.h"

namespace {

uint64_t allocations() {
    return static_cast<uint64_t>(g_allocations.load());
}

/// The level loaded and run for 12 s: every start done, the cannons' bullets all made
/// (a bullet lasts 10 s, a cannon fires every 4 s), platforms and hazards in their cycles.
std::unique_ptr<hop::Engine> crowdedLevel(benchmark::State& state) {
    auto engine = hop::bench::makeHeadlessEngine();
    hop::installObjectTypes(*engine);
    hop::LevelLoadResult r = hop::loadLevelFile(
        *engine, std::string(HOPSTONE_SOURCE_DIR) + "/bench/maps/objects_200.tmj", 1);
    if (!r.ok) {
        state.SkipWithError(r.error.c_str());
        return nullptr;
    }
    for (int i = 0; i < 1200; ++i) engine->runFrame(0.01f);
    if (engine->time().timeScale() != 1.0f || !engine->find("karakter")) {
        state.SkipWithError("the level is not running (the hero was hurt?)");
        return nullptr;
    }
    return engine;
}

void ObjectsFrame(benchmark::State& state) {
    auto engine = crowdedLevel(state);
    if (!engine) return;
    const uint64_t before = allocations();
    for (auto _ : state) engine->runFrame(0.01f);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations() - before) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ObjectsFrame)->Unit(benchmark::kMicrosecond);

/// Allocations over a fixed stretch of 20 s of play (2000 frames), which holds every
/// object's cycle several times over: shots, platform stops, stone turns, electric phases.
void ObjectsSteadyAllocations(benchmark::State& state) {
    auto engine = crowdedLevel(state);
    if (!engine) return;
    uint64_t counted = 0, frames = 0;
    for (auto _ : state) {
        const uint64_t before = allocations();
        for (int i = 0; i < 2000; ++i) engine->runFrame(0.01f);
        counted += allocations() - before;
        frames += 2000;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(counted) / static_cast<double>(frames);
}
BENCHMARK(ObjectsSteadyAllocations)->Unit(benchmark::kMillisecond)->Iterations(1);

/// The hero throws a stone every 0.2 s (past the 0.15 s cooldown) in the crowded level. Each
/// iteration is one throw frame: the throw as the fire button's click makes it, then that
/// frame. After 4 s of throwing every stone that flies at one time has been made (a stone
/// lives 1.8 s at most), so a throw takes a stone that died from the thrower's pool.
void StoneThrowFrame(benchmark::State& state) {
    auto engine = crowdedLevel(state);
    if (!engine) return;
    hop::GameObject* hero = engine->find("karakter");
    auto* thrower = hero ? hero->getComponent<hop::ShootKodu>() : nullptr;
    hop::OyunYoneticisi* manager = hop::OyunYoneticisi::find(*engine, "bench");
    if (!thrower || !manager) {
        state.SkipWithError("the level has no stone thrower or level manager");
        return;
    }
    auto throwFrame = [&] {
        manager->tasSayisi = 1000;  // never the last stone: no button state changes
        thrower->AtesTusu();
        engine->runFrame(0.01f);
    };
    auto between = [&] {
        for (int i = 0; i < 19; ++i) engine->runFrame(0.01f);
    };
    for (int i = 0; i < 20; ++i) {
        throwFrame();
        between();
    }
    uint64_t counted = 0;
    for (auto _ : state) {
        const uint64_t before = allocations();
        throwFrame();
        counted += allocations() - before;
        state.PauseTiming();
        between();
        state.ResumeTiming();
    }
    state.counters["allocs_per_throw_frame"] =
        static_cast<double>(counted) / static_cast<double>(state.iterations());
}
BENCHMARK(StoneThrowFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
