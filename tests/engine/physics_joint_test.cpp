// Hinges: a body pinned to the world or to another body swings about the pivot.
#include <gtest/gtest.h>

#include <cmath>

#include "physics_fixture.h"
#include "platform/engine/log.h"
#include "platform/physics/hinge_joint.h"

namespace hop {
namespace {

using testing::PhysicsFixture;

// Checks that a hinge holds one point of a body in place while the rest swings. axe() builds a
// tilted body pinned at its top end, and topOf() computes where that end is now, so a test
// compares the pinned point before and after stepping. Other tests disable the joint, hang it on a
// moving body, leave out the body it needs, or copy a template whose joint refers to a body inside
// the template.
class JointTest : public PhysicsFixture {
  protected:
    /// A 0.4 x 2 axe whose top end (local (0, 1)) is pinned; it starts tilted 60 degrees.
    GameObject& axe(Vec2 at = {0, 5}) {
        GameObject& a = make("axe", {at.x, at.y, 0});
        a.transform().setEulerAngles({0, 0, 60});
        a.addComponent<Rigidbody2D>();
        a.addComponent<BoxCollider2D>().setSize({0.4f, 2});
        a.addComponent<HingeJoint2D>().setAnchor({0, 1});
        return a;
    }
    static Vec2 topOf(GameObject& o) { return o.transform().worldMatrix().apply({0, 1}); }
};

TEST_F(JointTest, APinnedBodySwingsAboutItsPivot) {
    GameObject& a = axe();
    Vec2 pivot = topOf(a);
    // Both start outside the expected swing, so the first sample replaces them.
    float lowest = 90, highest = -90;
    for (int i = 0; i < 150; ++i) {
        stepPhysics(1);
        Vec2 top = topOf(a);
        ASSERT_NEAR(top.x, pivot.x, 0.02f);
        ASSERT_NEAR(top.y, pivot.y, 0.02f);
        // Folds the angle into -180 to 180, so that 320 counts as -40 and a swing past the bottom
        // shows up as negative.
        float z = std::remainder(a.transform().eulerAngles().z, 360.0f);
        lowest = std::min(lowest, z);
        highest = std::max(highest, z);
    }
    EXPECT_LT(lowest, -40);  // swung through the bottom to the other side
    EXPECT_GT(highest, 50);
}

TEST_F(JointTest, DisablingTheJointLetsGo) {
    GameObject& a = axe();
    stepPhysics(5);
    a.getComponent<HingeJoint2D>()->setEnabled(false);
    stepPhysics(30);
    // The centre starts at y = 5 and the tilt puts the top end cos 60 = 0.5 higher, at 5.5; a
    // joint that still held would keep it there.
    EXPECT_LT(topOf(a).y, 4);
}

TEST_F(JointTest, AConnectedBodyCarriesThePivot) {
    GameObject& holder = box("holder", {0, 6});
    auto* holderBody = holder.getComponent<Rigidbody2D>();
    holderBody->setKinematic(true);
    holderBody->setVelocity({1, 0});
    GameObject& a = axe({0, 5});
    a.getComponent<HingeJoint2D>()->setConnectedBody(holderBody);
    // Measured relative to the holder, because the pivot now travels with it; the axe may swing,
    // but this offset must not change.
    Vec2 offset = topOf(a) - holder.transform().position().xy();
    stepPhysics(50);
    Vec2 now = topOf(a) - holder.transform().position().xy();
    // 50 steps of 0.02 s at 1 unit per second make exactly 1 unit.
    EXPECT_NEAR(holder.transform().position().x, 1, 1e-3f);
    EXPECT_NEAR(now.x, offset.x, 0.03f);
    EXPECT_NEAR(now.y, offset.y, 0.03f);
}

TEST_F(JointTest, WithoutABodyItSaysSoOnce) {
    GameObject& sign = make("sign", {0, 3, 0});
    sign.addComponent<HingeJoint2D>();
    stepPhysics(3);
    // Three steps ran, yet one line was logged: the complaint is not repeated per step.
    ASSERT_EQ(log().lines().size(), 1u);
    EXPECT_NE(log().lines()[0].find("sign"), std::string::npos);
    EXPECT_NE(log().lines()[0].find("Rigidbody2D"), std::string::npos);
}

TEST_F(JointTest, CopiesOfATemplateJoinTheirOwnParts) {
    GameObject lamp("lamp");
    auto& frame = lamp.addComponent<Rigidbody2D>();
    frame.setKinematic(true);
    GameObject& bulb = lamp.createChild("bulb");
    bulb.transform().setLocalPosition({0, -1, 0});
    bulb.addComponent<Rigidbody2D>();
    bulb.addComponent<CircleCollider2D>().setRadius(0.2f);
    bulb.addComponent<HingeJoint2D>().setConnectedBody(&frame);
    GameObject& copy = engine.instantiate(lamp, {5, 5, 0});
    auto* joint = copy.findChild("bulb")->getComponent<HingeJoint2D>();
    // The copied joint must refer to the copy's own frame, not to the template's, or the bulb
    // would be tied to a body outside its scene object.
    EXPECT_EQ(joint->connectedBody(), copy.getComponent<Rigidbody2D>());
    copy.transform().setPosition({8, 5, 0});  // moving the frame drags the bulb along
    stepPhysics(20);
    // The bulb hangs 1 below the frame, so a frame at (8, 5) puts it at (8, 4).
    EXPECT_NEAR(copy.findChild("bulb")->transform().position().x, 8, 0.05f);
    EXPECT_NEAR(copy.findChild("bulb")->transform().position().y, 4, 0.05f);
}

}  // namespace
}  // namespace hop
