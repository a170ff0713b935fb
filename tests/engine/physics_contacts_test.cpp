// Contact callbacks as the game's rules read them: who hears them, when, and which way
// the normal points.
#include <gtest/gtest.h>

#include "physics_fixture.h"
#include "platform/engine/log.h"

namespace hop {
namespace {

using testing::ContactLog;
using testing::PhysicsFixture;

// The fixture is shared by the contact tests. A frame is 0.01 s against the fixed physics step of
// 0.02 s, so one step(1) right after stepPhysics is a frame in which no contact is delivered. A
// box is one unit high and the default floor has its top at y = 0, so a box placed at 0.52 starts
// with a gap of 0.02, close enough for the first step to report a contact.
class ContactTest : public PhysicsFixture {
  protected:
    // The members refer to live scene objects, so a Settled must not be used after its box is
    // destroyed or the scene is loaded anew.
    struct Settled {
        GameObject& box;
        Rigidbody2D* body;
        ContactLog& log;
    };
    /// A box that has landed on the floor, its log emptied of the landing.
    Settled settledBox() {
        floor();
        Rigidbody2D* rb = nullptr;
        GameObject& b = box("box", {0, 0.52f}, &rb);
        ContactLog& l = log(b);
        stepPhysics(5);
        // Five steps have logged the begin and the stays after it. With those gone, a later begin
        // count of 0 means that the landing contact was kept, and a count of 1 means a real second
        // landing.
        l.entries.clear();
        return {b, rb, l};
    }
};

TEST_F(ContactTest, LandingBoxSeesNormalUpAndFloorSeesNormalDown) {
    GameObject& ground = floor();
    ContactLog& floorLog = log(ground);
    GameObject& falling = box("box", {0, 2});
    ContactLog& boxLog = log(falling);
    // The box drops 1.5 units, from 2 to its resting height of 0.5, which takes about 0.55 s or 28
    // steps. The rest of the 60 steps leaves stays in both logs for the checks on the last
    // entries.
    stepPhysics(60);

    const auto* landed = boxLog.first("begin");
    ASSERT_NE(landed, nullptr);
    EXPECT_EQ(landed->other, "floor");
    EXPECT_GT(landed->normal.y, 0.9f);
    EXPECT_GE(landed->points, 1);
    const auto* hit = floorLog.first("begin");
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->other, "box");
    EXPECT_LT(hit->normal.y, -0.9f);
    // Stays carry the same convention.
    EXPECT_GT(boxLog.entries.back().normal.y, 0.9f);
    EXPECT_LT(floorLog.entries.back().normal.y, -0.9f);
}

TEST_F(ContactTest, BeginOnceThenStayEveryStepThenEndTheStepAfterLeaving) {
    floor();
    GameObject& b = box("box", {0, 0.52f});
    ContactLog& l = log(b);
    stepPhysics(1);
    ASSERT_EQ(l.kinds(), "begin");
    EXPECT_EQ(l.entries[0].step, 1);
    stepPhysics(5);
    EXPECT_EQ(l.kinds(), "begin stay stay stay stay stay");
    // Entry 0 is the begin of step 1, so entry i is the i-th stay and belongs to step 1 + i; entry
    // 5 is from step 6. A skipped or doubled stay would shift the numbers.
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(l.entries[static_cast<size_t>(i)].step, 1 + i);

    // Frames without a physics step bring nothing.
    step(1);
    EXPECT_EQ(l.entries.size(), 6u);

    b.transform().setPosition({0, 5, 0});
    // The log is emptied after the move, so the end found below can only have come from the step
    // that follows, not from the move itself.
    l.entries.clear();
    stepPhysics(1);
    ASSERT_EQ(l.kinds(), "end");
    EXPECT_EQ(l.entries[0].other, "floor");
    // An end has no touching points left to report, so a handler must not count on a point being
    // there.
    EXPECT_EQ(l.entries[0].points, 0);
    stepPhysics(3);
    EXPECT_EQ(l.kinds(), "end");
}

TEST_F(ContactTest, ChildColliderReportsToItsObjectAndToTheBodysObject) {
    GameObject& ground = floor();
    ContactLog& floorLog = log(ground);
    GameObject& hero = make("hero", {0, 0.52f, 0});
    hero.addComponent<Rigidbody2D>();
    // The child has a collider but no body of its own, so the collider joins the parent's body.
    // That is why one touch is logged on both objects.
    GameObject& feet = make("feet", {0, 0.52f, 0}, &hero);
    feet.addComponent<BoxCollider2D>();
    ContactLog& heroLog = log(hero);
    ContactLog& feetLog = log(feet);
    stepPhysics(5);

    ASSERT_NE(heroLog.first("begin"), nullptr);
    ASSERT_NE(feetLog.first("begin"), nullptr);
    EXPECT_EQ(heroLog.first("begin")->other, "floor");
    // The other object of a contact is the collider's body object, not the child.
    ASSERT_NE(floorLog.first("begin"), nullptr);
    EXPECT_EQ(floorLog.first("begin")->other, "hero");
    // An event tells the two levels apart: collider is the exact part that touched, here the
    // child's, while rigidbody is the parent's. otherCollider is the listener's own side, so for
    // the floor it is the floor's collider.
    EXPECT_EQ(floorLog.last.collider->gameObject().name(), "feet");
    EXPECT_EQ(floorLog.last.rigidbody, hero.getComponent<Rigidbody2D>());
    EXPECT_EQ(floorLog.last.otherCollider, ground.getComponent<Collider2D>());
}

TEST_F(ContactTest, DisablingAColliderEndsItsContactsInTheNextStep) {
    floor();
    GameObject& b = box("box", {0, 0.52f});
    ContactLog& l = log(b);
    stepPhysics(3);
    ASSERT_EQ(l.count("begin"), 1);
    l.entries.clear();

    b.getComponent<BoxCollider2D>()->setEnabled(false);
    stepPhysics(1);
    EXPECT_EQ(l.kinds(), "end");
    // It no longer holds the box up.
    stepPhysics(20);
    // By now 21 steps of free fall have gone by, about 0.9 units, which takes the centre from
    // roughly 0.5 to well below the floor's top at 0.
    EXPECT_LT(b.transform().position().y, 0.0f);
    EXPECT_EQ(l.kinds(), "end");
}

TEST_F(ContactTest, ReEnablingAColliderWhileOverlappingBeginsInTheNextStep) {
    GameObject& ground = floor();
    ContactLog& floorLog = log(ground);
    GameObject& b = box("box", {0, 0.52f});
    // Without gravity the box hovers at the same height while the floor is switched off, so the
    // two still overlap when it comes back.
    b.getComponent<Rigidbody2D>()->setGravityScale(0);
    stepPhysics(2);
    ground.getComponent<BoxCollider2D>()->setEnabled(false);
    stepPhysics(2);
    floorLog.entries.clear();
    ground.getComponent<BoxCollider2D>()->setEnabled(true);
    stepPhysics(1);
    EXPECT_EQ(floorLog.kinds(), "begin");
}

TEST_F(ContactTest, DisableAndEnableBeforeTheNextStepChangesNothing) {
    floor();
    GameObject& b = box("box", {0, 0.52f});
    ContactLog& l = log(b);
    stepPhysics(3);
    l.entries.clear();
    auto* c = b.getComponent<BoxCollider2D>();
    // Both switches fall between two steps. The contact is there before and after, so the next
    // step reports a plain stay rather than an end and a begin.
    c->setEnabled(false);
    c->setEnabled(true);
    stepPhysics(2);
    EXPECT_EQ(l.kinds(), "stay stay");
}

TEST_F(ContactTest, HidingAnObjectEndsItsContactsAndFreezesItsBody) {
    GameObject& ground = floor();
    ContactLog& floorLog = log(ground);
    GameObject& b = box("box", {0, 0.52f});
    stepPhysics(3);
    floorLog.entries.clear();
    b.setActive(false);
    Vec3 where = b.transform().position();
    stepPhysics(1);
    EXPECT_EQ(floorLog.kinds(), "end");
    stepPhysics(10);
    // The comparison is exact: through 11 steps neither gravity nor a write-back from physics may
    // move the hidden object, although its contact with the floor has ended.
    EXPECT_EQ(b.transform().position(), where);
    floorLog.entries.clear();
    b.setActive(true);
    stepPhysics(1);
    EXPECT_EQ(floorLog.kinds(), "begin");
}

TEST_F(ContactTest, FlippingScaleOrTurningABodyOnTheFloorDoesNotBeginAgain) {
    struct Case {
        const char* what;
        void (*flip)(Transform&);
    };
    const Case cases[] = {
        {"negative x scale",
         [](Transform& t) {
             t.setLocalScale({-1, 1, 1});
         }},
        {"half turn about y",
         [](Transform& t) {
             t.setEulerAngles({0, 180, 0});
         }},
        {"grow",
         [](Transform& t) {
             t.setLocalScale({1.2f, 1, 1});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The reload clears away the floor and box of the previous case, so each case has to make
        // its objects and logs again.
        engine.loadSceneNow(0);
        GameObject& ground = floor();
        ContactLog& floorLog = log(ground);
        GameObject& b = box("box", {0, 0.52f});
        // The offset makes the mirroring cases do something. The collider's centre jumps from 0.1
        // to -0.1, whereas a centred box would look the same after the flip.
        b.getComponent<BoxCollider2D>()->setOffset({0.1f, 0});
        ContactLog& l = log(b);
        stepPhysics(5);
        ASSERT_EQ(l.count("begin"), 1);
        l.entries.clear();
        floorLog.entries.clear();

        c.flip(b.transform());
        stepPhysics(3);
        EXPECT_EQ(l.kinds(), "stay stay stay");
        EXPECT_EQ(floorLog.kinds(), "stay stay stay");
        // The flips set absolute values, so this second call writes what is already there.
        // Rewriting an unchanged scale or rotation must not restart the contact either.
        c.flip(b.transform());
        stepPhysics(1);
        EXPECT_EQ(l.count("begin"), 0);
        EXPECT_EQ(l.count("end"), 0);
    }
}

TEST_F(ContactTest, MirroringMovesTheColliderOffsetToTheOtherSide) {
    GameObject& o = make("thing", {0, 0, 0});
    auto& c = o.addComponent<BoxCollider2D>();
    c.setOffset({2, 0});
    // The bounds give the left edge and the width, so the centre is the edge plus half the width.
    EXPECT_NEAR(c.bounds().x + c.bounds().w / 2, 2.0f, 1e-3f);
    o.transform().setLocalScale({-1, 1, 1});
    EXPECT_NEAR(c.bounds().x + c.bounds().w / 2, -2.0f, 1e-3f);
    o.transform().setEulerAngles({0, 180, 0});  // mirror twice: back to the right
    EXPECT_NEAR(c.bounds().x + c.bounds().w / 2, 2.0f, 1e-3f);
    // With the scale back at 1 only the half turn is left, and that alone mirrors the offset: 2
    // becomes -2. Scale and turn each flip the side, so two together cancel out.
    o.transform().setLocalScale({1, 1, 1});
    EXPECT_NEAR(c.bounds().x + c.bounds().w / 2, -2.0f, 1e-3f);
}

TEST_F(ContactTest, ScaleAndRotationShapeTheCollider) {
    GameObject& o = make("thing", {1, 1, 0});
    auto& c = o.addComponent<BoxCollider2D>();
    c.setSize({2, 1});
    o.transform().setLocalScale({2, 3, 1});
    Rect r = c.bounds();
    EXPECT_NEAR(r.w, 4.0f, 1e-3f);
    EXPECT_NEAR(r.h, 3.0f, 1e-3f);
    // The scale works along the collider's own axes before the turn: 2 x 2 = 4 wide and 1 x 3 = 3
    // high, which a quarter turn swaps to 3 by 4. Turning first and scaling afterwards would give
    // 2 by 6 instead.
    o.transform().setEulerAngles({0, 0, 90});
    r = c.bounds();
    EXPECT_NEAR(r.w, 3.0f, 1e-3f);
    EXPECT_NEAR(r.h, 4.0f, 1e-3f);
    EXPECT_NEAR(r.x + r.w / 2, 1.0f, 1e-3f);
}

TEST_F(ContactTest, DestroyedObjectsGiveTheSurvivorAnEndWithTheirNameAndTag) {
    GameObject& ground = floor();
    ContactLog& floorLog = log(ground);
    struct TagReader : Cloneable<TagReader, Behaviour> {
        std::string seen;
        // The reference is taken inside the callback and tested after it. It has to turn empty by
        // itself once the object has gone, so a behaviour that stores one can check it before use.
        Ref<GameObject> kept;
        void onContactEnd(const Collision& c) override {
            seen = c.gameObject->name() + "/" + c.gameObject->tag();
            kept = c.gameObject;
        }
    };
    auto& reader = ground.addComponent<TagReader>();
    // One after the other: what stands in for the first must not leak into the second.
    const struct {
        const char* name;
        const char* tag;
    } cases[] = {{"stone", "ates"}, {"a shell kicked from far away", "SalyangozTop"}};
    for (const auto& c : cases) {
        GameObject& b = box(c.name, {0, 0.52f});
        b.setTag(c.tag);
        stepPhysics(3);
        floorLog.entries.clear();
        reader.seen.clear();

        engine.destroy(b);
        // This frame removes the object but has no physics step, so the floor is not told yet. The
        // end waits for the next step, when the object itself is no longer there.
        step(1);  // the object goes at the end of this frame
        EXPECT_EQ(floorLog.count("end"), 0) << c.name;
        floorLog.entries.clear();
        stepPhysics(1);
        EXPECT_EQ(floorLog.kinds(), "end") << c.name;
        // The collider went with its object, so the event carries null here, while the name and
        // tag can still be read through gameObject. An end handler must check the collider before
        // using it.
        EXPECT_EQ(floorLog.last.collider, nullptr) << c.name;
        EXPECT_EQ(reader.seen, std::string(c.name) + "/" + c.tag);
        EXPECT_FALSE(reader.kept) << c.name << ": gone once its end was delivered";
        stepPhysics(2);
        EXPECT_EQ(floorLog.kinds(), "end") << c.name;
    }
}

TEST_F(ContactTest, DestroyingBothSidesTellsNobody) {
    GameObject& ground = floor();
    GameObject& b = box("box", {0, 0.52f});
    stepPhysics(3);
    engine.destroy(b);
    engine.destroy(ground);
    step(1);
    // Both sides are freed before the step that would deliver their end, so there is nobody left
    // to call. The watcher is made afterwards, has no collider and must hear nothing of the old
    // pair.
    GameObject& watcher = make("watcher");
    ContactLog& l = log(watcher);
    stepPhysics(2);
    EXPECT_TRUE(l.entries.empty());
}

TEST_F(ContactTest, BodyTypeSwitchesKeepTheContactAndKeepWorking) {
    auto [b, rb, l] = settledBox();
    rb->setKinematic(true);
    EXPECT_TRUE(rb->isKinematic());
    rb->setVelocity({0, 1});
    stepPhysics(5);  // kinematic: follows its velocity, no gravity, and leaves the floor
    EXPECT_NEAR(rb->velocity().y, 1.0f, 1e-5f);
    // Five steps at 1 unit per second lift the box by 5 x 0.02 = 0.1.
    EXPECT_NEAR(b.transform().position().y, 0.52f + 0.1f, 0.02f);
    EXPECT_EQ(l.count("begin"), 0);

    rb->setKinematic(false);
    // Clearing the velocity lets the fall start from rest at about 0.62. The 0.12 units down to
    // the floor take some 8 steps, so 30 are enough to land, and the emptied log then holds
    // exactly one begin.
    rb->setVelocity({0, 0});
    stepPhysics(30);  // dynamic again: falls back and lands
    EXPECT_NEAR(b.transform().position().y, 0.5f, 0.05f);
    EXPECT_EQ(l.count("begin"), 1);
    EXPECT_FLOAT_EQ(rb->mass(), 1.0f);
}

TEST_F(ContactTest, SwitchingToKinematicWhileTouchingTheFloorEndsTheContactOnly) {
    auto [b, rb, l] = settledBox();
    rb->setKinematic(true);  // kinematic and static never touch
    stepPhysics(2);
    EXPECT_EQ(l.kinds(), "end");
    l.entries.clear();
    rb->setKinematic(false);  // still overlapping: a fresh begin
    stepPhysics(1);
    EXPECT_EQ(l.kinds(), "begin");
}

TEST_F(ContactTest, HandlersMayChangeThePhysicsTheyAreToldAbout) {
    floor();
    // On landing: switch off its own collider and make itself kinematic at once.
    struct Reactor : Cloneable<Reactor, Behaviour> {
        int begins = 0, ends = 0;
        // The three changes are made while the contact is still being delivered, and they remove
        // the very collider the event is about. The box must still get one end for its one begin.
        // It falls half a unit in about 16 steps, which leaves time for that end within the 30.
        void onContactBegin(const Collision&) override {
            ++begins;
            gameObject().getComponent<Rigidbody2D>()->setKinematic(true);
            gameObject().getComponent<BoxCollider2D>()->setEnabled(false);
            gameObject().addComponent<CircleCollider2D>().setTrigger(true);
        }
        void onContactEnd(const Collision&) override { ++ends; }
    };
    GameObject& b = box("box", {0, 1});
    auto& r = b.addComponent<Reactor>();
    stepPhysics(30);
    EXPECT_EQ(r.begins, 1);
    EXPECT_EQ(r.ends, 1);
}

TEST_F(ContactTest, StaticColliderMovedByCodePushesARestingBoxUp) {
    GameObject& platform = make("Platform", {0, -0.5f, 0});
    platform.addComponent<BoxCollider2D>().setSize({4, 1});
    GameObject& b = box("box", {0, 0.52f});
    ContactLog& l = log(b);
    stepPhysics(5);
    // Rise 1 unit over 1 s, moved every frame the way level code moves platforms.
    for (int frame = 0; frame < 100; ++frame) {
        // Two frames fall into one physics step, so the platform jumps 0.02 units at a time under
        // the box. The box has to be pushed out each time without losing the contact: its top goes
        // from 0 to 1, so the box ends at 1.5.
        platform.transform().translate({0, 0.01f, 0});
        step(1);
    }
    stepPhysics(5);
    EXPECT_NEAR(b.transform().position().y, 1.5f, 0.05f);
    EXPECT_EQ(l.count("begin"), 1);
    EXPECT_EQ(l.count("end"), 0);
}

TEST_F(ContactTest, ChildWithItsOwnBodyFollowsItsMovingParent) {
    GameObject& platform = make("Platform", {0, -0.5f, 0});
    platform.addComponent<BoxCollider2D>().setSize({40, 1});
    GameObject& hero = box("hero", {0, 0.52f});
    stepPhysics(5);
    // From here a move of the platform also moves the hero's world position: 100 frames of 0.02
    // make 2 units. The transform and the body are checked separately below, because both have to
    // follow.
    hero.transform().setParent(&platform.transform());
    for (int frame = 0; frame < 100; ++frame) {
        platform.transform().translate({0.02f, 0, 0});  // 2 units per second
        step(1);
    }
    EXPECT_NEAR(hero.transform().position().x, 2.0f, 0.05f);
    EXPECT_NEAR(hero.getComponent<Rigidbody2D>()->position().x, 2.0f, 0.05f);
    EXPECT_NEAR(hero.transform().position().y, 0.5f, 0.05f);
    hero.transform().setParent(nullptr);
    // The tie is cut, so this shift must leave the hero at 2 instead of taking it to 3.
    platform.transform().translate({1, 0, 0});
    stepPhysics(1);
    EXPECT_NEAR(hero.transform().position().x, 2.0f, 0.05f);
}

TEST_F(ContactTest, CapsuleIsOneColliderWithOnePairOfCallbacks) {
    GameObject& ground = floor();
    ContactLog& floorLog = log(ground);
    GameObject& hero = make("hero", {0, 1, 0});
    hero.addComponent<Rigidbody2D>();
    auto& capsule = hero.addComponent<CapsuleCollider2D>();
    capsule.setSize({0.8f, 2});
    EXPECT_EQ(capsule.kind(), ColliderKind::Capsule);
    stepPhysics(40);
    // Callbacks count colliders, not the parts of a shape, so a rounded collider landing on the
    // floor gives a single begin.
    EXPECT_EQ(floorLog.count("begin"), 1);
    EXPECT_NEAR(hero.transform().position().y, 1.0f, 0.03f);
    EXPECT_NEAR(capsule.bounds().h, 2.0f, 0.03f);
    EXPECT_NEAR(capsule.bounds().w, 0.8f, 0.03f);
    // Lying down, its length (0.8) is not above its thickness (2): a circle of 2.
    capsule.setDirection(CapsuleDirection::Horizontal);
    EXPECT_NEAR(capsule.bounds().w, 2.0f, 0.03f);
    EXPECT_NEAR(capsule.bounds().h, 2.0f, 0.03f);
}

TEST_F(ContactTest, KindTellsTheShapesApart) {
    GameObject& o = make("o");
    // The references are of the base type, so kind is asked the way a contact handler would ask
    // it, knowing only that it has some collider.
    Collider2D& box = o.addComponent<BoxCollider2D>();
    Collider2D& capsule = o.addComponent<CapsuleCollider2D>();
    Collider2D& circle = o.addComponent<CircleCollider2D>();
    EXPECT_EQ(box.kind(), ColliderKind::Box);
    EXPECT_EQ(capsule.kind(), ColliderKind::Capsule);
    EXPECT_EQ(circle.kind(), ColliderKind::Circle);
}

TEST_F(ContactTest, ADestroyedBodyLeavesItsCollidersStatic) {
    GameObject& b = box("box", {0, 3});
    stepPhysics(1);
    // Only the body component is destroyed, not its object. That takes effect at the end of a
    // frame, which is why the height is read after one more.
    engine.destroy(*b.getComponent<Rigidbody2D>());
    step(1);
    float y = b.transform().position().y;
    stepPhysics(10);
    EXPECT_FLOAT_EQ(b.transform().position().y, y);
    EXPECT_EQ(b.getComponent<BoxCollider2D>()->attachedRigidbody(), nullptr);
    // The scene has no floor, so the ray down from y = 10 can only hit the box. Its collider has
    // therefore outlived the body and still takes part in queries.
    EXPECT_TRUE(Physics2D::raycast(engine, {0, 10}, {0, -1}, 20));
}

TEST_F(ContactTest, TemplatesCarryTheirSettingsIntoCopies) {
    // The template is a plain local object that is not in the scene, so its settings, the velocity
    // included, are held until a copy goes live. The copy then covers 3 x 0.02 x 10 = 0.6 units in
    // ten steps.
    GameObject stone("stone");
    auto& rb = stone.addComponent<Rigidbody2D>();
    rb.setGravityScale(0);
    rb.setMass(2);
    rb.setVelocity({3, 0});
    stone.addComponent<CircleCollider2D>().setRadius(0.25f);
    GameObject& copy = engine.instantiate(stone, {0, 5, 0});
    auto* live = copy.getComponent<Rigidbody2D>();
    ASSERT_NE(live, nullptr);
    EXPECT_FLOAT_EQ(live->mass(), 2);
    EXPECT_EQ(live->velocity(), Vec2(3, 0));
    stepPhysics(10);
    EXPECT_NEAR(copy.transform().position().x, 0.6f, 1e-3f);
    EXPECT_NEAR(copy.transform().position().y, 5.0f, 1e-4f);
    EXPECT_NEAR(copy.getComponent<CircleCollider2D>()->bounds().w, 0.5f, 1e-3f);
}

TEST_F(ContactTest, ACopyOfAMovingBodyStartsAtRestOnABodyOfItsOwn) {
    Rigidbody2D* rb = nullptr;
    GameObject& stone = box("stone", {0, 5}, &rb);
    rb->setGravityScale(0);
    rb->setMass(3);
    rb->setVelocity({4, 0});
    rb->setAngularVelocity(90);
    stepPhysics(5);
    GameObject& copy = engine.instantiate(stone, {0, -5, 0});
    auto* live = copy.getComponent<Rigidbody2D>();
    ASSERT_NE(live, nullptr);
    EXPECT_FLOAT_EQ(live->mass(), 3);
    EXPECT_FLOAT_EQ(live->gravityScale(), 0);
    // Mass and gravity scale are settings and are copied, but the speed and spin of a body already
    // in motion are not. This differs from a template, whose velocity was set before it ever ran
    // and does reach the copy.
    EXPECT_EQ(live->velocity(), Vec2(0, 0));
    EXPECT_EQ(live->angularVelocity(), 0);
    EXPECT_EQ(copy.getComponent<BoxCollider2D>()->attachedRigidbody(), live);

    engine.destroy(stone);  // the copy's collider and body must not lean on the original's
    stepPhysics(10);
    EXPECT_NEAR(copy.transform().position().x, 0, 1e-4f);
    EXPECT_TRUE(Physics2D::raycast(engine, {-3, -5}, {1, 0}, 6));
}

TEST_F(ContactTest, BadValuesAreRefusedWithAMessage) {
    Rigidbody2D* rb = nullptr;
    box("box", {0, 3}, &rb);
    rb->setMass(0);
    rb->setMass(-2);
    rb->setVelocity({NAN, 0});
    EXPECT_FLOAT_EQ(rb->mass(), 1);
    EXPECT_EQ(rb->velocity(), Vec2(0, 0));
    ASSERT_EQ(log().lines().size(), 3u);
    EXPECT_NE(log().lines()[0].find("box"), std::string::npos);
    EXPECT_NE(log().lines()[0].find("mass"), std::string::npos);
    EXPECT_NE(log().lines()[2].find("velocity"), std::string::npos);
    stepPhysics(1);  // and the world is still fine
    EXPECT_LT(rb->velocity().y, 0);
}

TEST_F(ContactTest, AColliderAddedBeforeItsBodyStillMovesWithIt) {
    GameObject* b = nullptr;
    build([&](Engine&) {
        b = &make("box", {0, 5, 0});
        b->addComponent<BoxCollider2D>();
        b->addComponent<Rigidbody2D>();
    });
    stepPhysics(10);
    auto* c = b->getComponent<BoxCollider2D>();
    EXPECT_EQ(c->attachedRigidbody(), b->getComponent<Rigidbody2D>());
    // The y of the bounds is the lower edge, so half the box's height of 1 leads to its centre.
    // That centre must match the transform after the fall, which shows that the collider joined a
    // body added after it.
    EXPECT_NEAR(c->bounds().y + 0.5f, b->transform().position().y, 1e-4f);
    EXPECT_LT(b->transform().position().y, 5);
}

TEST_F(ContactTest, BodiesKeptAcrossASceneLoadGoOnInTheNewWorld) {
    GameObject& keeper = box("keeper", {0, 5});
    engine.keepAcrossLoads(keeper);
    floor();
    stepPhysics(2);
    engine.loadSceneNow(4);
    EXPECT_EQ(engine.find("floor"), nullptr);
    // The new floor is lower than the old one, so a keeper still held by something of the old
    // scene would stop near 0.5. Resting at -2.5 means that it fell on through the new world; the
    // 7.5 units take about 62 of the 120 steps.
    GameObject& ground = floor(-3);
    ContactLog& floorLog = log(ground);
    stepPhysics(120);
    EXPECT_NEAR(keeper.transform().position().y, -2.5f, 0.05f);
    EXPECT_EQ(floorLog.count("begin"), 1);
}

TEST_F(ContactTest, AHandlerThatLoadsASceneLetsTheRestOfTheStepRun) {
    struct Loader : Cloneable<Loader, Behaviour> {
        // The counter lives in the test, because the behaviours are freed with their scene and
        // could not be asked afterwards.
        int* calls = nullptr;
        void onContactBegin(const Collision&) override {
            ++*calls;
            engine()->loadScene(2);  // happens at the start of the next frame
        }
    };
    int calls = 0;
    floor();
    for (float x : {-3.0f, 0.0f, 3.0f})
        box("box", {x, 0.52f}).addComponent<Loader>().calls = &calls;
    stepPhysics(1);
    // All three boxes touch down in the same step. The first handler's request must not cut off
    // the other two, since the scene stays whole until the next frame begins.
    EXPECT_EQ(calls, 3);
    step(1);
    EXPECT_EQ(engine.find("box"), nullptr);
    EXPECT_EQ(engine.sceneIndex(), 2);
    stepPhysics(2);
    EXPECT_EQ(calls, 3);
}

TEST_F(ContactTest, AHandlerThatLoadsASceneAtOnceEndsTheDelivery) {
    // The load frees the object whose behaviours are being walked, or, when the object is
    // kept, the floor the event names: the behaviours after the loader must not be reached.
    struct Loader : Cloneable<Loader, Behaviour> {
        void onContactBegin(const Collision&) override { engine()->loadSceneNow(2); }
    };
    struct Counter : Cloneable<Counter, Behaviour> {
        int* calls = nullptr;
        void onContactBegin(const Collision&) override { ++*calls; }
    };
    for (bool kept : {false, true}) {
        SCOPED_TRACE(kept ? "box kept across loads" : "box of the scene");
        engine.loadSceneNow(0);
        int later = 0;
        floor();
        GameObject& b = box("box", {0, 0.52f});
        if (kept) engine.keepAcrossLoads(b);
        b.addComponent<Loader>();
        // The counter is added after the loader, so it comes later in the walk over the box's
        // behaviours. A call to it would mean that the walk went on after the load.
        b.addComponent<Counter>().calls = &later;
        // If the box is not kept, b refers to a freed object from here on, so it may be used below
        // only in the kept round.
        stepPhysics(1);
        EXPECT_EQ(later, 0);
        EXPECT_EQ(engine.sceneIndex(), 2);
        EXPECT_EQ(engine.find("box") != nullptr, kept);
        stepPhysics(2);
        EXPECT_EQ(later, 0);
        // A kept box would also survive the reload at the top of the loop, so it has to be
        // destroyed by hand; the frame after it carries that out.
        if (kept) engine.destroy(b);
        step(1);
    }
}

}  // namespace
}  // namespace hop
