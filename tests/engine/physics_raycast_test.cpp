// Ray casts as the ground probes and the walkers use them.
#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace hop {
namespace {

using testing::PhysicsFixture;

// Casts rays at small static scenes and checks what is reported as the closest hit. The cases
// cover the numbers in a hit, the limits of the ray, the layer mask, triggers, rays that start
// inside a collider, and colliders that are disabled or hidden. Most of them run no physics step:
// a query must answer from the present state of the objects, including transforms written just
// before it. Layer pairs play no part, as the mask alone selects layers.
class RaycastTest : public PhysicsFixture {};

TEST_F(RaycastTest, HitsTheClosestColliderWithPointNormalDistanceAndFraction) {
    floor(0);
    GameObject& ledge = make("ledge", {0, 2, 0});
    ledge.addComponent<BoxCollider2D>();  // spans y 1.5 .. 2.5
    RaycastHit hit = Physics2D::raycast(engine, {0, 5}, {0, -1}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit.collider->gameObject(), &ledge);
    EXPECT_NEAR(hit.point.y, 2.5f, 0.02f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    // From y = 5 down to the ledge's top at 2.5 is 2.5 units, and 2.5 of a 10 unit ray is the
    // fraction 0.25. The floor, 5 units away, is farther and loses.
    EXPECT_NEAR(hit.distance, 2.5f, 0.02f);
    EXPECT_NEAR(hit.fraction, 0.25f, 0.002f);
    // The direction need not be unit length.
    RaycastHit scaled = Physics2D::raycast(engine, {0, 5}, {0, -7}, 10);
    // Distance is in world units, not in multiples of the direction's length, so -7 gives the same
    // 2.5.
    EXPECT_NEAR(scaled.distance, hit.distance, 1e-5f);
}

TEST_F(RaycastTest, MissesWhatLiesBeyondTheDistanceOrBehindTheRay) {
    floor(0);
    // The floor is exactly 5 below the start, so 4.9 stops just short of it.
    EXPECT_FALSE(Physics2D::raycast(engine, {0, 5}, {0, -1}, 4.9f));
    EXPECT_FALSE(Physics2D::raycast(engine, {0, 5}, {0, 1}, 100));
    // A zero direction is a miss, not an error, while an infinite distance is accepted.
    EXPECT_FALSE(Physics2D::raycast(engine, {0, 5}, {0, 0}, 100));
    EXPECT_TRUE(Physics2D::raycast(engine, {0, 5}, {0, -1}, INFINITY));
}

TEST_F(RaycastTest, LayerMaskDecidesWhatCounts) {
    struct Case {
        const char* what;
        int layer;
        uint32_t mask;
        bool hits;
    };
    // A mask has one bit per layer: 1u << 8 lacks bit 9, so the target on layer 9 is passed over.
    // The default mask leaves out layer 2.
    const Case cases[] = {
        {"layer 2 is skipped by default", 2, Physics2D::kDefaultRaycastLayers, false},
        {"other layers are hit by default", 9, Physics2D::kDefaultRaycastLayers, true},
        {"layer 0 by default", 0, Physics2D::kDefaultRaycastLayers, true},
        {"layer 2 when asked for", 2, 1u << 2, true},
        {"a mask without the layer", 9, 1u << 8, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine.loadSceneNow(0);
        GameObject& target = make("target", {0, 0, 0});
        target.addComponent<BoxCollider2D>();
        target.setLayer(c.layer);
        EXPECT_EQ(static_cast<bool>(Physics2D::raycast(engine, {0, 3}, {0, -1}, 5, c.mask)),
                  c.hits);
    }
}

TEST_F(RaycastTest, MaskedCollidersDoNotHideWhatLiesBehind) {
    floor(0);
    GameObject& shield = make("shield", {0, 2, 0});
    shield.addComponent<BoxCollider2D>();
    // The shield's top at 2.5 would be met first, but layer 2 is not in the default mask, so the
    // ray goes on to the floor.
    shield.setLayer(2);
    RaycastHit hit = Physics2D::raycast(engine, {0, 5}, {0, -1}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name(), "floor");
}

TEST_F(RaycastTest, TriggersAreHit) {
    GameObject& zone = make("zone", {0, 0, 0});
    zone.addComponent<BoxCollider2D>().setTrigger(true);
    RaycastHit hit = Physics2D::raycast(engine, {0, 3}, {0, -1}, 5);
    // Casts do not leave triggers out, so a caller that wants solid ground has to exclude them
    // itself, for example by layer.
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit.collider->gameObject(), &zone);
}

TEST_F(RaycastTest, ARayStartingInsideAColliderHitsItAtTheStart) {
    struct Case {
        const char* what;
        void (*add)(GameObject&);
    };
    const Case cases[] = {
        {"box", [](GameObject& o) { o.addComponent<BoxCollider2D>(); }},
        {"circle", [](GameObject& o) { o.addComponent<CircleCollider2D>(); }},
        {"capsule", [](GameObject& o) { o.addComponent<CapsuleCollider2D>(); }},
        {"trigger", [](GameObject& o) { o.addComponent<BoxCollider2D>().setTrigger(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine.loadSceneNow(0);
        floor(-5);
        GameObject& hero = make("hero", {0, 0, 0});
        hero.addComponent<Rigidbody2D>().setGravityScale(0);
        c.add(hero);
        // The ray runs from y = 0.1 to -0.4, so in the box it never crosses a face; the hit comes
        // from the start point being inside.
        RaycastHit hit = Physics2D::raycast(engine, {0, 0.1f}, {0, -1}, 0.5f);
        ASSERT_TRUE(hit);
        EXPECT_EQ(&hit.collider->gameObject(), &hero);
        EXPECT_EQ(hit.fraction, 0);
        EXPECT_EQ(hit.distance, 0);
        EXPECT_EQ(hit.point, Vec2(0, 0.1f));
        // With no face crossed, the normal here is the reverse of the ray's direction.
        EXPECT_EQ(hit.normal, Vec2(0, 1));
        // Even a zero-length probe finds it.
        EXPECT_TRUE(Physics2D::raycast(engine, {0, 0.1f}, {0, -1}, 0));
    }
}

TEST_F(RaycastTest, DisabledOrHiddenCollidersAreNotHit) {
    GameObject& a = make("a", {0, 0, 0});
    auto& c = a.addComponent<BoxCollider2D>();
    // No step runs between these switches and the casts, so each change must count at once.
    c.setEnabled(false);
    EXPECT_FALSE(Physics2D::raycast(engine, {0, 3}, {0, -1}, 5));
    c.setEnabled(true);
    EXPECT_TRUE(Physics2D::raycast(engine, {0, 3}, {0, -1}, 5));
    a.setActive(false);
    EXPECT_FALSE(Physics2D::raycast(engine, {0, 3}, {0, -1}, 5));
}

TEST_F(RaycastTest, QueriesSeeTransformWritesAtOnce) {
    GameObject& saw = make("saw", {0, 0, 0});
    saw.addComponent<CircleCollider2D>();
    saw.transform().setPosition({10, 0, 0});
    EXPECT_FALSE(Physics2D::raycast(engine, {0, 3}, {0, -1}, 5));
    EXPECT_TRUE(Physics2D::raycast(engine, {10, 3}, {0, -1}, 5));
    // Children of a moved object move with it.
    GameObject& child = make("tooth", {10, 2, 0}, &saw);
    child.addComponent<BoxCollider2D>().setSize({0.2f, 0.2f});
    // The saw moves by 10, which takes the tooth from (10, 2) to (20, 2). Its top at 2.1 lies
    // above the saw, so the ray meets the child first.
    saw.transform().setPosition({20, 0, 0});
    RaycastHit hit = Physics2D::raycast(engine, {20, 3}, {0, -1}, 5);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit.collider->gameObject(), &child);
}

TEST_F(RaycastTest, TheLayerPairsDoNotFilterQueries) {
    floor(0);
    // Switches off layer 0, the floor's own, against all 32 layers, itself included.
    for (int layer = 0; layer < 32; ++layer) Physics2D::ignoreLayerCollision(engine, 0, layer);
    EXPECT_TRUE(Physics2D::raycast(engine, {0, 3}, {0, -1}, 5));
}

}  // namespace
}  // namespace hop
