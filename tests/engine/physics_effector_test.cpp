// One-way platforms: pass through from below, land on top.
#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace hop {
namespace {

using testing::ContactEntry;
using testing::ContactLog;
using testing::PhysicsFixture;

// Throws or drops a box at a one-way platform and reads the outcome from the box's height and
// contact log. platform() builds the platform and thrownUp() the box; a test may change the
// effector or collider before it steps physics. The platform spans y 2.75 to 3.25 and the box is 1
// high, so a box standing on it has its centre at 3.75 and one stopped underneath gets no higher
// than 2.25. These scenes have no floor, so a box that nothing holds keeps falling.
class EffectorTest : public PhysicsFixture {
  protected:
    /// A 4 x 0.5 one-way platform centred at y = 3.
    GameObject& platform() {
        GameObject& p = make("platform", {0, 3, 0});
        auto& c = p.addComponent<BoxCollider2D>();
        c.setSize({4, 0.5f});
        c.setUsedByEffector(true);
        p.addComponent<PlatformEffector2D>();
        return p;
    }
    /// A box thrown up from below the platform fast enough to clear it.
    Rigidbody2D& thrownUp() {
        Rigidbody2D* rb = nullptr;
        box("hero", {0, 1}, &rb);
        rb->setVelocity({0, 9});
        return *rb;
    }
};

TEST_F(EffectorTest, ABodyMovingUpPassesThroughAndThenLandsOnTop) {
    GameObject& p = platform();
    ContactLog& platformLog = log(p);
    Rigidbody2D& rb = thrownUp();
    ContactLog& heroLog = log(rb.gameObject());
    float highest = 0;
    for (int i = 0; i < 150; ++i) {
        stepPhysics(1);
        highest = std::max(highest, rb.position().y);
    }
    EXPECT_GT(highest, 3.75f);                          // went above the platform
    EXPECT_NEAR(rb.position().y, 3.25f + 0.5f, 0.03f);  // and rests on it
    // The pass-through still reported, flagged as switched off; the landing is solid.
    ASSERT_GE(heroLog.entries.size(), 3u);
    EXPECT_EQ(heroLog.entries[0].kind, "begin");
    EXPECT_FALSE(heroLog.entries[0].enabled);
    const ContactEntry* end = heroLog.first("end");
    ASSERT_NE(end, nullptr);
    EXPECT_FALSE(end->enabled);
    // One begin belongs to the rise through the platform and one to the landing, so the contact
    // has to end in between.
    EXPECT_EQ(heroLog.count("begin"), 2);
    const ContactEntry& last = heroLog.entries.back();
    EXPECT_EQ(last.kind, "stay");
    EXPECT_TRUE(last.enabled);
    // The normal points towards the object that receives the hook: up for a box standing on the
    // platform, down for one that hits it from below.
    EXPECT_GT(last.normal.y, 0.9f);
    EXPECT_EQ(platformLog.count("begin"), 2);
}

TEST_F(EffectorTest, DisabledEffectorMakesTheColliderSolidFromBelow) {
    GameObject& p = platform();
    p.getComponent<PlatformEffector2D>()->setEnabled(false);
    Rigidbody2D& rb = thrownUp();
    ContactLog& heroLog = log(rb.gameObject());
    stepPhysics(100);
    // A box that got through would be resting near 3.75 by now, so the bound separates the two
    // outcomes with room to spare.
    EXPECT_LT(rb.position().y, 2.75f);
    ASSERT_NE(heroLog.first("begin"), nullptr);
    EXPECT_TRUE(heroLog.first("begin")->enabled);
    EXPECT_LT(heroLog.first("begin")->normal.y, -0.9f);  // hit its head
}

TEST_F(EffectorTest, ATurnedSurfaceIsSolidFromBelowAndOpenFromAbove) {
    GameObject& p = platform();
    p.getComponent<PlatformEffector2D>()->setRotationalOffset(180);
    Rigidbody2D& up = thrownUp();
    stepPhysics(100);
    EXPECT_LT(up.position().y, 2.75f);
    Rigidbody2D* falling = nullptr;
    // At x = 1.5 the faller covers 1 to 2, still over the platform, which ends at 2, and clear of
    // the first box around x = 0.
    box("faller", {1.5f, 5}, &falling);
    stepPhysics(100);
    EXPECT_LT(falling->position().y, 2.0f);
}

TEST_F(EffectorTest, ColliderMaskDecidesWhichLayersTouchAtAll) {
    struct Case {
        const char* what;
        bool useMask;
        uint32_t mask;
        bool ignorePairInMatrix;
        bool lands;
    };
    // The hero is on layer 8. ~(1u << 8) clears just its bit, so it falls through although the
    // matrix allows the pair; 1u << 8 lets it land although the matrix forbids it.
    const Case cases[] = {
        {"mask without the hero's layer", true, ~(1u << 8), false, false},
        {"mask with the hero's layer overrides the matrix", true, 1u << 8, true, true},
        {"mask not in use: the matrix decides", false, 0, true, false},
        {"neither", false, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine.loadSceneNow(0);
        // Ignored pairs survive a scene load, so without this reset the third case's pair would
        // make the last case fail.
        Physics2D::resetLayerCollisions(engine);
        GameObject& p = platform();
        auto* e = p.getComponent<PlatformEffector2D>();
        e->setColliderMask(c.mask);
        e->setUseColliderMask(c.useMask);
        if (c.ignorePairInMatrix) Physics2D::ignoreLayerCollision(engine, 0, 8);
        Rigidbody2D* rb = nullptr;
        GameObject& hero = box("hero", {0, 5}, &rb);
        hero.setLayer(8);
        stepPhysics(80);
        EXPECT_EQ(rb->position().y > 3, c.lands);
    }
}

TEST_F(EffectorTest, OpeningTheMaskAndSwitchingTheEffectorOffMakesItSolidEverywhere) {
    GameObject& p = platform();
    auto* e = p.getComponent<PlatformEffector2D>();
    e->setUseColliderMask(true);
    e->setColliderMask(0);  // nothing touches it yet
    Rigidbody2D& rb = thrownUp();
    stepPhysics(10);
    e->setColliderMask(0xffffffffu);
    e->setEnabled(false);
    // Ten steps (0.2 s) at 9 units per second can carry the box up to 1.8 units, into the
    // platform, so it goes back to y = 1 for the throw that counts.
    rb.transform().setPosition({0, 1, 0});
    rb.setVelocity({0, 9});
    stepPhysics(100);
    EXPECT_LT(rb.position().y, 2.75f);
}

TEST_F(EffectorTest, CollidersNotUsedByTheEffectorStayOrdinary) {
    GameObject& p = platform();
    p.getComponent<BoxCollider2D>()->setUsedByEffector(false);
    Rigidbody2D& rb = thrownUp();
    stepPhysics(100);
    EXPECT_LT(rb.position().y, 2.75f);
}

}  // namespace
}  // namespace hop
