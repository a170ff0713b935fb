// Cost of a level in the headless build: one logic frame of level 3 while the hero runs,
// and the time to load the level's scene from its map.
#include <benchmark/benchmark.h>

#include <memory>

#include "headless_engine.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/input/input_system.h"
#include "platform/render/presentation.h"
#include "platform/services/services.h"
#include "scenes/scene_registry.h"

namespace {

std::unique_ptr<hop::Engine> makeHeadlessEngine() {
    auto engine = hop::bench::makeHeadlessEngine();
    hop::registerScenes(*engine);
    return engine;
}

void LevelThreeFrame(benchmark::State& state) {
    auto engine = makeHeadlessEngine();
    engine->loadSceneNow(3);
    // The hero stands at the start: running blindly would end in a pit, and a dead hero's
    // revive panel stops time (and with it every physics step).
    for (int i = 0; i < 100; ++i) engine->runFrame(0.01f);  // settle: starts, first contacts
    if (engine->time().timeScale() != 1.0f || !engine->find("karakter")) {
        state.SkipWithError("level 3 is not running");
        return;
    }
    for (auto _ : state) engine->runFrame(0.01f);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(LevelThreeFrame)->Unit(benchmark::kMicrosecond);

void LevelThreeLoad(benchmark::State& state) {
    auto engine = makeHeadlessEngine();
    engine->loadSceneNow(3);  // the first load also reads atlases, fonts and clips
    for (auto _ : state) engine->loadSceneNow(3);
}
BENCHMARK(LevelThreeLoad)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
