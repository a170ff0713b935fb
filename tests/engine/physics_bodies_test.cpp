// Gravity, forces, velocity and body settings, stepped at the fixed 0.02 s.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "physics_fixture.h"

namespace hop {
namespace {

using testing::PhysicsFixture;

constexpr float kStep = 0.02f;

class BodyTest : public PhysicsFixture {
  protected:
    Rigidbody2D& freeBody(Vec2 at = {0, 10}) {
        Rigidbody2D* rb = nullptr;
        box("body", at, &rb);
        return *rb;
    }
    /// A free body that gravity leaves alone: only what the test does moves it.
    Rigidbody2D& weightlessBody() {
        Rigidbody2D& rb = freeBody();
        rb.setGravityScale(0);
        return rb;
    }
};

TEST_F(BodyTest, APairGripsWithTheGeometricMeanOfItsTwoFrictions) {
    struct Case {
        float box, floor;
        float speedAfterOneSecond;  // sliding from 4 units/s
    };
    // The grip takes mu * g = 0.4 * 9.81 units/s off every second until the box stops.
    for (const Case& c : {Case{0.4f, 0.4f, 4 - 0.4f * 9.81f}, Case{0, 0.4f, 4}, Case{0.4f, 0, 4},
                          Case{0.1f, 1.6f, 4 - 0.4f * 9.81f}}) {
        SCOPED_TRACE(::testing::Message() << c.box << " on " << c.floor);
        engine.loadSceneNow(0);
        floor().getComponent<BoxCollider2D>()->setFriction(c.floor);
        Rigidbody2D* rb = nullptr;
        box("box", {0, 0.5f}, &rb).getComponent<BoxCollider2D>()->setFriction(c.box);
        stepPhysics(2);
        rb->setVelocity({4, 0});
        stepPhysics(50);
        EXPECT_NEAR(rb->velocity().x, c.speedAfterOneSecond, 0.05f);
    }
}

TEST_F(BodyTest, AFrictionBelowZeroOrNotANumberIsRefused) {
    auto* collider = freeBody().gameObject().getComponent<BoxCollider2D>();
    for (float bad : {-0.5f, std::nanf("")}) {
        collider->setFriction(bad);
        EXPECT_EQ(collider->friction(), Collider2D::kDefaultFriction);
    }
    ASSERT_EQ(log().lines().size(), 2u);
    EXPECT_NE(log().lines()[1].find("friction must be a finite number of at least 0"),
              std::string::npos);
}

TEST_F(BodyTest, FallsUnderGravityTimesItsGravityScale) {
    for (float scale : {1.0f, 0.0f, 3.0f, -0.5f}) {
        SCOPED_TRACE(scale);
        engine.loadSceneNow(0);
        Rigidbody2D& rb = freeBody();
        rb.setGravityScale(scale);
        stepPhysics(10);
        EXPECT_NEAR(rb.velocity().y, -9.81f * scale * kStep * 10, 1e-4f);
        EXPECT_NEAR(rb.velocity().x, 0, 1e-6f);
        // Semi-implicit Euler: each step moves by the velocity after that step.
        float fallen = -9.81f * scale * kStep * kStep * (10 * 11 / 2.0f);
        EXPECT_NEAR(rb.position().y, 10 + fallen, 1e-3f);
        EXPECT_NEAR(rb.transform().position().y, rb.position().y, 1e-5f);
    }
}

TEST_F(BodyTest, APlainForceChangesVelocityByForceOverMassTimesTheStepAtTheNextStepOnly) {
    for (float mass : {1.0f, 2.0f, 0.5f, 4.0f}) {
        SCOPED_TRACE(mass);
        engine.loadSceneNow(0);
        Rigidbody2D& rb = freeBody();
        rb.setMass(mass);
        stepPhysics(1);
        float before = rb.velocity().y;
        rb.addForce({0, 1000});
        EXPECT_EQ(rb.velocity().y, before);  // nothing until the step
        step(1);                             // a frame without a physics step
        EXPECT_EQ(rb.velocity().y, before);
        step(1);
        EXPECT_NEAR(rb.velocity().y - before, (1000 / mass - 9.81f) * kStep, 1e-3f);
        float after = rb.velocity().y;
        stepPhysics(1);  // applied once only
        EXPECT_NEAR(rb.velocity().y - after, -9.81f * kStep, 1e-4f);
    }
}

TEST_F(BodyTest, ForcesFromFramesWithoutAStepAddUp) {
    Rigidbody2D& rb = weightlessBody();
    stepPhysics(1);
    rb.addForce({100, 0});
    step(1);  // no step in this frame
    rb.addForce({100, 0});
    step(1);
    EXPECT_NEAR(rb.velocity().x, 200 * kStep, 1e-4f);
}

TEST_F(BodyTest, SettingVelocityReadsBackAtOnceAndKeepsAPendingForce) {
    Rigidbody2D& rb = weightlessBody();
    stepPhysics(1);
    rb.addForce({0, 1000});
    rb.setVelocity({3, 0});
    EXPECT_EQ(rb.velocity(), Vec2(3, 0));
    stepPhysics(1);
    EXPECT_NEAR(rb.velocity().y, 20, 1e-3f);
    EXPECT_NEAR(rb.velocity().x, 3, 1e-5f);
}

TEST_F(BodyTest, KinematicBodiesFollowTheirVelocityAndIgnoreGravityAndForces) {
    Rigidbody2D& rb = freeBody();
    rb.setKinematic(true);
    rb.setVelocity({1, 0});
    rb.addForce({0, 5000});
    stepPhysics(50);
    EXPECT_NEAR(rb.position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(rb.position().y, 10.0f, 1e-5f);
    EXPECT_EQ(rb.velocity(), Vec2(1, 0));
    rb.setKinematic(false);  // the force given while kinematic is gone
    rb.setVelocity({0, 0});
    stepPhysics(1);
    EXPECT_NEAR(rb.velocity().y, -9.81f * kStep, 1e-4f);
}

TEST_F(BodyTest, KinematicBodiesPushDynamicOnesButPassThroughStaticOnes) {
    floor(0);
    Rigidbody2D* pusher = nullptr;
    GameObject& p = box("pusher", {-3, 0.5f}, &pusher);
    pusher->setKinematic(true);
    pusher->setVelocity({2, 0});
    GameObject& crate = box("crate", {0, 0.52f});
    stepPhysics(75);  // pusher travels 3 units
    EXPECT_NEAR(p.transform().position().x, 0, 1e-3f);
    EXPECT_GT(crate.transform().position().x, 0.9f);
}

TEST_F(BodyTest, AngularVelocityIsInDegreesPerSecond) {
    Rigidbody2D& rb = weightlessBody();
    rb.setAngularDrag(0);
    rb.setAngularVelocity(90);
    EXPECT_NEAR(rb.angularVelocity(), 90, 1e-3f);
    stepPhysics(50);
    EXPECT_NEAR(rb.rotation(), 90, 0.1f);
    EXPECT_NEAR(rb.transform().eulerAngles().z, 90, 0.1f);
}

TEST_F(BodyTest, AngularDragSlowsSpinning) {
    Rigidbody2D& rb = weightlessBody();
    rb.setAngularVelocity(90);
    stepPhysics(50);
    // Box2D damps by 1 / (1 + h * drag) each step.
    EXPECT_NEAR(rb.angularVelocity(), 90 * std::pow(1 / (1 + kStep * 0.05f), 50.0f), 0.01f);
}

TEST_F(BodyTest, FrozenRotationStaysUprightOnALedge) {
    floor(0, 2);  // a narrow floor from x = -1 to 1
    for (bool frozen : {true, false}) {
        SCOPED_TRACE(frozen);
        Rigidbody2D* rb = nullptr;
        GameObject& b = box(frozen ? "frozen" : "free", {frozen ? 1.3f : -1.3f, 0.6f}, &rb);
        rb->setFreezeRotation(frozen);
        stepPhysics(40);
        if (frozen)
            EXPECT_NEAR(b.transform().eulerAngles().z, 0, 1e-3f);
        else
            EXPECT_GT(std::fabs(rb->rotation()), 5);
    }
}

TEST_F(BodyTest, MassStaysAsSetWhateverTheColliders) {
    Rigidbody2D& rb = weightlessBody();
    rb.setMass(4);
    rb.gameObject().addComponent<CircleCollider2D>().setRadius(3);
    rb.gameObject().getComponent<BoxCollider2D>()->setSize({5, 5});
    rb.setFreezeRotation(true);
    EXPECT_FLOAT_EQ(rb.mass(), 4);
    rb.addForce({400, 0});
    stepPhysics(1);
    EXPECT_NEAR(rb.velocity().x, 100 * kStep, 1e-4f);
}

TEST_F(BodyTest, ABodyWithoutCollidersStillFallsAndTakesForces) {
    GameObject& o = make("ghost", {0, 10, 0});
    auto& rb = o.addComponent<Rigidbody2D>();
    rb.setMass(2);
    stepPhysics(5);
    EXPECT_NEAR(rb.velocity().y, -9.81f * kStep * 5, 1e-4f);
    rb.setGravityScale(0);
    rb.setVelocity({});
    rb.addForce({0, 100});
    stepPhysics(1);
    EXPECT_NEAR(rb.velocity().y, 50 * kStep, 1e-4f);
}

TEST_F(BodyTest, WritingTheTransformTeleportsTheBodyAndKeepsItsVelocity) {
    Rigidbody2D& rb = weightlessBody();
    rb.setVelocity({1, 0});
    stepPhysics(1);
    rb.transform().setPosition({5, 5, 0});
    EXPECT_EQ(rb.position(), Vec2(5, 5));
    EXPECT_EQ(rb.velocity(), Vec2(1, 0));
    stepPhysics(1);
    EXPECT_NEAR(rb.transform().position().x, 5 + kStep, 1e-5f);
    EXPECT_NEAR(rb.transform().position().y, 5, 1e-5f);
}

TEST_F(BodyTest, AChildBodyWritesBackItsWorldPoseUnderItsParent) {
    GameObject& parent = make("parent", {10, 0, 0});
    parent.transform().setLocalScale({2, 2, 1});
    GameObject& child = make("child", {10, 10, 0}, &parent);
    auto& rb = child.addComponent<Rigidbody2D>();
    rb.setGravityScale(0);
    rb.setVelocity({1, 0});
    stepPhysics(50);
    EXPECT_NEAR(child.transform().position().x, 11, 1e-4f);
    EXPECT_NEAR(child.transform().position().y, 10, 1e-4f);
    EXPECT_NEAR(child.transform().localPosition().x, 0.5f, 1e-4f);
}

// Continuous collision still stops a fast body at a thin wall in the step it would have
// passed through it. One lane per speed, no gravity.
TEST_F(BodyTest, AFastBodyStopsAtAThinWallInsteadOfPassingThrough) {
    const std::vector<float> speeds = {30.0f, 60.0f, 95.0f};
    std::vector<Rigidbody2D*> shots;
    for (size_t i = 0; i < speeds.size(); ++i) {
        const float y = 10.0f * static_cast<float>(i);
        GameObject& wall = make("wall", {3, y, 0});
        wall.addComponent<BoxCollider2D>().setSize({0.1f, 4});
        Rigidbody2D* rb = nullptr;
        box("shot", {0, y}, &rb);
        rb->setGravityScale(0);
        rb->setVelocity({speeds[i], 0});
        shots.push_back(rb);
    }
    stepPhysics(20);
    for (size_t i = 0; i < speeds.size(); ++i) {
        SCOPED_TRACE(speeds[i]);
        // The wall's near face is at x = 2.95; the box's centre stops half a unit before.
        EXPECT_LT(shots[i]->transform().position().x, 2.5f);
    }
}

// A body stuck in a gap narrower than itself between two static walls (an enemy walked
// in between two logs) touches one wall shallowly and the other deeply whatever it does.
// It stays wedged on the floor, and both walls keep reporting solid stays. One lane per gap.
TEST_F(BodyTest, ABodyWedgedBetweenTwoWallsStaysOnTheFloorTouchingBothSolidly) {
    const std::vector<float> gaps = {0.6f, 0.8f, 0.9f};
    std::vector<GameObject*> bodies;
    std::vector<testing::ContactLog*> logs;
    for (size_t i = 0; i < gaps.size(); ++i) {
        const float y = 10.0f * static_cast<float>(i);
        floor(y, 40, "floor" + std::to_string(i));
        GameObject& left = make("left", {-1 - gaps[i] / 2, y + 0.5f, 0});
        left.addComponent<BoxCollider2D>().setSize({2, 1});
        GameObject& right = make("right", {1 + gaps[i] / 2, y + 0.5f, 0});
        right.addComponent<BoxCollider2D>().setSize({2, 1});
        Rigidbody2D* rb = nullptr;
        // Just touching the right wall, deep in the left one.
        bodies.push_back(&box("wedged", {gaps[i] / 2 - 0.5f + 0.007f, y + 0.5f}, &rb));
        rb->setFreezeRotation(true);
        logs.push_back(&log(*bodies.back()));
    }
    stepPhysics(40);
    for (size_t i = 0; i < gaps.size(); ++i) {
        SCOPED_TRACE(gaps[i]);
        const Vec3 at = bodies[i]->transform().position();
        EXPECT_LT(std::fabs(at.x), 0.2f);
        EXPECT_NEAR(at.y, 10.0f * static_cast<float>(i) + 0.5f, 0.05f);
        for (const char* wall : {"left", "right"}) {
            SCOPED_TRACE(wall);
            int stays = 0, solid = 0;
            for (const auto& e : logs[i]->entries) {
                if (e.kind != "stay" || e.other != wall) continue;
                ++stays;
                solid += e.enabled;
            }
            EXPECT_GE(stays, 35);
            EXPECT_EQ(solid, stays);
        }
    }
}

}  // namespace
}  // namespace hop
