// Cost of a logic frame (behaviours and physics) with 100 enemies of every kind active
// around the hero and their missiles in flight, and the heap allocations a steady frame
// makes (the goal: none; missiles are thrown again from their throwers' quivers).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "counting_allocator.h"
#include "game/enemies/enemy.h"
#include "game/enemies/missiles.h"
#include "game/enemies/snake.h"
#include "game/types/game_types.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/presentation.h"
#include "platform/services/services.h"
#include "scenes/level_loader.h"

namespace {

using namespace hop;

std::unique_ptr<Engine> crowd(benchmark::State& state) {
    auto engine = std::make_unique<Engine>();
    engine->services().log().setEcho(false);
    PresentationOptions options;
    options.headless = true;
    installPresentation(*engine, options);
    installAudio(*engine, true);
    if (!installObjectTypes(*engine).empty()) {
        state.SkipWithError("object types do not install");
        return nullptr;
    }
    const std::string map =
        (std::filesystem::path(HOPSTONE_SOURCE_DIR) / "bench" / "maps" / "enemy_crowd.tmj")
            .string();
    LevelLoadResult r = loadLevelFile(*engine, map, 7);
    if (!r.ok) {
        state.SkipWithError(r.error.c_str());
        return nullptr;
    }
    engine->runFrame(0.01f);
    // The hero floats untouchable in the middle, so that every enemy keeps acting and no
    // death stops the clock.
    GameObject* hero = engine->find("karakter");
    hero->getComponent<Rigidbody2D>()->setGravityScale(0);
    hero->getComponent<Rigidbody2D>()->setVelocity({0, 0});
    hero->getComponent<BoxCollider2D>()->setEnabled(false);
    // Long enough for every thrower's quiver to hold what it has in the air at once.
    for (int i = 0; i < 1500; ++i) engine->runFrame(0.01f);
    return engine;
}

void EnemyCrowdFrame(benchmark::State& state) {
    auto engine = crowd(state);
    if (!engine) return;
    const long long before = g_allocations.load();
    for (auto _ : state) engine->runFrame(0.01f);  // one physics step every second frame
    const long long allocations = g_allocations.load() - before;
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    // What was on the field at the end: enemies still there and missiles in the air.
    int enemies = 0, missiles = 0;
    for (const auto& root : engine->roots()) {
        if (root->getComponent<Enemy>() || root->getComponent<Yilan>()) ++enemies;
        if (auto* m = root->getComponent<Missile>(); m && m->inFlight()) ++missiles;
    }
    state.counters["enemies"] = enemies;
    state.counters["missiles_in_flight"] = missiles;
}
BENCHMARK(EnemyCrowdFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
