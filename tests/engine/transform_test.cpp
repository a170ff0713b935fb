// Transform rules the game's movement code depends on: the y half turn mirror, own-space
// moves, negative scale, re-parenting and riding a moving parent.
#include <gtest/gtest.h>

#include <cmath>

#include "support/scene_fixture.h"

namespace hop {
namespace {

constexpr float kEps = 1e-4f;

// Checks each axis on its own, so a failure tells which coordinate is off. The tolerance absorbs
// float rounding, since the sine of a half turn does not come out as exactly zero.
void expectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, kEps);
    EXPECT_NEAR(actual.y, expected.y, kEps);
    EXPECT_NEAR(actual.z, expected.z, kEps);
}

class TransformTest : public testing::SceneFixture {};

TEST_F(TransformTest, HalfTurnAboutYMirrorsOwnSpaceMovesAndChildren) {
    GameObject& walker = make("walker", {0, 0, 0});
    GameObject& probe = make("probe", {}, &walker);
    probe.transform().setLocalPosition({1, -0.5f, 0});
    // The turn is set as -180 but reads back as 180 further down: both name the same half turn,
    // and the transform reports the positive one.
    walker.transform().setEulerAngles({0, -180, 0});
    expectNear(probe.transform().position(), {-1, -0.5f, 0});
    // The move is along the walker's own axes. Its x axis now points to world -x, so -2 in own
    // space lands at world x = 2.
    walker.transform().translate({-2, 0, 0});
    expectNear(walker.transform().position(), {2, 0, 0});
    EXPECT_NEAR(walker.transform().eulerAngles().y, 180, kEps);
    walker.transform().setEulerAngles({0, 0, 0});
    // With the turn undone, the probe is at the walker's x plus its own offset: 2 + 1 = 3.
    expectNear(probe.transform().position(), {3, -0.5f, 0});
}

TEST_F(TransformTest, NegativeScaleMirrorsChildrenButNotOwnSpaceMoves) {
    GameObject& hero = make("hero");
    GameObject& foot = make("foot", {}, &hero);
    foot.transform().setLocalPosition({1, 0, 0});
    hero.transform().setLocalScale({-0.3f, 0.3f, 0.3f});
    // The child's offset is multiplied by the signed scale, 1 * -0.3 = -0.3, which puts the foot
    // on the other side of the hero.
    expectNear(foot.transform().position(), {-0.3f, 0, 0});
    hero.transform().translate({1, 0, 0});
    // Scale does not enter into own-space moves, neither its size nor its sign: a step of 1 is one
    // world unit to the right.
    expectNear(hero.transform().position(), {1, 0, 0});
    WorldPose pose = hero.transform().worldPose();
    // The pose must keep the sign of the scale, or a mirrored hero could not be told from an
    // unmirrored one.
    EXPECT_NEAR(pose.scaleX, -0.3f, kEps);
    EXPECT_NEAR(pose.scaleY, 0.3f, kEps);
}

TEST_F(TransformTest, RotationReadsBackAsARealQuaternion) {
    GameObject& o = make("stone");
    o.transform().setEulerAngles({0, 0, 90});
    Quat q = o.transform().rotation();
    // A turn of 90 degrees about z has z = sin 45 and w = cos 45, both the square root of one
    // half. Raw degrees in these fields would fail here.
    EXPECT_NEAR(q.z, std::sqrt(0.5f), kEps);
    EXPECT_NEAR(q.w, std::sqrt(0.5f), kEps);
    o.transform().rotateZ(90);
    EXPECT_NEAR(o.transform().eulerAngles().z, 180, kEps);
    // A quaternion and its negation describe the same rotation, so only the size of the component
    // is compared.
    EXPECT_NEAR(std::fabs(o.transform().rotation().z), 1, kEps);
    o.transform().setEulerAngles({0, 180, 0});
    EXPECT_NEAR(std::fabs(o.transform().rotation().y), 1, kEps);
    EXPECT_NEAR(o.transform().rotation().z, 0, kEps);
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPose) {
    GameObject& platform = make("Platform", {10, 2, 0});
    platform.transform().setLocalScale({2, 2, 1});
    GameObject& hero = make("hero", {11, 3, 0});
    hero.transform().setLocalScale({-0.4f, 0.4f, 0.4f});
    hero.transform().setParent(&platform.transform());
    expectNear(hero.transform().position(), {11, 3, 0});
    expectNear(hero.transform().lossyScale(), {-0.4f, 0.4f, 0.4f});
    // The local scale is the world scale divided by the parent's: -0.4 / 2 = -0.2 in x, 0.4 / 2 =
    // 0.2 in y and 0.4 / 1 in z.
    expectNear(hero.transform().localScale(), {-0.2f, 0.2f, 0.4f});
    platform.transform().translate({1, 0, 0}, Space::World);
    expectNear(hero.transform().position(), {12, 3, 0});  // rides its parent
    hero.transform().setParent(nullptr);
    expectNear(hero.transform().position(), {12, 3, 0});
    // Leaving the parent multiplies its scale back in, so the local values return to what they
    // were before the hero was attached.
    expectNear(hero.transform().localScale(), {-0.4f, 0.4f, 0.4f});
    EXPECT_EQ(hero.parent(), nullptr);
    // The hero is a root again and still the same object: a reference held from before both moves
    // stays valid.
    EXPECT_EQ(engine.find("hero"), &hero);
}

TEST_F(TransformTest, MirroredChildTurnsTheOtherWayInWorldTerms) {
    GameObject& parent = make("parent");
    parent.transform().setEulerAngles({0, 180, 0});
    GameObject& axe = make("axe", {}, &parent);
    axe.transform().rotateZ(30);
    // Seen on screen the child turned clockwise: its local x axis points down-left.
    Vec2 dir = axe.transform().transformDirection({1, 0});
    // The child's 30 degree turn gives (0.866, 0.5), and the parent's half turn about y negates
    // only x, leaving (-0.866, 0.5).
    EXPECT_NEAR(dir.x, -std::cos(30 * kDegToRad), kEps);
    EXPECT_NEAR(dir.y, std::sin(30 * kDegToRad), kEps);
}

/// A template whose behaviour points at its own child: the copy must point at its copy.
struct Holder : Cloneable<Holder, Behaviour> {
    int speed = 0;
    Transform* probe = nullptr;
    // Exchanges a pointer into the source tree for its counterpart in the copy. A behaviour that
    // holds pointers to its own children needs this override, or its copy would go on using the
    // template's child.
    void remapReferences(const ReferenceMap& map) override { probe = map.remap(probe); }
};

TEST_F(TransformTest, InstantiateCopiesFieldsAndRemapsInnerReferences) {
    // The template is built on the stack and never handed to the engine, so it takes no part in
    // the scene.
    GameObject prefab("Enemy");
    prefab.setTag("enemy");
    prefab.setLayer(9);
    GameObject& probe = prefab.createChild("probe");
    probe.transform().setLocalPosition({0.5f, -0.5f, 0});
    auto& h = prefab.addComponent<Holder>();
    h.speed = 3;
    h.probe = &probe.transform();

    GameObject& copy = engine.instantiate(prefab, {5, 1, 0}, Quat::halfTurnY());
    auto* ch = copy.getComponent<Holder>();
    ASSERT_NE(ch, nullptr);
    EXPECT_EQ(ch->speed, 3);
    EXPECT_EQ(copy.tag(), "enemy");
    EXPECT_EQ(copy.layer(), 9);
    ASSERT_NE(ch->probe, nullptr);
    EXPECT_EQ(&ch->probe->gameObject(), copy.findChild("probe"));
    // The half turn makes the probe's offset (0.5, -0.5) into (-0.5, -0.5); added to the copy's
    // place (5, 1) that gives (4.5, 0.5).
    expectNear(ch->probe->position(), {4.5f, 0.5f, 0});
    EXPECT_TRUE(ch->attached()) << "awakened before instantiate returns";
    EXPECT_FALSE(h.attached()) << "the template stays outside the scene";
}

}  // namespace
}  // namespace hop
