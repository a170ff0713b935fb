// Cost of drawing: one frame of the demo scene filled up to 300 visible sprites, and the
// drawing alone of level 1 at its start, by the software renderer into a 540 x 960 canvas
// (the headless screenshot path, and the worst case of a phone without a GPU). Reports
// microseconds per frame. And the start-up of the main menu: a new display, the scene built
// and its first frame drawn, its art read and its labels' fonts opened.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/render/fonts.h"
#include "platform/render/presentation.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/services/assets.h"
#include "platform/services/services.h"
#include "scenes/demo_scene.h"
#include "scenes/scene_registry.h"

namespace {

/// The demo scene, topped up with coins and stones over the view.
class DemoFrame {
  public:
    DemoFrame() {
        engine_.services().log().setEcho(false);
        hop::PresentationOptions options;
        options.headless = true;
        options.screenshotPath = "unused.png";  // asks for the offscreen canvas
        ok_ = hop::installPresentation(engine_, options);
        if (!ok_) return;
        hop::installAudio(engine_, true);
        engine_.buildScene(hop::buildDemoScene);
        render_ = engine_.system<hop::RenderSystem>();
        engine_.runFrame(0.01f);  // textures uploaded, labels rendered
    }

    /// Adds sprites in a loose, slightly rotated grid over the 9 x 16 units in view.
    void addSprites(int count) {
        const char* names[] = {"coin_0", "coin_3", "stone_0", "stone_2"};
        for (int i = 0; i < count; ++i) {
            hop::GameObject& o = engine_.createObject("filler");
            float x = -4.0f + static_cast<float>(i % 15) * 0.55f;
            float y = -7.0f + static_cast<float>(i / 15 % 20) * 0.7f;
            o.transform().setPosition({x, y, 0});
            o.transform().setEulerAngles({0, 0, static_cast<float>(i * 17 % 360)});
            auto& r = o.addComponent<hop::SpriteRenderer>(
                engine_.services().assets().sprites.get("objects", names[i % 4]));
            r.setSortingLayer("Objects");
            r.setSortingOrder(i % 5);
        }
        engine_.runFrame(0.01f);
    }
    bool ok() const { return ok_; }
    void frame() { engine_.runFrame(0.01f); }
    int drawn() const { return render_ ? render_->drawnSprites() : 0; }

  private:
    hop::Engine engine_;
    hop::RenderSystem* render_ = nullptr;
    bool ok_ = false;
};

void BM_DemoFrameSoftware(benchmark::State& state) {
    const int target = static_cast<int>(state.range(0));
    DemoFrame scene;
    if (!scene.ok()) {
        state.SkipWithError("cannot open the offscreen canvas");
        return;
    }
    scene.addSprites(std::max(0, target - scene.drawn()));
    for (auto _ : state) scene.frame();
    state.counters["sprites"] = scene.drawn();
    state.SetLabel("540x960 software renderer");
}
BENCHMARK(BM_DemoFrameSoftware)->Arg(0)->Arg(300)->Unit(benchmark::kMicrosecond)->UseRealTime();

/// Level 1 a second after it starts (terrain tiles, sky, hero, HUD): drawing only, without
/// the frame's logic and physics. Argument 1 filters scaled pictures as a window does.
void BM_LevelOneDrawSoftware(benchmark::State& state) {
    const bool smooth = state.range(0) != 0;
    hop::Engine engine;
    engine.services().log().setEcho(false);
    hop::PresentationOptions options;
    options.headless = true;
    options.screenshotPath = "unused.png";
    if (!hop::installPresentation(engine, options)) {
        state.SkipWithError("cannot open the offscreen canvas");
        return;
    }
    hop::installAudio(engine, true);
    engine.services().display().setSmoothScaling(smooth);
    hop::registerScenes(engine);
    engine.loadSceneNow(1);
    for (int i = 0; i < 100; ++i) engine.runFrame(0.01f);
    auto* render = engine.system<hop::RenderSystem>();
    if (!render || render->drawnSprites() == 0) {
        state.SkipWithError("level 1 draws nothing");
        return;
    }
    for (auto _ : state) render->render();
    state.counters["sprites"] = render->drawnSprites();
    state.SetLabel(smooth ? "540x960 software renderer, filtered"
                          : "540x960 software renderer, nearest");
}
BENCHMARK(BM_LevelOneDrawSoftware)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

/// Everything from a new engine to the main menu's first drawn frame, as a start-up does.
void BM_MainMenuFirstFrame(benchmark::State& state) {
    size_t fontsOpened = 0;
    for (auto _ : state) {
        auto engine = std::make_unique<hop::Engine>();
        engine->services().log().setEcho(false);
        hop::PresentationOptions options;
        options.headless = true;
        options.screenshotPath = "unused.png";
        if (!hop::installPresentation(*engine, options)) {
            state.SkipWithError("cannot open the offscreen canvas");
            return;
        }
        hop::installAudio(*engine, true);
        hop::registerScenes(*engine);
        engine->loadSceneNow(0);
        engine->runFrame(0.01f);
        fontsOpened = engine->services().display().fonts().opened();
        state.PauseTiming();  // the teardown is no part of a start-up
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["fonts_opened"] = static_cast<double>(fontsOpened);
}
BENCHMARK(BM_MainMenuFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
