// Cost of one logic frame (behaviours plus physics) for scenes of growing size, and the
// heap allocations a steady-state frame makes (the goal is none).
#include <benchmark/benchmark.h>

#include "counting_allocator.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/services/services.h"

namespace {

using namespace hop;

/// What a typical game behaviour does at the least: look at where its object is.
struct ReadsTransform : Cloneable<ReadsTransform, Behaviour> {
    float seen = 0;
    void onFrame() override { seen += transform().position().x; }
    void onPhysicsStep() override { seen += transform().position().y; }
};

/// `objects` objects with a behaviour each; with bodies, one in ten is a dynamic box
/// resting on a shared floor (apart from each other, so every box has one contact).
void buildScene(Engine& engine, int objects, bool withBodies) {
    engine.buildScene([&](Engine& e) {
        int boxes = withBodies ? objects / 10 : 0;
        if (withBodies) {
            GameObject& floor = e.createObject("floor");
            floor.transform().setPosition({boxes * 1.0f, -0.5f, 0});
            floor.addComponent<BoxCollider2D>().setSize({boxes * 2.0f + 4, 1});
        }
        for (int i = 0; i < objects; ++i) {
            GameObject& o = e.createObject("object");
            o.addComponent<ReadsTransform>();
            if (i < boxes) {
                o.transform().setPosition({i * 2.0f + 1, 0.5f, 0});
                o.addComponent<Rigidbody2D>();
                o.addComponent<BoxCollider2D>();
            } else {
                o.transform().setPosition({static_cast<float>(i % 97), 5.0f + i / 97, 0});
            }
        }
    });
    for (int i = 0; i < 200; ++i) engine.runFrame(0.01f);  // settle: boxes come to rest
}

void runFrames(benchmark::State& state, bool withBodies) {
    const int objects = static_cast<int>(state.range(0));
    Engine engine;
    engine.services().log().setEcho(false);
    buildScene(engine, objects, withBodies);
    long long allocationsBefore = g_allocations.load();
    for (auto _ : state) engine.runFrame(0.01f);  // one physics step every second frame
    long long allocations = g_allocations.load() - allocationsBefore;
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    // Time per object per frame, shown in seconds with an SI prefix (n = nanoseconds).
    state.counters["per_object"] = benchmark::Counter(
        static_cast<double>(objects),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetLabel(withBodies ? "10% dynamic bodies on a floor" : "behaviours only");
}

void BM_FrameWithPhysics(benchmark::State& state) {
    runFrames(state, true);
}
void BM_FrameBehavioursOnly(benchmark::State& state) {
    runFrames(state, false);
}

BENCHMARK(BM_FrameWithPhysics)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameBehavioursOnly)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
