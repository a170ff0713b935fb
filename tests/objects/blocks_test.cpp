// Boxes and bricks on the blocks gallery: struck from below by a real jump, the coin
// stocks, the item boxes' single gift and the rise of their items, the hidden box, the
// brick under a small and a big hero, and the flag enemies standing on a block poll.
#include <cmath>

#include "game/objects/boxes.h"
#include "game/objects/brick.h"
#include "game/objects/released_items.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/platform_effector.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/animator.h"
#include "platform/render/particles.h"
#include "platform/render/sprite_renderer.h"
#include "platform/services/services.h"
#include "platform/store/progress_store.h"
#include "support/gallery_fixture.h"

namespace hop::testing {
namespace {

class BlocksTest : public GalleryFixture {
  protected:
    void SetUp() override {
        GalleryFixture::SetUp();
        load("blocks.tmj");
    }
    /// The hero stands under the block and jumps into it.
    void strike(std::string_view block) {
        placeHero(object(block).transform().position().x);
        jump(15);
    }
    bool showsEmpty(std::string_view box) { return behaviourOf<CoinBox>(box).looksEmpty(); }
};

TEST_F(BlocksTest, CoinBoxesGiveOneCoinPerStrikeUntilTheirStockIsGone) {
    struct Case {
        const char* box;
        int strikes, coins;
    };
    for (const Case& c : {Case{"CoinBox3", 4, 3}, Case{"CoinBox1", 2, 1}, Case{"CoinBox0", 1, 0}}) {
        SCOPED_TRACE(c.box);
        const int before = manager->Coins;
        const int sounds = plays("sfx/coin_box.wav");
        for (int i = 0; i < c.strikes; ++i) strike(c.box);
        EXPECT_EQ(manager->Coins - before, c.coins);
        EXPECT_EQ(engine.services().store().getInt("Coins"), manager->Coins);
        EXPECT_EQ(plays("sfx/coin_box.wav") - sounds, c.coins);
        EXPECT_EQ(behaviourOf<CoinBox>(c.box).coinsLeft(), 0);
        EXPECT_TRUE(showsEmpty(c.box));
        EXPECT_EQ(object(c.box).tag(), "Untagged");
    }
}

TEST_F(BlocksTest, TheLastCoinEmptiesTheBoxFiveHundredthsOfASecondLater) {
    // A box that holds nothing is empty 0.05 s after the level starts, long since.
    EXPECT_TRUE(showsEmpty("CoinBox0"));
    EXPECT_EQ(object("CoinBox0").tag(), "Untagged");

    CoinBox& box = behaviourOf<CoinBox>("CoinBox1");
    EXPECT_EQ(object("CoinBox1").tag(), "Tugla");
    touch(box, "karakter", {0, 1});
    EXPECT_EQ(manager->Coins, 1);
    EXPECT_TRUE(object("CoinBox1").getComponent<Animator>()->triggerSet("getCoin"));
    step(4);  // 0.04 s: still full
    EXPECT_FALSE(showsEmpty("CoinBox1"));
    EXPECT_EQ(object("CoinBox1").tag(), "Tugla");
    step(2);
    EXPECT_TRUE(showsEmpty("CoinBox1"));
    EXPECT_FALSE(box.dolu->enabled());
    EXPECT_EQ(object("CoinBox1").tag(), "Untagged");
}

TEST_F(BlocksTest, OnlyTheHeroFromBelowStrikes) {
    struct Case {
        const char* name;
        const char* tag;
        Vec2 normal;
        int coins;
    };
    const float rad59 = 59 * 3.14159265f / 180;
    const Case cases[] = {
        {"straight from below", "karakter", {0, 1}, 1},
        {"59 degrees off the vertical", "karakter", {std::sin(rad59), std::cos(rad59)}, 1},
        {"normal y exactly 0.5", "karakter", {0.8660254f, 0.5f}, 0},
        {"from the side", "karakter", {1, 0}, 0},
        {"landing on top", "karakter", {0, -1}, 0},
        {"an enemy from below", "enemy", {0, 1}, 0},
    };
    CoinBox& box = behaviourOf<CoinBox>("CoinBox3");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = manager->Coins;
        touch(box, c.tag, c.normal);
        EXPECT_EQ(manager->Coins - before, c.coins);
    }
}

TEST_F(BlocksTest, ABoxStruckTwiceInOneStepGivesOnce) {
    // Two contact begins in the same step (two of the hero's contacts, or a head bump and
    // a glance): the item boxes give their item once; a coin box one coin per begin, and no
    // more than it holds.
    ItemBox& grow = behaviourOf<BuyuKutu>("GrowBox");
    touch(grow, "karakter", {0, 1});
    touch(grow, "karakter", {0, 1});
    EXPECT_TRUE(grow.vurdu);
    EXPECT_EQ(plays("sfx/item_appear.wav"), 1);
    EXPECT_EQ(grow.runningRoutines("donerGoster"), 1);
    EXPECT_EQ(grow.runningRoutines("BosKutu"), 1);

    CoinBox& one = behaviourOf<CoinBox>("CoinBox1");
    touch(one, "karakter", {0, 1});
    touch(one, "karakter", {0, 1});
    EXPECT_EQ(manager->Coins, 1);
    EXPECT_EQ(one.coinsLeft(), 0);
    // And during the 0.05 s before the item box looks empty, a new strike gives nothing.
    step(2);
    touch(grow, "karakter", {0, 1});
    EXPECT_EQ(plays("sfx/item_appear.wav"), 1);
}

TEST_F(BlocksTest, TheGrowItemRisesUntouchableThenTurnsIntoAPickup) {
    ItemBox& box = behaviourOf<BuyuKutu>("GrowBox");
    GameObject* item = box.releasedItem();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->parent(), &object("GrowBox"));
    EXPECT_EQ(item->tag(), "buyutucu");
    EXPECT_NE(item->getComponent<Buyutucu>(), nullptr);
    auto* sprite = item->getComponent<SpriteRenderer>();
    auto* collider = item->getComponent<BoxCollider2D>();
    auto* body = item->getComponent<Rigidbody2D>();
    EXPECT_FALSE(sprite->enabled());
    EXPECT_FALSE(collider->enabled());
    EXPECT_TRUE(body->isKinematic());
    EXPECT_NEAR(item->transform().localPosition().y, 0.1f, 1e-5f);

    strike("GrowBox");
    EXPECT_TRUE(box.vurdu);
    stepUntil([&] { return box.cikti; }, 100);
    EXPECT_TRUE(box.cikti);
    EXPECT_TRUE(sprite->enabled());
    EXPECT_TRUE(collider->enabled());
    EXPECT_FALSE(body->isKinematic());
    EXPECT_TRUE(box.looksEmpty());
    EXPECT_EQ(object("GrowBox").tag(), "Untagged");
}

TEST_F(BlocksTest, TheItemShowsAfterTwoTenthsAndIsOutAtItsHeight) {
    ItemBox& box = behaviourOf<BuyuKutu>("GrowBox");
    GameObject& item = *box.releasedItem();
    touch(box, "karakter", {0, 1});
    int shownAt = stepUntil([&] { return item.getComponent<SpriteRenderer>()->enabled(); }, 100);
    EXPECT_GE(shownAt, 19);
    EXPECT_LE(shownAt, 21);
    // While it rises the hero could stand in it: its collider stays off.
    EXPECT_FALSE(item.getComponent<BoxCollider2D>()->enabled());
    int outAt = stepUntil([&] { return box.cikti; }, 200);
    // 2.61 units at 3 units a second: about 0.87 s after the strike.
    EXPECT_NEAR((shownAt + outAt) * 0.01f, 0.87f, 0.03f);
    EXPECT_GE(item.transform().localPosition().y, 2.71f);
    EXPECT_LT(item.transform().localPosition().y, 2.71f + 0.031f);
    EXPECT_TRUE(item.getComponent<BoxCollider2D>()->enabled());
}

TEST_F(BlocksTest, TheHiddenBoxIsInvisibleUntilStruckThenSolidEverywhere) {
    KurtarBox& box = behaviourOf<KurtarBox>("HiddenBox");
    GameObject& o = object("HiddenBox");
    auto* capsule = o.getComponent<CapsuleCollider2D>();
    auto* effector = o.getComponent<PlatformEffector2D>();
    EXPECT_FALSE(box.dolu->enabled());
    EXPECT_FALSE(box.bos->enabled());
    EXPECT_FALSE(capsule->enabled());
    EXPECT_TRUE(effector->enabled());
    EXPECT_EQ(box.cay()->tag(), "Kurtarici");

    // The one-way side faces down: a jump from below meets it.
    strike("HiddenBox");
    EXPECT_TRUE(box.vurdu);
    EXPECT_TRUE(capsule->enabled());
    EXPECT_FALSE(effector->enabled());
    EXPECT_EQ(effector->colliderMask(), ~0u);
    EXPECT_FALSE(box.dolu->enabled());  // emptied 0.05 s after the strike
    EXPECT_TRUE(box.bos->enabled());
    stepUntil([&] { return box.cikti; }, 100);
    EXPECT_TRUE(box.cikti);
}

TEST_F(BlocksTest, ASmallHeroBumpsABrickAndABigOneBreaksIt) {
    Brick& brick = behaviourOf<Brick>("Brick");
    strike("Brick");
    strike("Brick");
    EXPECT_FALSE(brick.kirdi);
    EXPECT_TRUE(exists("Brick"));
    EXPECT_TRUE(brick.brick->enabled());
    EXPECT_EQ(plays("sfx/brick_bump.wav"), 2);
    EXPECT_EQ(plays("sfx/break.wav"), 0);

    // Grown, the same brick breaks on the next strike.
    growHero();
    placeHero(object("Brick").transform().position().x);
    setJump(true);
    stepUntil([&] { return brick.kirdi; }, 60);
    setJump(false);
    ASSERT_TRUE(brick.kirdi);
    EXPECT_FALSE(brick.brick->enabled());
    EXPECT_EQ(plays("sfx/break.wav"), 1);
    auto* box = object("Brick").getComponent<BoxCollider2D>();
    auto* capsule = object("Brick").getComponent<CapsuleCollider2D>();
    EXPECT_TRUE(object("Brick").getComponent<ParticleSystem>()->isPlaying());
    step(9);
    EXPECT_TRUE(box->enabled());  // solid for 0.1 s, for enemies standing on it
    step(2);
    EXPECT_FALSE(box->enabled());
    EXPECT_FALSE(capsule->enabled());
    // Gone once its shards have died out (their longest life is 0.8 s).
    stepUntil([&] { return !exists("Brick"); }, 100);
    EXPECT_FALSE(exists("Brick"));
    EXPECT_TRUE(exists("Brick2"));
}

TEST_F(BlocksTest, ASmallHeroStrikeFiresTheBumpAndNothingElse) {
    Brick& brick = behaviourOf<Brick>("Brick2");
    touch(brick, "karakter", {0, 1});
    EXPECT_TRUE(object("Brick2").getComponent<Animator>()->triggerSet("isHit"));
    EXPECT_FALSE(brick.kirdi);
    step(50);
    EXPECT_TRUE(object("Brick2").getComponent<BoxCollider2D>()->enabled());
}

TEST_F(BlocksTest, CarptiHoldsWhileTheHeroPressesFromBelow) {
    struct Case {
        const char* name;
        const char* block;
        Vec2 normal;
        bool carpti;
    };
    const Case cases[] = {
        {"brick pressed from below", "Brick2", {0, 1}, true},
        {"brick stood on", "Brick2", {0, -1}, false},
        {"full box pressed from below", "CoinBox3", {0, 0.9f}, true},
        {"box touched from the side", "CoinBox3", {1, 0}, false},
        {"emptied box pressed from below", "CoinBox0", {0, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& block = behaviourOf<StruckBlock>(c.block);
        block.carpti = false;
        touch(block, "karakter", c.normal, true);
        EXPECT_EQ(block.carpti, c.carpti);
        // Leaving clears it, whatever the direction.
        GameObject& heroObject = hero->gameObject();
        Collision end;
        end.gameObject = &heroObject;
        end.contactCount = 1;
        end.contacts[0].normal = {1, 0};
        block.onContactEnd(end);
        EXPECT_FALSE(block.carpti);
    }
}

TEST_F(BlocksTest, AJumpIntoABrickSetsCarptiUntilTheHeroDropsAway) {
    Brick& brick = behaviourOf<Brick>("Brick2");
    placeHero(object("Brick2").transform().position().x);
    bool seen = false;
    setJump(true);
    for (int i = 0; i < 60 && !seen; ++i) {
        step();
        seen = brick.carpti;
    }
    setJump(false);
    EXPECT_TRUE(seen);
    stepUntil([&] { return hero->yerde; }, 200);
    EXPECT_FALSE(brick.carpti);
}

TEST_F(BlocksTest, ACopiedBoxOwnsItsLooksAndItsItem) {
    GameObject& original = object("GrowBox");
    Vec3 at = original.transform().position();
    GameObject& copy = engine.instantiate(original, {at.x, at.y + 3, 0});
    step();
    ItemBox& a = *original.getComponent<ItemBox>();
    ItemBox& b = *copy.getComponent<ItemBox>();
    ASSERT_NE(b.releasedItem(), nullptr);
    EXPECT_NE(b.releasedItem(), a.releasedItem());
    EXPECT_EQ(b.releasedItem()->parent(), &copy);
    EXPECT_EQ(&b.dolu->gameObject(), &copy);
    EXPECT_EQ(b.bos->gameObject().parent(), &copy);
    // Striking the copy leaves the original full.
    touch(b, "karakter", {0, 1});
    step(10);
    EXPECT_TRUE(b.looksEmpty());
    EXPECT_FALSE(a.looksEmpty());
    EXPECT_FALSE(a.vurdu);
}

}  // namespace
}  // namespace hop::testing
