// The snail and its shell: the stomp that curls it up, the kick from either side, the moving
// shell that sweeps enemies and turns at walls, the stomp that stops it, the patrol, and its
// deaths.
#include <cmath>
#include <string>
#include <string_view>

#include "enemy_fixture.h"
#include "game/enemies/snail.h"
#include "game/enemies/walkers.h"
#include "game/physics_layers.h"
#include "game/tags.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/animator.h"

namespace hop::testing {
namespace {

// Puts one snail into a test level and tells it contacts by hand, so that each normal and hero
// position is exact. A stomp makes it a resting shell after a tenth of a second, a side kick makes
// that a moving shell after another tenth, and a further stomp rests it again. Tag, speed and
// heading are read between these moments, so the waits are chosen to fall just before or just
// after each change. The hero's position matters beside the normal, both for the kick's direction
// and for whether the snail moves at all.
class SnailTest : public EnemyFixture {
  protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        // A wide floor keeps ledges out of the way; a test that needs one moves an edge before
        // starting the level.
        floorLeft = -30;
        floorRight = 40;
    }
    // The snail is built by extras while startLevel runs, and only then does made point at it.
    // Each call starts a new level, so a reference from an earlier call must not be used again.
    Salyangoz& startWith(Vec3 at, float speed = 1, bool patrol = true) {
        Salyangoz* made = nullptr;
        extras = [&, at, speed, patrol](Engine& e) {
            made = &place<Salyangoz>(e, "snail", at);
            made->speed = speed;
            made->devriye = patrol;
        };
        startLevel();
        // Turns false once the object is removed, which lets a test ask about the snail after it
        // is gone.
        snailObject.reset(&made->gameObject());
        step(20);
        return *made;
    }
    GameObject& heroObject() const { return hero->gameObject(); }
    float x(const Salyangoz& s) const { return s.transform().position().x; }
    // Rounded, because a float quotient can fall just short of a whole number and a plain cast
    // would lose a frame.
    void stepSeconds(float s) { step(static_cast<int>(std::lround(s / 0.01f))); }
    /// Stomps `s` and waits until it is a resting shell.
    void curl(Salyangoz& s) {
        // A normal y of -1 is beyond the -0.9 limit, so this counts as a stomp; the 0.12 second
        // wait outlasts the tenth of a second it takes to become a shell.
        s.onContactBegin(contactWith(heroObject(), {0, -1}));
        stepSeconds(0.12f);
    }
    Ref<GameObject> snailObject;
};

TEST_F(SnailTest, AStompCurlsItIntoAHarmlessShellAfterATenthOfASecond) {
    Salyangoz& s = startWith({6, 0.05f, 0});
    s.onContactBegin(contactWith(heroObject(), {0, -0.95f}));
    // The speed drops at the contact itself; only the tag waits.
    EXPECT_FLOAT_EQ(s.speed, Salyangoz::kStompedSpeed);
    EXPECT_TRUE(s.gameObject().getComponent<Animator>()->triggerSet("isTop"));
    EXPECT_EQ(soundsOf(s.gameObject()), 1);
    // For a tenth of a second it still hurts from the side.
    step(5);
    EXPECT_EQ(s.gameObject().tag(), tags::Enemy);
    // 0.05 + 0.07 = 0.12 seconds since the stomp, just past the change.
    stepSeconds(0.07f);
    EXPECT_EQ(s.gameObject().tag(), tags::RestingShell);
    EXPECT_TRUE(s.TopOldu);
    EXPECT_FALSE(s.devriye);
}

TEST_F(SnailTest, NoStompAtExactlyTheThreshold) {
    Salyangoz& s = startWith({6, 0.05f, 0});
    // The comparison is strict: -0.9 leaves the snail walking at speed 1, where -0.95 curls it up.
    s.onContactBegin(contactWith(heroObject(), {0, -0.9f}));
    stepSeconds(0.2f);
    EXPECT_EQ(s.gameObject().tag(), tags::Enemy);
    EXPECT_FLOAT_EQ(s.speed, 1);
}

TEST_F(SnailTest, AKickSendsTheShellAwayFromTheHeroAndMakesItDeadlyATenthLater) {
    struct Case {
        const char* name;
        float heroX;  // the shell rests at x = 6
        float nx;
        bool right;
    };
    const Case cases[] = {{"from the left", 5, 1, true}, {"from the right", 7, -1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Salyangoz& s = startWith({6, 0.05f, 0}, 1, false);
        curl(s);
        // The hero stands on the side the normal tells of: at 5, left of the shell at 6, the kick
        // sends it right.
        heroObject().transform().setPosition({c.heroX, 0.05f, 0});
        s.onContactBegin(contactWith(heroObject(), {c.nx, 0}));
        EXPECT_FLOAT_EQ(s.speed, Salyangoz::kKickSpeed);
        EXPECT_EQ(s.headsRight(), c.right);
        // The collider blinks off so the kicking contact ends; the kicker is not hurt.
        EXPECT_EQ(enabledBoxes(s.gameObject()), 0);
        EXPECT_EQ(s.gameObject().tag(), tags::RestingShell);
        step(2);
        // The collider is back two steps later, well before the shell turns deadly.
        EXPECT_EQ(enabledBoxes(s.gameObject()), 1);
        stepSeconds(0.1f);
        EXPECT_EQ(s.gameObject().tag(), tags::MovingShell);
        EXPECT_EQ(s.gameObject().layer(), layers::Shell);
        const float before = x(s);
        stepSeconds(0.25f);
        // Two units in a quarter of a second is the kick speed of 8 per second; the tolerance
        // allows for a frame or so.
        EXPECT_NEAR(x(s) - before, c.right ? 2 : -2, 0.15f);
        // The snail is drawn facing left, so it is mirrored exactly when it heads right.
        EXPECT_EQ(s.transform().worldMirrored(), c.right);

        // Stomped, it stops and rests again, still on the shell layer.
        s.onContactBegin(contactWith(heroObject(), {0, -1}));
        EXPECT_FLOAT_EQ(s.speed, Salyangoz::kStompedSpeed);
        // At rest it heads neither way, so the next kick is free to choose a side.
        EXPECT_FALSE(s.headsRight());
        EXPECT_FALSE(s.headsLeft());
        stepSeconds(0.12f);
        EXPECT_EQ(s.gameObject().tag(), tags::RestingShell);
        EXPECT_EQ(s.gameObject().layer(), layers::Shell);
    }
}

TEST_F(SnailTest, TouchesThatDoNotKick) {
    struct Case {
        const char* name;
        float heroDx;  // from the shell
        Vec2 normal;
        int sounds;  // kick sounds
    };
    const Case cases[] = {
        {"landing squarely on top", 0.5f, {0, -1}, 0},
        {"from the side within 0.3", 0.29f, {-1, 0}, 1},
        {"from the side at the same x", 0, {1, 0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Salyangoz& s = startWith({6, 0.05f, 0}, 1, false);
        curl(s);
        // Curling it has already made one sound, so only the difference is compared.
        const int before = soundsOf(s.gameObject());
        // Up in the air, so that only the contact told here reaches the shell.
        heroObject().transform().setPosition({x(s) + c.heroDx, 8, 0});
        s.onContactBegin(contactWith(heroObject(), c.normal));
        EXPECT_LT(s.speed, 0.01f);
        // A running routine of this name would mean a kick had begun; with none, the shell keeps
        // its resting tag.
        EXPECT_EQ(s.runningRoutines("TagDegistir"), 0);
        // The landing from above is itself a stomp and sounds once, so the first case expects 0 +
        // 1 and the side touches 1 + 0.
        const int stompSound = c.normal.y < -0.9f ? 1 : 0;
        EXPECT_EQ(soundsOf(s.gameObject()) - before, c.sounds + stompSound);
    }
}

TEST_F(SnailTest, AMovingShellSweepsEnemiesAndTurnsAtWallsButNotAtThem) {
    // A spider in the shell's path and a wall behind it: the shell kills the spider without
    // turning, then bounces off the wall.
    Walker* spider = nullptr;
    Salyangoz* shell = nullptr;
    extras = [&](Engine& e) {
        shell = &place<Salyangoz>(e, "snail", {4, 0.05f, 0});
        shell->devriye = false;
        spider = &place<Dusman>(e, "spider", {8, 0.05f, 0});
        // Standing still at 8, it is between the shell at 4 and the wall at 11.
        spider->speed = 0;
        buildGround(e, "Wall", 11, 12, 3, 3);
    };
    startLevel();
    Ref<GameObject> spiderObject(&spider->gameObject());
    step(20);
    curl(*shell);
    heroObject().transform().setPosition({3, 0.05f, 0});
    shell->onContactBegin(contactWith(heroObject(), {1, 0}));
    ASSERT_TRUE(shell->headsRight());
    // The 4 units to the spider take about half a second at the kick speed, so 100 steps leave
    // room to spare.
    stepUntil([&] { return spider->dead(); }, 100);
    EXPECT_TRUE(spider->dead());
    EXPECT_TRUE(shell->headsRight());
    stepUntil([&] { return shell->headsLeft(); }, 100);
    EXPECT_TRUE(shell->headsLeft());
    EXPECT_LT(shell->transform().position().x, 11);
    // A knocked-out spider is removed half a second after the hit; the wait covers that even if
    // the wall was reached at once.
    stepSeconds(0.6f);
    EXPECT_FALSE(spiderObject);
}

TEST_F(SnailTest, AShellFarFromTheHeroFreezesAndGoesOnWhenTheHeroComesBack) {
    Salyangoz& s = startWith({6, 0.05f, 0}, 1, false);
    curl(s);
    heroObject().transform().setPosition({5, 0.05f, 0});
    s.onContactBegin(contactWith(heroObject(), {1, 0}));
    // From 6 to -14.5 is 20.5 units, just beyond the 20 within which the shell moves.
    heroObject().transform().setPosition({-14.5f, 0.05f, 0});
    stepSeconds(0.5f);
    const float stopped = x(s);
    EXPECT_GE(stopped - (-14.5f), 20);
    stepSeconds(0.5f);
    EXPECT_FLOAT_EQ(x(s), stopped);
    // Freezing stops only the movement: the change to a moving shell still ran its course while
    // the hero was away.
    EXPECT_EQ(s.gameObject().tag(), tags::MovingShell);
    heroObject().transform().setPosition({0, 0.05f, 0});
    step(10);
    EXPECT_GT(x(s), stopped);
}

TEST_F(SnailTest, APatrollingSnailTurnsAtTheLedge) {
    // The floor starts at x = 4; the snail walks left (its placed facing) to the ledge.
    floorLeft = 4;
    // About 1.5 units to the ledge at speed 1 take some 150 steps, well inside the limit of 400.
    Salyangoz& s = startWith({5.5f, 0.05f, 0}, 1, true);
    EXPECT_FALSE(s.headsRight());
    stepUntil([&] { return s.headsRight(); }, 400);
    EXPECT_TRUE(s.headsRight());
    // The heading changes first and the picture may follow a step later.
    step();
    EXPECT_TRUE(s.transform().worldMirrored());
    stepSeconds(1);
    EXPECT_GT(x(s), 4.8f);
    EXPECT_FLOAT_EQ(s.speed, 1);
}

TEST_F(SnailTest, APatrollingSnailThatLosesTheGroundCreepsForTheRestOfTheLevel) {
    // Placed 2 units up, it is still falling after the helper's 20 steps and has already dropped
    // to the creeping speed.
    Salyangoz& s = startWith({6, 2, 0}, 1, true);
    EXPECT_FLOAT_EQ(s.speed, Salyangoz::kAirCreep);
    stepSeconds(1);
    EXPECT_LT(s.transform().position().y, 0.1f);
    // It has landed by now, yet the speed is not restored, unlike that of the snail turning at a
    // ledge, which keeps its 1.
    EXPECT_FLOAT_EQ(s.speed, Salyangoz::kAirCreep);
}

TEST_F(SnailTest, ItDiesByStoneShellOrBlockAndGoesAtOnceInAPit) {
    struct Case {
        const char* tag;
        bool colliderOff;
        float removedAfter;
    };
    const Case cases[] = {{tags::Stone.data(), true, 0.5f},
                          {tags::MovingShell.data(), true, 0.5f},
                          {tags::Pit.data(), false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        Salyangoz& s = startWith({6, 0.05f, 0});
        s.onContactBegin(contactWith(toucher(c.tag), {1, 0}));
        // Zero stands for removal by the very next step, so nothing of the snail may be read after
        // it.
        if (c.removedAfter == 0) {
            step();
            EXPECT_FALSE(snailObject);
            continue;
        }
        EXPECT_EQ(enabledBoxes(s.gameObject()) == 0, c.colliderOff);
        step(2);
        // The push upwards needs a step or two to show in the body's velocity.
        EXPECT_GT(s.gameObject().getComponent<Rigidbody2D>()->velocity().y, 1);
        // 0.02 + 0.44 = 0.46 seconds after the hit the object must still exist, and at 0.56 it
        // must be gone, which brackets the removal at 0.5.
        stepSeconds(c.removedAfter - 0.06f);
        EXPECT_TRUE(snailObject);
        stepSeconds(0.1f);
        EXPECT_FALSE(snailObject);
    }
}

}  // namespace
}  // namespace hop::testing
