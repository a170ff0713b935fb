// Trigger entries: once per pair, on both sides, never between kinematic and static.
#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace hop {
namespace {

using testing::ContactLog;
using testing::PhysicsFixture;

// Checks when a trigger zone reports an entry and to whom. zone() builds the trigger, by default
// covering -2 to 2 on both axes, and heroInZone() puts a weightless box into it and steps until
// the entry is logged, so a test can go on from there. An entry is noted when an overlap starts,
// not while it lasts, and both objects are told if they have a log. At least one side needs a
// dynamic body for that.
class TriggerTest : public PhysicsFixture {
  protected:
    GameObject& zone(Vec2 at = {0, 0}, Vec2 size = {4, 4}) {
        GameObject& z = make("zone", {at.x, at.y, 0});
        auto& c = z.addComponent<BoxCollider2D>();
        c.setSize(size);
        c.setTrigger(true);
        return z;
    }
    /// A weightless hero box that has just entered a zone; the zone's log is `zoneLog`.
    GameObject& heroInZone() {
        zoneLog = &log(zone());
        Rigidbody2D* rb = nullptr;
        GameObject& hero = box("hero", {0, 0}, &rb);
        rb->setGravityScale(0);
        stepPhysics(3);
        return hero;
    }
    ContactLog* zoneLog = nullptr;
};

TEST_F(TriggerTest, EntryFiresOnceOnBothSidesWithTheOtherCollider) {
    GameObject& z = zone();
    // This local reference hides the fixture's pointer of the same name, which is set only by
    // heroInZone().
    ContactLog& zoneLog = log(z);
    GameObject& coin = box("hero", {0, 3});
    ContactLog& heroLog = log(coin);
    stepPhysics(80);  // falls right through the zone
    // Below -2.5 the box has left the zone entirely, so the single entries also show that leaving
    // adds none.
    EXPECT_LT(coin.transform().position().y, -3);
    EXPECT_EQ(zoneLog.kinds(), "trigger");
    EXPECT_EQ(zoneLog.entries[0].other, "hero");
    EXPECT_EQ(heroLog.kinds(), "trigger");
    EXPECT_EQ(heroLog.entries[0].other, "zone");
}

TEST_F(TriggerTest, AShapeMadeOfSeveralPartsEntersOnce) {
    GameObject& z = zone();
    ContactLog& zoneLog = log(z);
    GameObject& hero = make("hero", {0, 4, 0});
    hero.addComponent<Rigidbody2D>();
    // The capsule starts with its lower end at 3.25, above the zone, and sinks in gradually; parts
    // that arrive in different steps must still count as one entry.
    hero.addComponent<CapsuleCollider2D>().setSize({0.5f, 1.5f});
    stepPhysics(80);
    EXPECT_EQ(zoneLog.kinds(), "trigger");
}

TEST_F(TriggerTest, LeavingAndComingBackEntersAgain) {
    GameObject& hero = heroInZone();
    hero.transform().setPosition({10, 0, 0});
    // The steps spent outside matter: the overlap has to be seen to end before a return can count
    // as new.
    stepPhysics(2);
    hero.transform().setPosition({0, 0, 0});
    stepPhysics(2);
    EXPECT_EQ(zoneLog->kinds(), "trigger trigger");
}

TEST_F(TriggerTest, FlippingInsideAZoneDoesNotEnterAgain) {
    GameObject& hero = heroInZone();
    // A negative x scale mirrors the centred box onto itself, so the overlap is never broken.
    hero.transform().setLocalScale({-1, 1, 1});
    stepPhysics(3);
    EXPECT_EQ(zoneLog->kinds(), "trigger");
}

TEST_F(TriggerTest, WhoReportsToWhom) {
    struct Case {
        const char* what;
        bool moverKinematic;
        bool moverTrigger;
        bool zoneHasKinematicBody;
        int entries;  // on the zone
    };
    // The zone hears of a dynamic mover, trigger or not, and of no kinematic one, whether the zone
    // has a kinematic body or none.
    const Case cases[] = {
        {"dynamic body in a static zone", false, false, false, 1},
        {"kinematic body in a static zone", true, false, false, 0},
        {"dynamic trigger in a static zone", false, true, false, 1},
        {"kinematic body in a kinematic zone", true, false, true, 0},
        {"dynamic body in a kinematic zone", false, false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine.loadSceneNow(0);
        GameObject& z = zone();
        if (c.zoneHasKinematicBody) z.addComponent<Rigidbody2D>().setKinematic(true);
        ContactLog& zoneLog = log(z);
        Rigidbody2D* rb = nullptr;
        GameObject& mover = box("mover", {0, 0}, &rb);
        rb->setGravityScale(0);
        // Set before the first step, so the first overlap is already judged by the case's
        // settings.
        rb->setKinematic(c.moverKinematic);
        mover.getComponent<BoxCollider2D>()->setTrigger(c.moverTrigger);
        stepPhysics(3);
        EXPECT_EQ(zoneLog.count("trigger"), c.entries);
        EXPECT_EQ(zoneLog.count("begin"), 0);
    }
}

TEST_F(TriggerTest, ADisabledZoneIsNotEntered) {
    GameObject& z = zone();
    ContactLog& zoneLog = log(z);
    z.getComponent<BoxCollider2D>()->setEnabled(false);
    box("hero", {0, 3});
    stepPhysics(60);
    EXPECT_EQ(zoneLog.count("trigger"), 0);
}

}  // namespace
}  // namespace hop
