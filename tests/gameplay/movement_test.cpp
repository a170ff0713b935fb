// Running, turning and both jump modes, driven through the virtual input and the on-screen
// jump buttons as a player would.
#include <cmath>

#include "game/control/progress_keys.h"
#include "game/player/jump_button.h"
#include "level_fixture.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/animator.h"

namespace hop::testing {
namespace {

class MovementTest : public LevelFixture {
  protected:
    float vy() const { return heroBody().velocity().y; }
    Vec3 heroPosition() const { return hero->gameObject().transform().position(); }
};

// Ground probes sit 0.36 units left and right of the hero's centre.
constexpr float kProbeOffset = 0.36f;

TEST_F(MovementTest, PressModeGivesOnePushPerLandingHoweverLongTheButtonIsHeld) {
    store(keys::JumpMode, 1);
    startLevel();
    EXPECT_TRUE(shown("ustBtn"));
    EXPECT_FALSE(shown("ustBasBtn"));
    settle();
    ASSERT_TRUE(hero->yerde);

    setJump(true);
    step();
    EXPECT_FALSE(hero->yerde);
    EXPECT_EQ(plays("jump"), 1);
    step(2);
    EXPECT_GT(vy(), 15);  // 1000 N for one 0.02 s step on 1 kg: about +20 units/s

    step(250);  // still held: up, down, landed
    EXPECT_TRUE(hero->yerde);
    EXPECT_EQ(plays("jump"), 1);
    EXPECT_NEAR(heroPosition().y, 0.45f, 0.05f);

    setJump(false);
    step();
    setJump(true);
    step();
    EXPECT_EQ(plays("jump"), 2);
}

TEST_F(MovementTest, HoldModeRisesAtJumpForceForJumpTimeThenFalls) {
    store(keys::SoundOff, 1);  // the hold button's sound ignores the setting
    settings.jumpTime = 0.3f;
    settings.jumpForce = 8;
    startLevel();
    EXPECT_TRUE(shown("ustBasBtn"));
    EXPECT_FALSE(shown("ustBtn"));
    settle();

    ASSERT_TRUE(pointerDown("ustBasBtn"));
    EXPECT_EQ(plays("jump"), 1);
    EXPECT_FALSE(hero->yerde);
    int rising = 0;
    for (int i = 0; i < 60; ++i) {
        const float left = scaffold.jumpButton->timeLeft();
        step();
        if (scaffold.jumpButton->timeLeft() < left) {
            ++rising;
            EXPECT_EQ(vy(), 8) << "frame " << i;
        }
    }
    // 0.3 s of 0.01 s frames; float rounding of the countdown may give one frame more.
    EXPECT_GE(rising, 30);
    EXPECT_LE(rising, 31);
    EXPECT_TRUE(scaffold.jumpButton->jumping());  // until the finger lifts
    EXPECT_LT(vy(), 0);
}

TEST_F(MovementTest, LiftingTheFingerStopsTheRiseAtOnce) {
    settings.jumpTime = 0.3f;
    settings.jumpForce = 8;
    startLevel();
    settle();
    ASSERT_TRUE(pointerDown("ustBasBtn"));
    step(10);
    EXPECT_EQ(vy(), 8);
    ASSERT_TRUE(pointerUp("ustBasBtn"));
    EXPECT_FALSE(scaffold.jumpButton->jumping());
    step(2);
    EXPECT_LT(vy(), 8);
    const float later = vy();
    step(2);
    EXPECT_LT(vy(), later);
}

TEST_F(MovementTest, AHeadBumpEndsAHeldJumpInTheSameFrame) {
    settings.jumpTime = 1;
    settings.jumpForce = 8;
    extras = [](Engine& e) { buildGround(e, "Ceiling", -2, 2, 2.5f); };  // underside at 1.5
    startLevel();
    settle();
    ASSERT_TRUE(pointerDown("ustBasBtn"));
    ASSERT_LT(stepUntil([&] { return hero->yukariVurdu; }, 100), 100);
    EXPECT_FALSE(scaffold.jumpButton->jumping());
    EXPECT_LT(vy(), 8);  // no more lift in the frame of the bump
    step(4);
    EXPECT_LT(vy(), 8);
    EXPECT_LT(heroPosition().y, 1.1f);  // the head stopped under the ceiling
}

TEST_F(MovementTest, HoldButtonDoesNothingInTheAirOrWhenDead) {
    startLevel();  // the hero starts in the air, yerde false until it lands
    ASSERT_FALSE(hero->yerde);
    ASSERT_TRUE(pointerDown("ustBasBtn"));
    EXPECT_FALSE(scaffold.jumpButton->jumping());
    settle();
    ASSERT_TRUE(hero->yerde);
    hero->isDead = true;
    ASSERT_TRUE(pointerDown("ustBasBtn"));
    EXPECT_FALSE(scaffold.jumpButton->jumping());
    EXPECT_EQ(plays("jump"), 0);
}

TEST_F(MovementTest, WalkingOffALedgeClearsYerdeOnceBothProbesMiss) {
    store(keys::JumpMode, 1);
    floorRight = 2;
    startLevel();
    settle();
    ASSERT_TRUE(hero->yerde);
    setAxis(1);
    ASSERT_LT(stepUntil([&] { return !hero->yerde; }, 200), 200);
    const float leftProbe = heroPosition().x - kProbeOffset;
    EXPECT_GT(leftProbe, 2.0f);
    EXPECT_LT(leftProbe, 2.2f);  // cleared as soon as the second probe left the floor

    setJump(true);  // no jump in the air
    step();
    EXPECT_EQ(plays("jump"), 0);
    step(2);
    EXPECT_LE(vy(), 0);
}

TEST_F(MovementTest, StandingStillKeepsYerde) {
    startLevel();
    settle();
    ASSERT_TRUE(hero->yerde);
    step(100);
    EXPECT_TRUE(hero->yerde);
}

TEST_F(MovementTest, TurningFollowsTheSignOfTheInputAndNeverTheZero) {
    struct Case {
        const char* name;
        std::vector<float> inputs;
        bool facesRight;
    };
    const Case cases[] = {
        {"no input", {0}, true},
        {"right", {1}, true},
        {"left", {-1}, false},
        {"left then let go", {-1, 0}, false},
        {"left then right", {-1, 1}, true},
        {"half left", {-0.2f}, false},
        {"left, let go, left", {-1, 0, -1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startLevel();
        settle();
        for (float input : c.inputs) {
            setAxis(input);
            step(4);  // two physics steps
        }
        EXPECT_EQ(hero->facesRight(), c.facesRight);
        const float scaleX = hero->gameObject().transform().localScale().x;
        EXPECT_FLOAT_EQ(scaleX, c.facesRight ? 0.3f : -0.3f);
        setAxis(0);
    }
}

TEST_F(MovementTest, RunningSpeedIsTheInputTimesTheHerosSpeed) {
    startLevel();
    settle();
    // The body moves at the wanted speed (the hero's frictionless collider loses nothing to
    // the floor), and one second (fifty physics steps) covers exactly that: a hero a few
    // per cent too slow or too fast shows here, not only in replays.
    auto expectRunning = [this](float wanted) {
        EXPECT_FLOAT_EQ(hero->wantedVelocityX(), wanted);
        EXPECT_NEAR(heroBody().velocity().x, wanted, 0.01f);
        const float before = heroPosition().x;
        step(100);
        EXPECT_NEAR(heroPosition().x - before, wanted, 0.01f) << "runs the way the input points";
    };
    setAxis(-1);
    step(50);
    expectRunning(-5);
    hero->buyukYap();
    step(2);
    EXPECT_FLOAT_EQ(hero->gameObject().transform().localScale().x, -0.4f);  // facing kept
    step(10);
    expectRunning(-7);
}

TEST_F(MovementTest, RunningIntoAWallInTheAirSlidesDownItInsteadOfHangingOnIt) {
    heroStart = {0, 4, 0};
    extras = [](Engine& e) { buildGround(e, "wall", 0.6f, 1.6f, 8, 8); };
    startLevel();
    setAxis(1);
    step(10);  // pressed against the wall's side, 3.5 units above the floor
    ASSERT_NEAR(heroPosition().x, 0.15f, 0.02f);
    const float from = heroPosition().y;
    step(20);
    EXPECT_LT(vy(), -4) << "gravity, not the wall, decides the fall";
    EXPECT_LT(heroPosition().y, from - 0.5f);
    EXPECT_NEAR(heroPosition().x, 0.15f, 0.02f);
}

TEST_F(MovementTest, AnimatorFlagsUseStrictBoundsAndKeepTheirValuesInBetween) {
    startLevel();
    settle();
    setAxis(1);
    step();
    Animator& anim = heroAnimator();
    struct Row {
        float vy;
        bool running, jumping, falling;
    };
    // In order: each row starts from the flags the row before left.
    const Row rows[] = {
        {3, false, true, false},  {1, true, true, false},     {2.5f, false, true, false},
        {-3, false, false, true}, {-1, true, false, true},    {-2.5f, false, false, true},
        {0, true, false, false},  {2.4f, true, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.vy);
        heroBody().setVelocity({5, r.vy});
        hero->onFrame();
        EXPECT_EQ(anim.getBool("isRunning"), r.running);
        EXPECT_EQ(anim.getBool("isJumping"), r.jumping);
        EXPECT_EQ(anim.getBool("isFalling"), r.falling);
    }
}

}  // namespace
}  // namespace hop::testing

namespace hop::testing {
namespace {

TEST_F(MovementTest, InHoldModeTheJumpKeyHoldsTheHoldButtonAndGivesNoPressPush) {
    settings.jumpTime = 0.3f;
    settings.jumpForce = 8;
    startLevel();
    settle();
    setJump(true);
    step();
    EXPECT_TRUE(scaffold.jumpButton->jumping());
    EXPECT_EQ(plays("jump"), 1);
    step(3);
    EXPECT_EQ(heroBody().velocity().y, 8);  // no 1000 N push on top of the held rise
    setJump(false);
    step();
    EXPECT_FALSE(scaffold.jumpButton->jumping());
}

// On a phone the jump control is hidden with the play controls, so no jump can start on the
// pause or finish panel; the jump key and a controller's jump button obey the same rule.
TEST_F(MovementTest, NoJumpStartsWhileThePlayControlsAreHidden) {
    struct Case {
        const char* name;
        int jumpMode;  // 0 hold, 1 press
        bool finish;   // the finish panel, else the pause panel
    };
    for (const Case& c :
         {Case{"hold mode, paused", 0, false}, Case{"press mode, paused", 1, false},
          Case{"hold mode, finished", 0, true}, Case{"press mode, finished", 1, true}}) {
        SCOPED_TRACE(c.name);
        store(keys::JumpMode, c.jumpMode);
        settings.jumpTime = 0.3f;
        settings.jumpForce = 8;
        startLevel();
        settle();
        ASSERT_TRUE(hero->yerde);
        const int jumpsBefore = plays("jump");
        const float ground = heroPosition().y;
        if (c.finish)
            manager->BolumTamamlandi();
        else
            ASSERT_TRUE(click("PauseBtn"));
        step();
        ASSERT_FALSE(shown("Kontroller"));

        setJump(true);  // pressed on the panel and held on
        step(3);
        EXPECT_EQ(plays("jump"), jumpsBefore);
        EXPECT_TRUE(hero->yerde);
        EXPECT_FALSE(scaffold.jumpButton->jumping());
        if (c.finish) continue;

        ASSERT_TRUE(click("ResumeBtn"));
        step(30);
        EXPECT_NEAR(vy(), 0, 0.01f) << "nothing was left pending for the resume";
        EXPECT_NEAR(heroPosition().y, ground, 0.01f);
        EXPECT_EQ(plays("jump"), jumpsBefore);

        setJump(false);  // with the controls back, a new press jumps
        step();
        setJump(true);
        step(3);
        EXPECT_EQ(plays("jump"), jumpsBefore + 1);
        EXPECT_GT(vy(), 7);
        setJump(false);
        step();
    }
}

}  // namespace
}  // namespace hop::testing
