// The camera follows the hero forward only, stops at the level's end marker, goes home when
// the hero runs back past the start, and fits the 9:16 picture into any screen.
#include "platform/render/camera.h"
#include "game/player/camera_fit.h"
#include "game/player/camera_follow.h"
#include "level_fixture.h"
#include "platform/render/display.h"
#include "platform/services/services.h"

namespace hop::testing {
namespace {

class CameraTest : public LevelFixture {
  protected:
    void SetUp() override {
        LevelFixture::SetUp();
        settings.cameraY = 1.5f;
        floorLeft = -200;
        floorRight = 400;
    }
    /// Puts the hero at x and runs a frame; returns the camera's position after it.
    Vec3 heroAt(float x) {
        hero->gameObject().transform().setPosition({x, 0.5f, 0});
        step();
        return scaffold.camera->transform().position();
    }
};

TEST_F(CameraTest, FollowsForwardOnlyAndGoesHomeOnlyAfterThePassMark) {
    startLevel();
    struct Row {
        float heroX;
        float cameraX, cameraY;
    };
    // In order; each row continues from the one before.
    const Row rows[] = {
        {3, 3, 1.5f},                    // forward
        {2, 3, 1.5f},                    // back: the camera stays
        {-6, 3, 1.5f},                   // far back, but x = 4 was never passed
        {4, 4, 1.5f},                    // 4 itself is not past 4
        {-6, 4, 1.5f},  {10, 10, 1.5f},  // past 4
        {-4, 10, 1.5f},                  // -4 is not behind -5
        {-6, 0, 0},                      // home: (0, 0, -10), y included
        {-8, 0, 0},                      // once
        {2, 2, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.heroX);
        const Vec3 c = heroAt(r.heroX);
        EXPECT_FLOAT_EQ(c.x, r.cameraX);
        EXPECT_FLOAT_EQ(c.y, r.cameraY);
        EXPECT_FLOAT_EQ(c.z, -10);
    }
}

TEST_F(CameraTest, StopsFollowingOnceItHasReachedTheEndMarker) {
    bitisX = 100;
    startLevel();
    EXPECT_FLOAT_EQ(heroAt(99).x, 99);
    EXPECT_FLOAT_EQ(heroAt(103).x, 103);  // one step past the marker at most
    EXPECT_FLOAT_EQ(heroAt(150).x, 103);
    EXPECT_FLOAT_EQ(heroAt(-6).x, 0);  // the reset still works
    EXPECT_FLOAT_EQ(heroAt(150).x, 150);
}

TEST_F(CameraTest, KameraTasiMovesOnlyTheX) {
    startLevel();
    heroAt(12);
    scaffold.follow->kameraTasi(5);
    const Vec3 c = scaffold.camera->transform().position();
    EXPECT_FLOAT_EQ(c.x, 5);
    EXPECT_FLOAT_EQ(c.y, 1.5f);
    EXPECT_FLOAT_EQ(c.z, -10);
}

TEST_F(CameraTest, AsksForOneHundredFramesASecond) {
    startLevel();
    EXPECT_EQ(engine.time().targetFrameRate(), 100);
}

class CameraFitTest : public LevelFixture {
  protected:
    void TearDown() override {
        engine.services().display().setVirtualScreenSize(540, 960);
        LevelFixture::TearDown();
    }
};

TEST_F(CameraFitTest, BarsGoOnTheSidesThatAreTooLong) {
    struct Case {
        int w, h;
        Rect viewport;
    };
    const Case cases[] = {
        {1080, 1920, {0, 0, 1, 1}},
        {540, 960, {0, 0, 1, 1}},
        {1080, 2340, {0, (1 - 0.82051f) / 2, 1, 0.82051f}},
        {1920, 1080, {(1 - 0.31641f) / 2, 0, 0.31641f, 1}},
        {1080, 1080, {0.21875f, 0, 0.5625f, 1}},
    };
    startLevel();
    Camera& camera = *scaffold.camera->getComponent<Camera>();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        engine.services().display().setVirtualScreenSize(c.w, c.h);
        step();
        const Rect r = camera.rect();
        EXPECT_NEAR(r.x, c.viewport.x, 1e-4);
        EXPECT_NEAR(r.y, c.viewport.y, 1e-4);
        EXPECT_NEAR(r.w, c.viewport.w, 1e-4);
        EXPECT_NEAR(r.h, c.viewport.h, 1e-4);
        EXPECT_EQ(scaffold.fit->fittedWidth(), c.w);
        EXPECT_EQ(scaffold.fit->fittedHeight(), c.h);
    }
}

TEST_F(CameraFitTest, AnUnchangedScreenIsNotFittedAgain) {
    engine.services().display().setVirtualScreenSize(1920, 1080);
    startLevel();
    Camera& camera = *scaffold.camera->getComponent<Camera>();
    camera.setRect({0.1f, 0.2f, 0.3f, 0.4f});  // someone else's viewport
    step(3);
    EXPECT_EQ(camera.rect(), (Rect{0.1f, 0.2f, 0.3f, 0.4f}));
}

}  // namespace
}  // namespace hop::testing
