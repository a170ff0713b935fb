// Two games in one process. Each engine reaches its own services, so the store, the assets,
// the screen, the log, the clock, the routines and the scene of one never show in the other.
#include <gtest/gtest.h>

#include "game/control/level_manager.h"
#include "game/control/progress_keys.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/input/input_system.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/render/presentation.h"
#include "platform/render/sprite_renderer.h"
#include "platform/services/assets.h"
#include "platform/services/services.h"
#include "platform/store/progress_store.h"
#include "scenes/scene_registry.h"

namespace hop {
namespace {

/// Rings once, a quarter of a second of its engine's game time after it starts.
struct Alarm : Cloneable<Alarm, Behaviour> {
    bool rang = false;
    void onStart() override { startRoutine("Ring", ring()); }
    Routine ring() {
        co_await WaitSeconds(0.25f);
        rang = true;
        logLine("alarm rang");
    }
};

/// One headless game: its own services, its own engine.
struct Game {
    Services services;
    Engine engine{services};
    Alarm* alarm = nullptr;

    Game() {
        services.log().setEcho(false);
        PresentationOptions options;
        options.headless = true;
        EXPECT_TRUE(installPresentation(engine, options)) << presentationError(engine);
        installInput(engine, true);
        installAudio(engine, true);
        registerScenes(engine);
    }
    void start(int level) {
        engine.loadSceneNow(level);
        ASSERT_NE(engine.find("karakter"), nullptr) << "level " << level << " did not load";
        engine.buildScene(
            [this](Engine& e) { alarm = &e.createObject("alarm").addComponent<Alarm>(); });
    }
    OyunYoneticisi& manager() const {
        return *engine.find("Canvas")->getComponent<OyunYoneticisi>();
    }
    int stored(std::string_view key) const { return services.store().getInt(key); }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) engine.runFrame(0.01f);
    }
};

class SideBySide : public ::testing::Test {};

TEST_F(SideBySide, TwoLevelsRunWithTheirOwnStoresScreensClocksAndRoutines) {
    Game first, second;
    second.services.display().setVirtualScreenSize(1920, 1080);  // a landscape screen
    first.services.store().setInt(keys::Coins, 5);
    second.services.store().setInt(keys::Coins, 40);
    first.start(1);
    second.start(2);
    for (int i = 0; i < 10; ++i) {  // interleaved, as two games in one loop would run
        first.run(1);
        second.run(1);
    }

    // Each level manager read its own store and unlocked its own level in it.
    EXPECT_EQ(first.manager().Coins, 5);
    EXPECT_EQ(second.manager().Coins, 40);
    EXPECT_EQ(first.stored(keys::HighestLevel), 1);
    EXPECT_EQ(second.stored(keys::HighestLevel), 2);
    EXPECT_EQ(first.engine.sceneIndex(), 1);
    EXPECT_EQ(second.engine.sceneIndex(), 2);
    EXPECT_NE(first.engine.find("karakter"), second.engine.find("karakter"));

    // Each camera fits its own game's screen: the portrait one fills it, the landscape one
    // keeps the 9:16 picture between bars.
    auto cameraRect = [](const Game& g) { return Camera::main(g.engine)->rect(); };
    EXPECT_FLOAT_EQ(cameraRect(first).w, 1);
    EXPECT_LT(cameraRect(second).w, 0.5f);

    // Each game read the hero's art into its own textures.
    auto heroTexture = [](const Game& g) {
        return g.engine.find("karakter")->getComponent<SpriteRenderer>()->sprite().texture;
    };
    ASSERT_NE(heroTexture(first), nullptr);
    ASSERT_NE(heroTexture(second), nullptr);
    EXPECT_EQ(heroTexture(first)->path(), heroTexture(second)->path());
    EXPECT_NE(heroTexture(first), heroTexture(second));
    EXPECT_EQ(first.services.assets().textures.load(heroTexture(first)->path()),
              heroTexture(first));

    // A coin in one game is written to that game's store only.
    first.manager().AddCoin();
    EXPECT_EQ(first.stored(keys::Coins), 6);
    EXPECT_EQ(second.stored(keys::Coins), 40);
    EXPECT_EQ(second.manager().Coins, 40);

    // A routine waits on the clock of the engine that runs it: frames of one engine do not
    // bring the other's wait closer.
    first.run(20);
    EXPECT_TRUE(first.alarm->rang);
    EXPECT_FALSE(second.alarm->rang);
    // ... and writes to its own game's log.
    EXPECT_EQ(first.services.log().count("alarm rang"), 1);
    EXPECT_EQ(second.services.log().count("alarm rang"), 0);
    EXPECT_EQ(first.engine.time().frameCount(), second.engine.time().frameCount() + 20);
    second.run(20);
    EXPECT_TRUE(second.alarm->rang);
}

TEST_F(SideBySide, AnEngineWithoutGivenServicesHasItsOwn) {
    Engine a, b;
    EXPECT_NE(&a.services(), &b.services());
    a.services().store().setInt(keys::Stones, 3);
    EXPECT_EQ(a.services().store().getInt(keys::Stones), 3);
    EXPECT_FALSE(b.services().store().hasKey(keys::Stones));
}

}  // namespace
}  // namespace hop
