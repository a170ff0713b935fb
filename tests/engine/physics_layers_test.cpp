// The engine-wide layer pairs and layer names.
#include <gtest/gtest.h>

#include "physics_fixture.h"
#include "platform/engine/log.h"

namespace hop {
namespace {

using testing::ContactLog;
using testing::PhysicsFixture;

// Checks which layer pairs may touch, and the names given to layers, through the contacts an enemy
// on layer 9 has with a floor on layer 0. restingEnemy() builds both, lets them settle and empties
// their logs, so a test then changes a pair or a layer, steps, and reads only the hooks that
// followed. The pairs and names belong to an engine rather than to a scene, which is why they are
// passed an engine and outlive a scene load. Changes to a pair show up in the hooks at the next
// physics step.
class LayerTest : public PhysicsFixture {
  protected:
    /// An enemy (layer 9) resting on a floor (layer 0), both logging, after settling.
    GameObject* ground = nullptr;
    // These pointers stay null until restingEnemy() has run.
    GameObject* enemy = nullptr;
    ContactLog* floorLog = nullptr;
    ContactLog* enemyLog = nullptr;

    // A pair ignored before this call already applies while the enemy settles, so it then sinks
    // into the floor instead of resting. Hooks from the three settling steps are discarded.
    void restingEnemy() {
        ground = &floor();
        floorLog = &log(*ground);
        enemy = &box("enemy", {0, 0.52f});
        enemy->setLayer(9);
        enemyLog = &log(*enemy);
        stepPhysics(3);
        floorLog->entries.clear();
        enemyLog->entries.clear();
    }
};

TEST_F(LayerTest, IgnoringAPairEndsTheContactNextStepAndAllowingItBeginsItAgain) {
    restingEnemy();
    // Without gravity the enemy stays where it is while the pair is ignored; otherwise it would
    // sink during those steps.
    enemy->getComponent<Rigidbody2D>()->setGravityScale(0);
    Physics2D::ignoreLayerCollision(engine, 9, 0);
    // Set as (9, 0) and read as (0, 9): the order of the two layers does not matter.
    EXPECT_TRUE(Physics2D::getIgnoreLayerCollision(engine, 0, 9));
    stepPhysics(1);
    EXPECT_EQ(enemyLog->kinds(), "end");
    EXPECT_EQ(floorLog->kinds(), "end");
    stepPhysics(3);
    // Still a single end after three more steps, so an ignored pair reports nothing further.
    EXPECT_EQ(enemyLog->kinds(), "end");

    enemyLog->entries.clear();
    Physics2D::ignoreLayerCollision(engine, 9, 0, false);
    stepPhysics(1);
    EXPECT_EQ(enemyLog->kinds(), "begin");
}

TEST_F(LayerTest, AnIgnoredPairFallsThrough) {
    Physics2D::ignoreLayerCollision(engine, 0, 9);
    restingEnemy();
    stepPhysics(20);
    EXPECT_TRUE(enemyLog->entries.empty());
    EXPECT_LT(enemy->transform().position().y, 0);
}

TEST_F(LayerTest, OtherPairsAreUntouched) {
    restingEnemy();
    // Both pairs share a layer with enemy and floor (9, 0) without being that pair, so the contact
    // must go on, with one stay for each of the two steps.
    Physics2D::ignoreLayerCollision(engine, 9, 9);
    Physics2D::ignoreLayerCollision(engine, 8, 0);
    stepPhysics(2);
    EXPECT_EQ(enemyLog->kinds(), "stay stay");
}

TEST_F(LayerTest, TriggersFollowThePairsToo) {
    GameObject& zone = make("zone", {0, 0, 0});
    zone.addComponent<BoxCollider2D>().setTrigger(true);
    zone.setLayer(10);
    Physics2D::ignoreLayerCollision(engine, 10, 8);
    GameObject& hero = box("hero", {0, 0});
    hero.setLayer(8);
    hero.getComponent<Rigidbody2D>()->setGravityScale(0);
    ContactLog& l = log(hero);
    stepPhysics(3);
    EXPECT_EQ(l.count("trigger"), 0);
    Physics2D::ignoreLayerCollision(engine, 10, 8, false);
    // The hero has been inside the zone all along without moving, so allowing the pair is enough
    // to cause the entry.
    stepPhysics(1);
    EXPECT_EQ(l.kinds(), "trigger");
}

TEST_F(LayerTest, MovingAnObjectToAnIgnoredLayerEndsItsContacts) {
    Physics2D::ignoreLayerCollision(engine, 12, 0);
    restingEnemy();
    enemy->setLayer(12);
    stepPhysics(1);
    EXPECT_EQ(enemyLog->kinds(), "end");
}

TEST_F(LayerTest, EachEngineSwitchesItsOwnPairsAndKeepsThemAcrossSceneLoads) {
    restingEnemy();
    Engine other;
    GameObject& f2 = other.createObject("floor2");
    f2.transform().setPosition({0, -0.5f, 0});
    f2.addComponent<BoxCollider2D>().setSize({10, 1});
    GameObject& e2 = other.createObject("enemy2");
    e2.setLayer(9);
    e2.transform().setPosition({0, 0.52f, 0});
    e2.addComponent<Rigidbody2D>();
    e2.addComponent<BoxCollider2D>();
    auto& l2 = e2.addComponent<ContactLog>();
    // Four frames of 0.01 s make two physics steps, enough for the contact to begin.
    for (int i = 0; i < 4; ++i) other.runFrame(0.01f);
    ASSERT_EQ(l2.count("begin"), 1);

    // Two games side by side: a pair switched off in one (a hero turning invulnerable)
    // still touches in the other.
    Physics2D::ignoreLayerCollision(engine, 0, 9);
    l2.entries.clear();
    for (int i = 0; i < 2; ++i) other.runFrame(0.01f);
    EXPECT_EQ(l2.count("end"), 0) << l2.kinds();
    EXPECT_GE(l2.count("stay"), 1) << l2.kinds();
    EXPECT_FALSE(Physics2D::getIgnoreLayerCollision(other, 0, 9));
    stepPhysics(1);
    // Running the other engine did not step this one, so its log holds just the end from the
    // single step above.
    EXPECT_EQ(enemyLog->kinds(), "end");

    Physics2D::setLayerName(engine, 13, "Salyangoz");
    EXPECT_EQ(Physics2D::nameToLayer(other, "Salyangoz"), -1);

    engine.loadSceneNow(3);
    EXPECT_TRUE(Physics2D::getIgnoreLayerCollision(engine, 9, 0));
    EXPECT_EQ(Physics2D::nameToLayer(engine, "Salyangoz"), 13);
}

TEST_F(LayerTest, ResetMakesEveryPairCollide) {
    Physics2D::ignoreLayerCollision(engine, 1, 2);
    // A layer paired with itself, and the highest valid layer, so the reset is checked at the edge
    // of the table too.
    Physics2D::ignoreLayerCollision(engine, 31, 31);
    Physics2D::resetLayerCollisions(engine);
    for (int a = 0; a < 32; ++a)
        for (int b = 0; b < 32; ++b) ASSERT_FALSE(Physics2D::getIgnoreLayerCollision(engine, a, b));
}

TEST_F(LayerTest, LayerNamesHaveTheEngineDefaultsAndTakeSceneNames) {
    struct Case {
        int layer;
        const char* name;
    };
    // Each name is looked up in both directions, from name to number and back.
    const Case defaults[] = {
        {0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"}, {4, "Water"},
        {5, "UI"},      {8, "Player"},        {9, "Enemy"}};
    for (const Case& c : defaults) {
        EXPECT_EQ(Physics2D::nameToLayer(engine, c.name), c.layer) << c.name;
        EXPECT_EQ(Physics2D::layerToName(engine, c.layer), c.name);
    }
    EXPECT_EQ(Physics2D::nameToLayer(engine, "Salyangoz"), -1);
    Physics2D::setLayerName(engine, 13, "Salyangoz");
    EXPECT_EQ(Physics2D::nameToLayer(engine, "Salyangoz"), 13);
    EXPECT_EQ(Physics2D::nameToLayer(engine, ""), -1);
    EXPECT_EQ(Physics2D::layerToName(engine, 12), "");
    Physics2D::setLayerName(engine, 13, "");
}

TEST_F(LayerTest, LayersOutsideTheRangeAreRefusedWithAMessage) {
    Physics2D::ignoreLayerCollision(engine, 32, 0);
    Physics2D::ignoreLayerCollision(engine, 0, -1);
    Physics2D::setLayerName(engine, 40, "Salyangoz");
    // A refused call must not land on another layer: 32 cut to five bits would be 0, and the first
    // call would then have switched off (0, 0).
    EXPECT_FALSE(Physics2D::getIgnoreLayerCollision(engine, 0, 0));
    EXPECT_EQ(Physics2D::nameToLayer(engine, "Salyangoz"), -1);
    // One message per refused call, in call order, and each names the bad number. The lookups with
    // valid layers or unknown names add none.
    ASSERT_EQ(log().lines().size(), 3u);
    EXPECT_NE(log().lines()[0].find("32"), std::string::npos);
    EXPECT_NE(log().lines()[1].find("-1"), std::string::npos);
    EXPECT_NE(log().lines()[2].find("40"), std::string::npos);
}

}  // namespace
}  // namespace hop
