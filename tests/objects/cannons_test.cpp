// Cannons and their bullets on the gallery map tests/maps/objects_cannons.tmj: the range
// and the 4 s between shots, the side the bullet flies to and faces, the bullet's ends
// (stomped, shot down, met from the side or from above, the camera's object, its 10 s),
// and bullets fired again from the cannon's store instead of made anew.
#include <gtest/gtest.h>

#include "game/objects/cannon.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "support/gallery_fixture.h"

namespace hop::testing {
namespace {

class Cannons : public GalleryFixture {
  protected:
    void SetUp() override {
        GalleryFixture::SetUp();
        loadFirstFrame("objects_cannons.tmj");
    }
    /// The bullets now in the scene, shown or kept hidden for the next shot.
    std::vector<Bullet*> bullets() const { return all<Bullet>(); }
    static bool flying(const Bullet* b) { return b->gameObject().activeSelf(); }
    static Rigidbody2D& body(Bullet* b) { return *b->gameObject().getComponent<Rigidbody2D>(); }
};

TEST_F(Cannons, ACannonFiresOnTheFirstFrameInRangeThenEveryFourSeconds) {
    Cannon& nearCannon = behaviourOf<Cannon>("CannonNear");
    Cannon& farCannon = behaviourOf<Cannon>("CannonFar");
    EXPECT_FALSE(nearCannon.mayFire()) << "the hero is 4.5 units away: fired at once";
    EXPECT_TRUE(farCannon.mayFire()) << "31.5 units away";
    std::vector<int> shots{0};
    bool could = false;
    for (int f = 1; f <= 1250; ++f) {
        step();
        if (could && !nearCannon.mayFire()) shots.push_back(f);
        could = nearCannon.mayFire();
    }
    ASSERT_EQ(shots.size(), 4u);
    for (size_t i = 1; i < shots.size(); ++i)
        EXPECT_EQ(shots[i] - shots[i - 1], 401) << "4 s, then the frame that sees it ready";
    EXPECT_TRUE(farCannon.mayFire());
}

TEST_F(Cannons, ABulletFliesLevelTowardsTheHeroFacingItsWay) {
    step();  // the bullet's start
    auto shot = bullets();
    ASSERT_EQ(shot.size(), 1u);
    Bullet* b = shot[0];
    EXPECT_FLOAT_EQ(body(b).velocity().x, -5) << "the hero is to the left";
    EXPECT_FLOAT_EQ(body(b).velocity().y, 0);
    EXPECT_FLOAT_EQ(body(b).gravityScale(), 0);
    EXPECT_GT(b->transform().localScale().x, 0) << "keeps the template's left-facing look";
    // Muzzle: the cannon's position plus its offset (-1.6, 0.95).
    const Vec3 cannon = object("CannonNear").transform().position();
    step(20);
    EXPECT_NEAR(b->transform().position().y, cannon.y + 0.95f, 1e-3f);
}

TEST_F(Cannons, TheRangeEndsAtTwentyUnitsAndAMirroredCannonFiresAwayFromTheHero) {
    object("CannonNear").setActive(false);
    Cannon& cannon = behaviourOf<Cannon>("CannonFar");  // at x 32
    struct Case {
        float heroX;
        bool fires;
    } cases[] = {{12, false}, {12.1f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heroX);
        putHero({c.heroX, -3, 0});
        step();
        EXPECT_EQ(!cannon.mayFire(), c.fires);
    }

    // Mirrored: the bullet goes off from the mirrored muzzle, right, away from the hero on
    // its left, and turns to face right.
    loadFirstFrame("objects_cannons.tmj");
    object("CannonNear").setActive(false);
    GameObject& far = object("CannonFar");
    far.transform().setLocalScale({-1, 1, 1});
    putHero({20, -3, 0});
    step(2);
    std::vector<Bullet*> shot;
    for (Bullet* b : bullets())
        if (b->transform().position().x > 30) shot.push_back(b);  // not the near cannon's
    ASSERT_EQ(shot.size(), 1u);
    EXPECT_FLOAT_EQ(body(shot[0]).velocity().x, 4);
    EXPECT_LT(shot[0]->transform().localScale().x, 0);
    EXPECT_NEAR(shot[0]->transform().position().y, -3 + 0.95f, 1e-3f) << "still above the carriage";
    EXPECT_GT(shot[0]->transform().position().x, 32 + 1.6f - 0.05f);
}

TEST_F(Cannons, WhatABulletMeetsDecidesHowItEnds) {
    struct Case {
        const char* what;
        const char* tag;  // of the other object
        Vec2 normal;      // as the bullet sees it
        bool goneThisFrame, dying, sounds;
        float goneAfter;  // seconds, when not gone at once; 0 never within 2 s
    } cases[] = {
        {"the hero lands squarely", "karakter", {0, -1}, false, true, true, 0.2f},
        {"a landing with a sideways touch: gone at once, its death with it",
         "karakter",
         {0.2f, -0.98f},
         true,
         true,
         true,
         0},
        {"the hero from the side", "karakter", {1, 0}, true, false, false, 0},
        {"dropped onto the hero", "karakter", {0, 0.95f}, true, false, false, 0},
        {"a stone", "ates", {1, 0}, false, true, true, 0.2f},
        {"a moving shell", "SalyangozTop", {-1, 0}, false, true, true, 0.2f},
        {"the camera's object", "MainCamera", {1, 0}, false, false, false, 1},
        {"a wall", "Untagged", {1, 0}, false, false, false, 0},
        {"an enemy", "enemy", {0, -1}, false, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        loadFirstFrame("objects_cannons.tmj");
        step();
        Bullet* b = bullets().at(0);
        GameObject other("other");
        other.setTag(c.tag);
        const int soundsBefore = plays("sfx/bullet_drop.wav");
        b->onContactBegin(std::string(c.tag) == "karakter" ? heroContact(c.normal)
                                                           : contactWith(other, c.normal));
        EXPECT_EQ(b->dying(), c.dying);
        EXPECT_EQ(plays("sfx/bullet_drop.wav") - soundsBefore, c.sounds ? 1 : 0);
        if (c.dying) {
            EXPECT_FALSE(b->gameObject().getComponent<BoxCollider2D>()->enabled());
            EXPECT_FLOAT_EQ(body(b).gravityScale(), 1);
        }
        EXPECT_TRUE(flying(b)) << "keeps its hooks to the end of the frame";
        step();
        if (c.goneThisFrame) {
            EXPECT_FALSE(flying(b));
            continue;
        }
        if (c.goneAfter == 0) {
            step(200);
            EXPECT_TRUE(flying(b));
            continue;
        }
        const int frames = stepUntil([&] { return !flying(b); }, 300);
        EXPECT_NEAR(frames, c.goneAfter * 100, 2);
    }
}

TEST_F(Cannons, ABulletThatStopsAtAWallLiesThereForItsTenSecondsAndIsFiredAgain) {
    Cannon& cannon = behaviourOf<Cannon>("CannonNear");
    step();
    Bullet* first = bullets().at(0);
    step(600);  // across the gallery to its left wall
    EXPECT_TRUE(flying(first));
    EXPECT_NEAR(body(first).velocity().x, 0, 0.01f) << "stopped against the wall";
    const float restingX = first->transform().position().x;
    step(390);
    EXPECT_TRUE(flying(first));
    EXPECT_FLOAT_EQ(first->transform().position().x, restingX);
    step(15);
    EXPECT_FALSE(flying(first)) << "gone 10 s after it was fired";

    // Shots at 0, 4 and 8 s fly at once; the shot at 12 s takes the first one again.
    step(250);
    EXPECT_EQ(cannon.bulletsMade(), 3u);
    EXPECT_TRUE(flying(first));
    EXPECT_FLOAT_EQ(body(first).velocity().x, -5);
    EXPECT_FALSE(first->dying());
    EXPECT_TRUE(first->gameObject().getComponent<BoxCollider2D>()->enabled());
}

TEST_F(Cannons, AHeroLandingOnAFlyingBulletStompsItAndBouncesOff) {
    step();
    Bullet* b = bullets().at(0);
    const Vec3 at = b->transform().position();
    // Dropped just over the bullet's top (0.3 above its middle) as it arrives.
    putHero({at.x - 0.6f, at.y + 0.35f, 0});
    Rigidbody2D& heroBody = *hero->gameObject().getComponent<Rigidbody2D>();
    stepUntil([&] { return b->dying() || hero->isDead || hero->healthPoints < 1; }, 100);
    EXPECT_TRUE(b->dying());
    EXPECT_FALSE(hero->isDead);
    EXPECT_GT(heroBody.velocity().y, 0) << "bounced off the bullet";
    EXPECT_EQ(plays("sfx/bullet_drop.wav"), 1);
}

}  // namespace
}  // namespace hop::testing
