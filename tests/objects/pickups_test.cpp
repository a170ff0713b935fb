// Coins and the items that walk out of their boxes, on the pickups gallery: the hero
// collects them by touch, the items turn at walls and only at box-collider walls, a dead
// hero leaves a grow item alone, and a pickup is untouchable at once but gone only later.
#include "game/objects/boxes.h"
#include "game/objects/coin.h"
#include "game/objects/released_items.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/sprite_renderer.h"
#include "platform/services/services.h"
#include "platform/store/progress_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "support/gallery_fixture.h"

namespace hop::testing {
namespace {

// These tests drive a loaded gallery with scripted input and hand-made collisions, then compare
// the manager's counters, the store and the picked objects. Whole-path tests go through release(),
// which makes the hero strike a box, and then step the engine until the item meets the hero or a
// wall. Rule tests skip the physics and call onTriggerEntry or onContactBegin directly. SetUp
// loads the gallery once for each test, and a test that loads it again must look its objects up
// afresh.
class PickupsTest : public GalleryFixture {
  protected:
    void SetUp() override {
        GalleryFixture::SetUp();
        load("pickups.tmj");
    }
    float xOf(std::string_view name) { return object(name).transform().position().x; }
    /// Strikes the box from below and waits until its item is out; returns the item.
    GameObject& release(std::string_view box) {
        placeHero(xOf(box));
        // The hero must already stand under the box, since the jump goes straight up from where
        // placeHero put him.
        jump(15);
        ItemBox& b = behaviourOf<ItemBox>(box);
        stepUntil([&] { return b.cikti; }, 200);
        // An ASSERT cannot be used in a function that returns a value, so a box that stays shut
        // within 200 frames is only recorded here and the test runs on.
        EXPECT_TRUE(b.cikti);
        return *b.releasedItem();
    }
    int stored(std::string_view key) { return engine.services().store().getInt(key); }
};

TEST_F(PickupsTest, RunningThroughARowOfCoinsCollectsEachOnce) {
    setAxis(-1);
    // The loop ends one unit past Coin1, so the hero has left the last coin of his run behind
    // before anything is counted.
    stepUntil([&] { return heroFeet().x < xOf("Coin1") - 1; }, 400);
    setAxis(0);
    EXPECT_EQ(manager->Coins, 3);
    EXPECT_EQ(stored("Coins"), 3);
    EXPECT_EQ(plays("sfx/coin.wav"), 3);
    // The coins are still looked up by name here: a taken coin loses its collider and picture at
    // once, but the object stays until the later exists() check.
    for (const char* coin : {"Coin1", "Coin2", "Coin3"}) {
        SCOPED_TRACE(coin);
        EXPECT_TRUE(behaviourOf<CoinTopla>(coin).collected());
        EXPECT_FALSE(object(coin).getComponent<BoxCollider2D>()->enabled());
        EXPECT_FALSE(object(coin).getComponent<SpriteRenderer>()->enabled());
    }
    // Back over the spot: nothing more to take.
    setAxis(1);
    step(60);
    setAxis(0);
    EXPECT_EQ(manager->Coins, 3);
    step(150);
    for (const char* coin : {"Coin1", "Coin2", "Coin3"}) EXPECT_FALSE(exists(coin)) << coin;
}

TEST_F(PickupsTest, ACoinIgnoresAnythingButTheHero) {
    // The handler is called directly with a collider whose object bears each tag, so the result
    // depends on the tag alone and not on the physics layers.
    for (const char* tag : {"enemy", "ates", "Untagged"}) {
        SCOPED_TRACE(tag);
        GameObject& other = engine.createObject("Other");
        other.setTag(tag);
        Collider2D& c = other.addComponent<BoxCollider2D>();
        behaviourOf<CoinTopla>("Coin2").onTriggerEntry(c);
        engine.destroy(other);
        step();
    }
    EXPECT_FALSE(behaviourOf<CoinTopla>("Coin2").collected());
    EXPECT_EQ(manager->Coins, 0);
    EXPECT_TRUE(object("Coin2").getComponent<SpriteRenderer>()->enabled());
}

TEST_F(PickupsTest, TheGrowItemGrowsASmallHeroStoresForABigOneAndWaitsForADeadOne) {
    struct Case {
        const char* name;
        bool big, dead;
        bool collected, bigAfter;
        // The last two are differences from the counts read just before the wait, not totals. For
        // the dead hero the health value is a filler that is not compared.
        int health, moreStones, moreStock;
    };
    const Case cases[] = {
        {"small hero", false, false, true, true, 2, 2, 0},
        {"big hero", true, false, true, true, 2, 2, 1},
        {"dead hero", false, true, false, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts on a fresh level, so the hero's size and the used box from the case
        // before do not leak in.
        load("pickups.tmj");
        if (c.big) growHero();
        GameObject& item = release("GrowBox");
        const ReleasedItem& grow = *item.getComponent<Buyutucu>();
        // The item walks right: wait for it two units further on.
        placeHero(xOf("GrowBox") + 2.5f);
        if (c.dead) {
            // The death is staged with a hand-made side contact, normal (1, 0), which kills the
            // small hero on the spot. The enemy needs no collider because the physics never sees
            // it.
            GameObject& enemy = engine.createObject("Enemy");
            enemy.setTag("enemy");
            Collision side;
            side.gameObject = &enemy;
            side.contactCount = 1;
            side.contacts[0].normal = {1, 0};
            hero->onContactBegin(side);
            ASSERT_TRUE(hero->isDead);
        }
        const float start = item.transform().position().x;
        // The store carries the counters from one load to the next.
        const int stones = manager->tasSayisi, stock = manager->BuyutucuSayisi;
        // The wait has an upper limit too: `grow` and `item` are read after it, so it must end
        // before a picked item is destroyed.
        step(150);  // 1.5 s: it has long reached the hero, well within the death's 2 s
        EXPECT_EQ(grow.collected(), c.collected);
        EXPECT_EQ(manager->buyuk, c.bigAfter);
        if (!c.dead) {
            EXPECT_EQ(hero->healthPoints, c.health);
        }
        EXPECT_EQ(manager->tasSayisi, stones + c.moreStones);
        EXPECT_EQ(stored("Tas"), manager->tasSayisi);
        EXPECT_EQ(manager->BuyutucuSayisi, stock + c.moreStock);
        EXPECT_EQ(stored("Buyutucu"), manager->BuyutucuSayisi);
        // The button needs both a big hero and stones. Stones kept from the earlier cases do not
        // make it usable for the small, dead hero.
        EXPECT_EQ(manager->AtesButton->interactable(), c.bigAfter);
        if (c.dead) {
            // It walked on through the fallen hero.
            EXPECT_TRUE(item.getComponent<BoxCollider2D>()->enabled());
            EXPECT_GT(item.transform().position().x, start + 2);
        }
    }
}

TEST_F(PickupsTest, APickedItemIsUntouchableAtOnceAndGoneAfterItsSound) {
    GameObject& item = release("HiddenBox");
    placeHero(xOf("HiddenBox") + 1.5f);
    // This reference lives only as long as the item, which is why the checks after the last wait
    // ask by name and do not use it.
    const Kurtarici& saviour = *item.getComponent<Kurtarici>();
    stepUntil([&] { return saviour.collected(); }, 200);
    ASSERT_TRUE(saviour.collected());
    EXPECT_EQ(manager->caySayisi, 1);
    EXPECT_EQ(stored("Kurtarici"), 1);
    EXPECT_EQ(plays("sfx/powerup.wav"), 1);
    EXPECT_FALSE(item.getComponent<BoxCollider2D>()->enabled());
    EXPECT_FALSE(item.getComponent<SpriteRenderer>()->enabled());
    // The two waits bracket the removal: the item still exists 1.4 s after the pickup and is gone
    // by 1.6 s.
    step(140);
    EXPECT_TRUE(exists("Kurtarici"));
    step(20);
    EXPECT_FALSE(exists("Kurtarici"));
    // The removal itself must not count the pickup a second time.
    EXPECT_EQ(manager->caySayisi, 1);
}

TEST_F(PickupsTest, AnItemReleasedAgainstAWallTurnsBackAndWalksOff) {
    GameObject& item = release("WallBox");
    const ReleasedItem& walker = *item.getComponent<Buyutucu>();
    placeHero(xOf("Coin3"));  // out of its way
    // Landing on the box's flat top does not turn it; the wall's face does.
    const float wall = xOf("WallBox") + 0.5f;
    stepUntil([&] { return !walker.walksRight(); }, 200);
    EXPECT_FALSE(walker.walksRight());
    EXPECT_NEAR(item.transform().position().x, wall - 0.3f, 0.1f);
    EXPECT_TRUE(item.transform().worldMirrored());
    const float turnedAt = item.transform().position().x;
    // One second is enough to walk more than 2.5 units back, so an item that jittered at the wall
    // or turned again would fall short.
    step(100);
    EXPECT_LT(item.transform().position().x, turnedAt - 2.5f);
    EXPECT_FALSE(walker.walksRight());
}

TEST_F(PickupsTest, OnlyTheSideOfABoxColliderTurnsAnItem) {
    struct Case {
        const char* name;
        int collider;  // 0 box, 1 capsule, 2 circle
        Vec2 normal;
        bool turns;
    };
    const Case cases[] = {
        {"box wall", 0, {-1, 0}, true},
        {"box floor", 0, {0, 1}, false},
        {"box slope", 0, {-0.1f, 0.99f}, true},
        {"capsule from the side", 1, {-1, 0}, false},
        {"circle from the side", 2, {-1, 0}, false},
    };
    // The box holds its item before it is struck, so this test can take it without a release.
    ReleasedItem& item = *behaviourOf<ItemBox>("GrowBox").releasedItem()->getComponent<Buyutucu>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& other = engine.createObject("Obstacle");
        Collider2D* collider = nullptr;
        if (c.collider == 0) collider = &other.addComponent<BoxCollider2D>();
        if (c.collider == 1) collider = &other.addComponent<CapsuleCollider2D>();
        if (c.collider == 2) collider = &other.addComponent<CircleCollider2D>();
        Collision hit;
        hit.gameObject = &other;
        hit.collider = collider;
        hit.contactCount = 1;
        hit.contacts[0].normal = c.normal;
        // The same item serves all the cases, so each one compares with the direction left by the
        // last. The box wall and the box slope both have a normal pointing left and both turn it,
        // once from each direction, so the turn does not depend on which way it was walking.
        const bool before = item.walksRight();
        item.onContactBegin(hit);
        EXPECT_EQ(item.walksRight() != before, c.turns);
        engine.destroy(other);
        step();
    }
}

}  // namespace
}  // namespace hop::testing
