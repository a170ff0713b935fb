// Stone throwing on the stones gallery: the fire button reaches the hero's thrower only
// while the hero is big and holds stones, the stone starts where the facing puts it, hops
// along the ground, dies on an enemy, a wall's side or the screen's edge, and lives 1.8 s
// at most; and the kick button pushes the ball only after the hero has touched it.
#include <optional>

#include "game/player/ball_kick.h"
#include "game/player/stone.h"
#include "game/player/stone_thrower.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/services/services.h"
#include "platform/store/progress_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "support/gallery_fixture.h"

namespace hop::testing {
namespace {

class StonesTest : public GalleryFixture {
  protected:
    void SetUp() override {
        GalleryFixture::SetUp();
        load("stones.tmj");
    }
    GameObject* stone() const { return engine.findWithTag("ates"); }
    /// Stones in flight (a stone that died waits hidden in the thrower's pool).
    int stones() const {
        int n = 0;
        for (auto& root : engine.roots())
            if (root->compareTag("ates") && root->activeSelf() && !root->markedForDestroy()) ++n;
        return n;
    }
    ShootKodu& thrower() const { return *hero->gameObject().getComponent<ShootKodu>(); }
    bool fireUsable() const { return manager->AtesButton->interactable(); }
    bool fireShown() const {
        return manager->AtesButton->gameObject().getComponent<Image>()->enabled();
    }
    /// Throws from `x` facing right and steps until the stone is gone (or `limit` frames);
    /// returns the stone's last x and the frames it lived.
    std::pair<float, int> throwFrom(float x, int limit = 300) {
        growHero();
        placeHero(x);
        EXPECT_TRUE(click("AtesButton"));
        GameObject* s = stone();
        EXPECT_NE(s, nullptr);
        float last = s ? s->transform().position().x : 0;
        int frames = 0;
        while (frames < limit && stone()) {
            last = stone()->transform().position().x;
            step();
            ++frames;
        }
        return {last, frames};
    }
};

TEST_F(StonesTest, TheFireButtonServesOnlyABigHeroWithStones) {
    engine.services().store().setInt("Tas", 5);
    load("stones.tmj");
    EXPECT_FALSE(fireShown());
    EXPECT_FALSE(fireUsable());
    EXPECT_FALSE(click("AtesButton"));
    step(20);
    EXPECT_EQ(stones(), 0);

    growHero();
    EXPECT_TRUE(fireShown());
    EXPECT_TRUE(fireUsable());
    EXPECT_EQ(manager->tasSayisi, 7);
}

TEST_F(StonesTest, TheLastStoneLeavesTheButtonShownButUnusable) {
    growHero();
    manager->TasAzalt();  // one stone left
    const Vec3 at = hero->gameObject().transform().position();
    ASSERT_TRUE(click("AtesButton"));
    ASSERT_EQ(stones(), 1);
    // Ahead of a big hero facing right and a little above: (0.4, 0.1) times scale 0.4.
    Vec3 p = stone()->transform().position();
    EXPECT_NEAR(p.x, at.x + 0.16f, 1e-4f);
    EXPECT_NEAR(p.y, at.y + 0.04f, 1e-4f);
    EXPECT_EQ(stone()->getComponent<Rigidbody2D>()->velocity(), (Vec2{10, -5}));
    EXPECT_EQ(manager->tasSayisi, 0);
    EXPECT_EQ(engine.services().store().getInt("Tas"), 0);
    EXPECT_EQ(plays("sfx/throw.wav"), 1);
    EXPECT_FALSE(fireUsable());
    EXPECT_TRUE(fireShown());
    step(30);
    EXPECT_FALSE(click("AtesButton"));
    thrower().AtesTusu();  // even called directly, there is nothing to throw
    EXPECT_EQ(manager->tasSayisi, 0);
}

TEST_F(StonesTest, FacingLeftTheStoneStartsAheadAndBelowAndFliesLeft) {
    growHero();
    setAxis(-1);
    step(4);
    setAxis(0);
    step(30);
    ASSERT_FALSE(hero->facesRight());
    const Vec3 at = hero->gameObject().transform().position();
    ASSERT_TRUE(click("AtesButton"));
    Vec3 p = stone()->transform().position();
    EXPECT_NEAR(p.x, at.x - 0.16f, 1e-4f);
    EXPECT_NEAR(p.y, at.y - 0.04f, 1e-4f);
    EXPECT_EQ(stone()->getComponent<Rigidbody2D>()->velocity(), (Vec2{-10, -5}));
}

TEST_F(StonesTest, TwoPressesWithinTheCooldownThrowOneStone) {
    growHero();
    ASSERT_TRUE(click("AtesButton"));
    step(5);
    click("AtesButton");
    EXPECT_EQ(stones(), 1);
    EXPECT_EQ(manager->tasSayisi, 1);
    step(11);  // 0.16 s after the first throw
    click("AtesButton");
    EXPECT_EQ(stones(), 2);
    EXPECT_EQ(manager->tasSayisi, 0);
}

TEST_F(StonesTest, AStoneHopsAlongTheGroundAtItsLaunchSpeeds) {
    growHero();
    placeHero(3);
    ASSERT_TRUE(click("AtesButton"));
    auto* body = stone()->getComponent<Rigidbody2D>();
    float fastestDown = 0, highestUp = 0;
    int bounces = 0;
    bool rising = false;
    for (int i = 0; i < 40 && stone(); ++i) {
        step();
        Vec2 v = body->velocity();
        fastestDown = std::min(fastestDown, v.y);
        highestUp = std::max(highestUp, v.y);
        if (v.y > 0 && !rising) ++bounces;
        rising = v.y > 0;
    }
    EXPECT_GE(bounces, 1);
    EXPECT_NEAR(highestUp, 5, 0.3f);
    // Held to its launch speed on the way down (a frame of gravity at most before the hold).
    EXPECT_GE(fastestDown, -5.7f);
}

TEST_F(StonesTest, AStoneDiesOnAWallsSideOnTheScreenEdgeAndOnEnemies) {
    struct Case {
        const char* name;
        float heroX;
        bool enemy;
        float diesBefore;  // x the stone never passes
        int within;        // frames
    };
    // The wall's face is at x 11; the camera follows the hero, so the screen's right edge
    // is 4.5 ahead of it.
    const Case cases[] = {
        {"wall side", 9, false, 11, 40},
        {"screen edge", 4, false, 8.5f, 80},
        {"enemy", 2.5f, true, 4.5f, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load("stones.tmj");
        object("Ball").transform().setPosition({-2, ground + 0.4f, 0});
        if (c.enemy) {
            GameObject& enemy = engine.createObject("Enemy");
            enemy.setTag("enemy");
            enemy.setLayer(9);
            enemy.transform().setPosition({4.5f, ground + 0.5f, 0});
            enemy.addComponent<CircleCollider2D>().setRadius(0.5f);
        }
        auto [last, frames] = throwFrom(c.heroX);
        EXPECT_LT(last, c.diesBefore);
        EXPECT_GT(last, c.diesBefore - 1.2f);
        EXPECT_LE(frames, c.within);
    }
}

TEST_F(StonesTest, AStoneThatMeetsNothingVanishesAfterOnePointEightSeconds) {
    growHero();
    thrower().velocity = {2.5f, -5};  // 1 unit a second: no edge within reach
    ASSERT_TRUE(click("AtesButton"));
    step(179);
    EXPECT_EQ(stones(), 1);
    step(2);
    EXPECT_EQ(stones(), 0);
}

TEST_F(StonesTest, AStoneThrownAgainFromThePoolFliesAndLivesAsANewOne) {
    engine.services().store().setInt("Tas", 5);
    load("stones.tmj");
    growHero();
    thrower().velocity = {2.5f, -5};  // meets nothing: each lives its whole 1.8 s
    struct Throw {
        GameObject* object;
        Vec3 offset;
        Vec2 velocity;
        int frames;
    };
    auto throwOne = [&] {
        step(20);  // past the cooldown
        const Vec3 at = hero->gameObject().transform().position();
        EXPECT_TRUE(click("AtesButton"));
        GameObject* s = stone();
        Throw t{s, {}, {}, 0};
        if (!s) return t;
        const Vec3 p = s->transform().position();
        t.offset = {p.x - at.x, p.y - at.y, 0};
        t.velocity = s->getComponent<Rigidbody2D>()->velocity();
        while (t.frames < 400 && stones() > 0) {
            step();
            ++t.frames;
        }
        return t;
    };
    const Throw first = throwOne();
    const Throw again = throwOne();
    ASSERT_NE(again.object, nullptr);
    EXPECT_EQ(again.object, first.object) << "the hidden stone is thrown again";
    EXPECT_EQ(thrower().stones().made(), 1u);
    EXPECT_NEAR(again.offset.x, first.offset.x, 1e-4f);
    EXPECT_NEAR(again.offset.y, first.offset.y, 1e-4f);
    EXPECT_EQ(again.velocity, first.velocity);
    EXPECT_EQ(again.frames, first.frames) << "the same lifetime, to the frame";

    // One in flight while the next is thrown: a second copy, and both are kept.
    step(20);
    ASSERT_TRUE(click("AtesButton"));
    step(20);
    ASSERT_TRUE(click("AtesButton"));
    EXPECT_EQ(stones(), 2);
    EXPECT_EQ(thrower().stones().made(), 2u);
}

TEST_F(StonesTest, TheKickButtonPushesTheBallOnlyOnceTouched) {
    GameObject& ball = object("Ball");
    auto* body = ball.getComponent<Rigidbody2D>();
    VurScript& kick = *ball.getComponent<VurScript>();
    ASSERT_TRUE(exists("SutBtn"));
    click("SutBtn");
    step(4);
    EXPECT_LT(std::abs(body->velocity().y), 0.5f);

    // Walk into the ball: one kick is armed, and walking away keeps it.
    setAxis(1);
    stepUntil([&] { return kick.armed(); }, 200);
    setAxis(-1);
    step(30);
    setAxis(0);
    ASSERT_TRUE(kick.armed());
    EXPECT_TRUE(click("SutBtn"));
    EXPECT_FALSE(kick.armed());
    step(3);
    EXPECT_GT(body->velocity().y, 5);
}

}  // namespace
}  // namespace hop::testing
