// The level's four item counters: loaded on start, saved to the store after every change,
// so what was collected survives a failed level; the fire and grow buttons follow them.
#include <limits>
#include <string>

#include "game/control/progress_keys.h"
#include "level_fixture.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace hop::testing {
namespace {

// Starts each test from four different counts, 5, 2, 4 and 3, so that two counters swapped by
// mistake cannot go unnoticed.
class CountersTest : public LevelFixture {
  protected:
    void SetUp() override {
        LevelFixture::SetUp();
        storeStartCounts();
    }
    // Kept apart from SetUp() so that tests with several cases can put the counts back before each
    // one. It changes the store only; a running level keeps its own numbers.
    void storeStartCounts() const {
        store(keys::Coins, 5);
        store(keys::GrowItems, 2);
        store(keys::Saviours, 4);
        store(keys::Stones, 3);
    }
    // Looks at the store and not at the manager, because only what is stored survives a reload.
    void expectStore(int coins, int grow, int saviours, int stones) const {
        EXPECT_EQ(stored(keys::Coins), coins);
        EXPECT_EQ(stored(keys::GrowItems), grow);
        EXPECT_EQ(stored(keys::Saviours), saviours);
        EXPECT_EQ(stored(keys::Stones), stones);
    }
    std::string text(std::string_view objectName) const {
        return object(objectName).getComponentInChildren<Text>()->text();
    }
};

TEST_F(CountersTest, StartLoadsTheCountersAndShowsThem) {
    startLevel();
    EXPECT_EQ(manager->Coins, 5);
    EXPECT_EQ(manager->BuyutucuSayisi, 2);
    EXPECT_EQ(manager->caySayisi, 4);
    EXPECT_EQ(manager->tasSayisi, 3);
    EXPECT_EQ(manager->CoinText->text(), "5");
    EXPECT_EQ(manager->TasText->text(), "3");
    EXPECT_EQ(manager->CayText->text(), "4");
    EXPECT_EQ(manager->BuyutSayisiText->text(), "2");
}

TEST_F(CountersTest, EveryChangeWritesAllFourAtOnce) {
    // One manager method and the four counts expected in the store after a single call to it.
    struct Case {
        const char* operation;
        void (OyunYoneticisi::*call)();
        int coins, grow, saviours, stones;
    };
    // Each row changes one counter of 5, 2, 4, 3 by one, except TasEkle, which adds two stones: 3
    // + 2 = 5.
    const Case cases[] = {
        {"AddCoin", &OyunYoneticisi::AddCoin, 6, 2, 4, 3},
        {"TasEkle", &OyunYoneticisi::TasEkle, 5, 2, 4, 5},
        {"TasAzalt", &OyunYoneticisi::TasAzalt, 5, 2, 4, 2},
        {"BuyutucuEkle", &OyunYoneticisi::BuyutucuEkle, 5, 3, 4, 3},
        {"BuyutucuAzalt", &OyunYoneticisi::BuyutucuAzalt, 5, 1, 4, 3},
        {"KurtariciEkle", &OyunYoneticisi::KurtariciEkle, 5, 2, 5, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        // The previous case left its own counts and the store has to be reset before the level
        // reads it.
        storeStartCounts();
        startLevel();
        // Another writer may have touched the store meanwhile: the level's own counts win.
        store(keys::Coins, 0);
        store(keys::GrowItems, 0);
        store(keys::Saviours, 0);
        store(keys::Stones, 0);
        OyunYoneticisi& m = *manager;  // GCC's null check misreads `pointer->*member` calls
        (m.*c.call)();
        // The store held four zeros just before the call, so a method that saved only its own
        // counter would leave zeros in the other three.
        expectStore(c.coins, c.grow, c.saviours, c.stones);
    }
}

// A hand-edited store may hold a counter at the integer limit: the start brings it down, so
// the next pickup counts on instead of overflowing.
TEST_F(CountersTest, ACounterAtTheIntegerLimitIsBroughtDownAtTheStart) {
    // `add` and `count` are member pointers, so the same steps can run for each counter with its
    // own method and field.
    struct Case {
        std::string_view key;
        void (OyunYoneticisi::*add)();
        int OyunYoneticisi::*count;
        int added;
    };
    const Case cases[] = {
        {keys::Coins, &OyunYoneticisi::AddCoin, &OyunYoneticisi::Coins, 1},
        {keys::Stones, &OyunYoneticisi::TasEkle, &OyunYoneticisi::tasSayisi, 2},
        {keys::GrowItems, &OyunYoneticisi::BuyutucuEkle, &OyunYoneticisi::BuyutucuSayisi, 1},
        {keys::Saviours, &OyunYoneticisi::KurtariciEkle, &OyunYoneticisi::caySayisi, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key));
        storeStartCounts();
        store(c.key, std::numeric_limits<int>::max());
        // Emptied before the start, so the single warning counted below comes from this load.
        log().clear();
        startLevel();
        OyunYoneticisi& m = *manager;
        EXPECT_EQ(m.*c.count, keys::kMaxItemCount);
        // The lowered value is written back at once, not merely held in the level.
        EXPECT_EQ(stored(c.key), keys::kMaxItemCount);
        EXPECT_EQ(log().count("\"" + std::string(c.key) + "\" held 2147483647"), 1)
            << "the log names the counter and what it held";
        (m.*c.add)();
        // The limit is applied at the start and not on each pickup, so the count may pass it: by
        // two for stones and by one for the others.
        EXPECT_EQ(stored(c.key), keys::kMaxItemCount + c.added);
    }
}

TEST_F(CountersTest, CoinsCollectedBeforeAFailedLevelAreKeptForTheRetry) {
    heroStart = {0, 0.5f, 0};
    // Puts a pit three units to the right of the hero's start, to be reached by walking.
    extras = [](Engine& e) { buildBox(e, "Pit", "bosluk", 0, {3, 0.5f, 0}, {1, 1}, true); };
    startLevel();
    settle();
    for (int i = 0; i < 3; ++i) manager->AddCoin();
    EXPECT_EQ(manager->CoinText->text(), "8");

    setAxis(1);  // into the pit
    ASSERT_LT(stepUntil([&] { return shown("KurtarPanel"); }, 600), 600);
    setAxis(0);
    // Turning the revive down ends the level and spends no saviour: the store still holds 4 below.
    ASSERT_TRUE(click("HayirBtn"));
    EXPECT_TRUE(shown("GameOverPanel"));
    EXPECT_EQ(manager->FailedText->text(), "Level 7 Failed!");
    EXPECT_EQ(plays("gameover"), 1);
    // The three coins, 5 + 3 = 8, are in the store although the level was lost.
    expectStore(8, 2, 4, 3);

    ASSERT_TRUE(click("TekrarBtn"));
    step();  // the reload happens at the start of the next frame
    EXPECT_EQ(engine.sceneIndex(), kLevel);
    EXPECT_EQ(manager->Coins, 8);
    EXPECT_EQ(manager->CoinText->text(), "8");
    // The game-over panel had stopped the time; the new level must start with it running.
    EXPECT_FLOAT_EQ(timeScale(), 1);
    EXPECT_FALSE(shown("GameOverPanel"));
}

TEST_F(CountersTest, LastStoneLeavesTheFireButtonShownButUnusableUntilMoreStonesCome) {
    // Stored before the start, so the level begins with a single stone and the next throw is the
    // last.
    store(keys::Stones, 1);
    startLevel();
    Button& fire = *manager->AtesButton;
    Image& picture = *fire.gameObject().getComponent<Image>();
    // A stone alone is not enough: for the small hero the fire button is neither usable nor drawn.
    EXPECT_FALSE(fire.interactable());
    EXPECT_FALSE(picture.enabled());

    manager->BuyutucuAldi();  // a grow item touched by the small hero
    EXPECT_TRUE(manager->buyuk);
    EXPECT_EQ(hero->healthPoints, 2);
    EXPECT_TRUE(fire.interactable());
    EXPECT_TRUE(picture.enabled());

    // From 1 to 0, which also shows that growing by touch had added no stone.
    manager->TasAzalt();  // the throw of the last stone
    EXPECT_EQ(manager->tasSayisi, 0);
    EXPECT_FALSE(manager->AtesYetkisi);
    EXPECT_FALSE(fire.interactable());
    // Running out of stones blocks the button without hiding it; being small is what hides it.
    EXPECT_TRUE(picture.enabled());

    manager->TasEkle();  // another grow item
    EXPECT_EQ(manager->tasSayisi, 2);
    // The hero is still big, so the two new stones are enough to make the button usable again.
    EXPECT_TRUE(fire.interactable());
    EXPECT_EQ(stored(keys::Stones), 2);
}

TEST_F(CountersTest, UsingAStoredGrowItemMakesTheHeroBigAndSpendsIt) {
    // Exactly one grow item and no stones, so that both the spending and the stones given can be
    // read off.
    store(keys::GrowItems, 1);
    store(keys::Stones, 0);
    startLevel();
    ASSERT_TRUE(manager->BuyutBtn->interactable());

    ASSERT_TRUE(click("BuyutBtn"));
    EXPECT_TRUE(manager->buyuk);
    EXPECT_EQ(hero->healthPoints, 2);
    EXPECT_FLOAT_EQ(hero->gameObject().transform().localScale().y, 0.4f);
    EXPECT_FLOAT_EQ(hero->speed(), 7);
    // Growing from the button hands out two stones, 0 to 2, which is why firing is allowed
    // straight away.
    EXPECT_EQ(manager->tasSayisi, 2);
    EXPECT_TRUE(manager->AtesYetkisi);
    EXPECT_TRUE(manager->AtesButton->interactable());
    EXPECT_EQ(manager->BuyutucuSayisi, 0);
    EXPECT_EQ(manager->BuyutSayisiText->text(), "0");
    EXPECT_FALSE(manager->BuyutBtn->interactable());
    EXPECT_EQ(plays("powerup"), 1);
    // Spending the item and gaining the stones are both saved; the coins and saviours keep their
    // starting 5 and 4.
    expectStore(5, 0, 4, 2);
}

TEST_F(CountersTest, AGrowItemTouchedWhileBigIsStoredButNotUsableUntilSmallAgain) {
    store(keys::GrowItems, 0);
    startLevel();
    // Makes the hero big by touch, before the item that goes into storage is added.
    manager->BuyutucuAldi();
    manager->BuyutucuEkle();
    EXPECT_EQ(manager->BuyutucuSayisi, 1);
    // The button depends on size as well as on the count: with one item stored it stays off while
    // the hero is big.
    EXPECT_FALSE(manager->BuyutBtn->interactable());
    // Shrinking must refresh the button by itself, since no counter changes at this moment.
    hero->kucukYap();
    EXPECT_TRUE(manager->BuyutBtn->interactable());
}

TEST_F(CountersTest, ASaviourItemEnablesTheReviveButtonWithAClick) {
    store(keys::Saviours, 0);
    startLevel();
    // The count goes from 0 to 1, the step at which the revive button has to switch on. The
    // level's own display and the revive panel both show the new number.
    manager->KurtariciEkle();
    EXPECT_EQ(manager->CayText->text(), "1");
    EXPECT_EQ(manager->KurtariciText->text(), "1");
    EXPECT_TRUE(manager->ReviveBtn->interactable());
    EXPECT_EQ(plays("click"), 1);
}

TEST_F(CountersTest, TheFallRereadsSaviourItemsBecauseAVideoMayHaveAddedOne) {
    store(keys::Saviours, 0);
    startLevel();
    store(keys::Saviours, 1);  // written straight to the store, as a rewarded video does
    manager->AdamDustu();
    // The level loaded 0 at its start, so the 1 can only come from reading the store again at the
    // fall.
    EXPECT_EQ(manager->caySayisi, 1);
    EXPECT_EQ(manager->KurtariciText->text(), "1");
    EXPECT_TRUE(manager->ReviveBtn->interactable());
}

TEST_F(CountersTest, ARewardGrantedAddsASaviourItemInTheStoreAndOnThePanel) {
    store(keys::Saviours, 0);
    startLevel();
    manager->AdamDustu();
    // Without this check the button might have been usable all along, and the last line would
    // prove nothing.
    ASSERT_FALSE(manager->ReviveBtn->interactable());
    // Calls the reward handler directly, with no video and no frame in between, so the store, the
    // count and the panel must all be up to date when it returns.
    manager->OdulAlindi();
    EXPECT_EQ(stored(keys::Saviours), 1);
    EXPECT_EQ(manager->caySayisi, 1);
    EXPECT_EQ(manager->KurtariciText->text(), "1");
    EXPECT_TRUE(manager->ReviveBtn->interactable());
}

TEST_F(CountersTest, SoundOffSilencesTheManager) {
    // The stored flag has the opposite sense of the manager's field: 1 means silent. It is set
    // before the start, when the level reads it.
    store(keys::SoundOff, 1);
    store(keys::GrowItems, 1);
    startLevel();
    EXPECT_FALSE(manager->SoundAcik);
    // This call plays a click when the sound is on, and the grow button plays the power-up sound,
    // so zero plays of each is a real result.
    manager->KurtariciEkle();
    ASSERT_TRUE(click("BuyutBtn"));
    ASSERT_TRUE(click("PauseBtn"));
    EXPECT_EQ(plays("click"), 0);
    EXPECT_EQ(plays("powerup"), 0);
}

}  // namespace
}  // namespace hop::testing
