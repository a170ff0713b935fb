// The demo scene builds from the shipped art and its buttons do what their captions say.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/render/particles.h"
#include "platform/render/sprite_renderer.h"
#include "presentation/presentation_fixture.h"
#include "scenes/demo_scene.h"

namespace hop::testing {
namespace {

// Every test starts from a demo scene that is already built and one frame old. From there the
// tests find objects by name, click buttons through the UI, and read the result from components,
// the engine clock or the camera. A click acts at once, without a step in between, but a change of
// screen size needs one step before the camera shows it.
class DemoSceneTest : public PresentationTest {
  protected:
    void SetUp() override {
        PresentationTest::SetUp();
        build(buildDemoScene);
        step();
    }
    Animator& hero(const char* name) { return *engine.find(name)->getComponent<Animator>(); }
};

TEST_F(DemoSceneTest, EveryHeroPlaysItsOwnControllerFromTheShippedArt) {
    for (const char* name : {"hero1", "hero2", "hero3"}) {
        Animator& a = hero(name);
        ASSERT_NE(a.controller(), nullptr) << name;
        EXPECT_EQ(a.controller()->name(), name);
        EXPECT_TRUE(a.gameObject().getComponent<SpriteRenderer>()->sprite().valid()) << name;
    }
    EXPECT_EQ(logged("found 0 of"), 0) << ::testing::PrintToString(log().lines());
    std::set<std::string> seen;
    // States gather in a set, so order and repeats don't matter, but the match is exact: a state
    // outside the list fails the test just as a missing one does.
    for (int i = 0; i < 1200; ++i) {
        step();
        seen.insert(hero("hero1").currentState());
    }
    EXPECT_EQ(seen, (std::set<std::string>{"idle", "run", "jump", "fall", "hurt", "dead", "revive",
                                           "throw"}));
}

TEST_F(DemoSceneTest, ButtonsSparklePauseAndSwapLooks) {
    auto* sparkles = engine.find("Sparkles")->getComponent<ParticleSystem>();
    EXPECT_FALSE(sparkles->isPlaying());
    ASSERT_TRUE(ui->clickByName("SparkleButton"));
    EXPECT_TRUE(sparkles->isPlaying());

    // Read before the click, since the swap is a rotation: hero1 takes hero2's controller and
    // hero3 takes hero1's.
    auto first = hero("hero1").controller();
    auto second = hero("hero2").controller();
    ASSERT_TRUE(ui->clickByName("SwapButton"));
    EXPECT_EQ(hero("hero1").controller(), second);
    EXPECT_EQ(hero("hero3").controller(), first);

    ASSERT_TRUE(ui->clickByName("PauseButton"));
    step();
    EXPECT_EQ(engine.time().timeScale(), 0);
    ASSERT_TRUE(ui->clickByName("PauseButton")) << "clicks still work while paused";
    EXPECT_EQ(engine.time().timeScale(), 1);
}

TEST_F(DemoSceneTest, TheCameraKeepsThePicture9By16OnAWideScreen) {
    display().setVirtualScreenSize(1920, 1080);
    step();
    Rect r = render->mainCamera()->rect();
    // At 1080 high, 9:16 is 607.5 wide, and 607.5 / 1920 = 0.3164.
    EXPECT_NEAR(r.w, 0.3164f, 1e-3);
    EXPECT_NEAR(r.x, (1 - r.w) / 2, 1e-3);
    EXPECT_FLOAT_EQ(r.h, 1);
}

}  // namespace
}  // namespace hop::testing
