// The shop and wardrobe, the same on its three screens (main menu, level select, a level):
// the buy buttons follow the balance at every change and on every tab, so nothing is bought
// with coins the player does not have; characters are bought once and chosen apart; in a
// level the shop freezes the game and hands back to the panel it was opened from.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/control/progress_keys.h"
#include "game/menus/level_select.h"
#include "game/menus/main_menu.h"
#include "game/menus/shop.h"
#include "menu_fixture.h"
#include "platform/engine/engine.h"
#include "platform/render/animator.h"
#include "platform/store/progress_store.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace hop::testing {
namespace {

/// One screen with a shop and the clicks that open it.
struct Screen {
    // Used only in failure messages, to tell which screen a loop had reached.
    const char* name;
    int scene;
    // Clicked in order: in a level the pause panel has to be up before its shop button can be
    // reached.
    std::vector<const char*> open;
};

// openShop starts a level only when the scene equals kLevel, so the 7 in the last row has to agree
// with that constant.
const Screen kScreens[] = {
    {"main menu", AnaSayfa::kSceneIndex, {"MarketBtn"}},
    {"level select", Bolumler::kSceneIndex, {"MarketBtn"}},
    {"level", 7, {"PauseBtn", "PauseMarketBtn"}},
};

class ShopTest : public MenuFixture {
  protected:
    // A failed ASSERT leaves this helper but not the calling test, which goes on and may report
    // further failures. Balances and owned flags are stored before the call, so the shop opens on
    // them.
    void openShop(const Screen& s) {
        if (s.scene == kLevel)
            startLevel(kLevel);
        else
            enter(s.scene);
        for (const char* button : s.open) ASSERT_TRUE(click(button)) << s.name << ": " << button;
        ASSERT_TRUE(shown("MarketPanel")) << s.name;
    }
    /// Portrait k shown white (chosen) rather than grey.
    bool lit(int k) const {
        // Exact comparison works because white is the plain value 1 in each channel; any tint at
        // all counts as grey.
        Color c = object("Char" + std::to_string(k) + "Resim").getComponent<Image>()->color();
        return c.r == 1 && c.g == 1 && c.b == 1;
    }
    /// Whether the three item buttons take clicks: stones, grow item, saviour.
    std::vector<bool> itemButtons() const {
        return {pressable("TasAlBtn"), pressable("BuyutucuAlBtn"), pressable("KurtariciAlBtn")};
    }
    // The prices of every screen here: stones 40, grow item 60, saviour 100, characters 500
    // and 1000.
};

using Pressable = std::vector<bool>;

// The balance equals the price, the edge where a strict comparison would wrongly keep the button
// locked.
TEST_F(ShopTest, CoinsExactlyEqualToAPriceBuyItAndLeaveNothing) {
    struct Case {
        const char* button;
        int price;
        std::string_view key;
        int gained;
    };
    const Case cases[] = {
        {"TasAlBtn", 40, keys::Stones, 10},
        {"BuyutucuAlBtn", 60, keys::GrowItems, 1},
        {"KurtariciAlBtn", 100, keys::Saviours, 1},
    };
    for (const Screen& s : kScreens)
        for (const Case& c : cases) {
            // With all item counters at zero, the stored count after the click is exactly what the
            // purchase gave, such as 10 stones for 40 coins.
            for (std::string_view key : keys::kItemCounters) store(key, 0);
            store(keys::Coins, c.price);
            openShop(s);
            ASSERT_TRUE(click(c.button)) << s.name << ", " << c.button;
            EXPECT_EQ(stored(keys::Coins), 0) << s.name << ", " << c.button;
            EXPECT_EQ(stored(c.key), c.gained) << s.name << ", " << c.button;
            // An empty balance locks all three buttons, not just the one that was clicked.
            EXPECT_EQ(itemButtons(), Pressable(3, false)) << s.name << ", " << c.button;
            EXPECT_FALSE(click(c.button)) << s.name << ": a second one cannot be had";
            EXPECT_EQ(stored(keys::Coins), 0) << s.name;
        }
}

// A purchase is two saves, the goods and the balance: after every save the store holds
// either the coins or what they bought, so a game killed between the two takes nothing.
TEST_F(ShopTest, NoSaveHoldsTheCoinsSpentWithoutWhatTheyBought) {
    struct Case {
        const char* button;
        int price;
        std::string_view key;
    };
    const Case cases[] = {
        {"TasAlBtn", 40, keys::Stones},
        {"BuyutucuAlBtn", 60, keys::GrowItems},
        {"KurtariciAlBtn", 100, keys::Saviours},
        {"Char2alBtn", 500, keys::SecondCharacterOwned},
    };
    // The listener sits on the engine's store, so it sees saves made by whichever screen is open.
    ProgressStore& saved = engine.services().store();
    for (const Screen& s : kScreens)
        for (const Case& c : cases) {
            for (std::string_view key : keys::kItemCounters) store(key, 0);
            store(keys::SecondCharacterOwned, 0);
            store(keys::Coins, c.price);
            openShop(s);
            // Characters are sold on the other tab, so their button can be clicked only after
            // switching.
            if (c.key == keys::SecondCharacterOwned) {
                ASSERT_TRUE(click("CharsBtn")) << s.name;
            }
            int saves = 0;
            // For stones the allowed states are 40 coins with the counter at 0, 40 with it raised,
            // then 0 coins with it raised. Writing the balance first would give 0 coins and no
            // goods, which fails here.
            saved.setWriteListener([&](std::string_view, const ProgressStore::Value*, bool) {
                ++saves;
                EXPECT_TRUE(saved.getInt(keys::Coins) == c.price || saved.getInt(c.key) > 0)
                    << s.name << ", " << c.button << ": the coins went first";
            });
            ASSERT_TRUE(click(c.button)) << s.name << ", " << c.button;
            // Removed before the next round, whose resetting of the store would otherwise run the
            // check against this round's captures.
            saved.setWriteListener({});
            // Without this, a click that saved nothing would pass the listener's check unnoticed.
            EXPECT_GT(saves, 0) << s.name << ", " << c.button;
            EXPECT_EQ(stored(keys::Coins), 0) << s.name << ", " << c.button;
        }
}

TEST_F(ShopTest, AfterACharacterPurchaseTheItemsThatNoLongerFitStayLocked) {
    for (const Screen& s : kScreens) {
        store(keys::SecondCharacterOwned, 0);
        // 560 - 500 leaves 60: enough for stones at 40, exactly enough for the grow item at 60,
        // too little for the saviour at 100.
        store(keys::Coins, 560);
        openShop(s);
        EXPECT_EQ(itemButtons(), Pressable(3, true)) << s.name;
        ASSERT_TRUE(click("CharsBtn"));
        ASSERT_TRUE(click("Char2alBtn")) << s.name;
        EXPECT_EQ(stored(keys::Coins), 60) << s.name;
        // The character was bought while the items were out of view, so coming back must show
        // buttons that match the new balance.
        ASSERT_TRUE(click("ItemsBtn"));
        EXPECT_EQ(itemButtons(), (Pressable{true, true, false})) << s.name;
        EXPECT_FALSE(click("KurtariciAlBtn")) << s.name;
        EXPECT_EQ(stored(keys::Coins), 60) << s.name << ": never below zero";
    }
}

TEST_F(ShopTest, ABoughtCharacterIsNotChosenUntilPicked) {
    for (const Screen& s : kScreens) {
        store(keys::SelectedCharacter, 0);
        store(keys::SecondCharacterOwned, 0);
        store(keys::ThirdCharacterOwned, 0);
        // 1200 affords either character at first; after the second one's 500 the remaining 700 no
        // longer covers the third one's 1000.
        store(keys::Coins, 1200);
        openShop(s);
        click("CharsBtn");
        // An unowned character shows its buy control and an owned one its choose control; the
        // purchase swaps the two.
        EXPECT_TRUE(shown("Char2al")) << s.name;
        EXPECT_FALSE(shown("Char2Sec")) << s.name;
        EXPECT_TRUE(pressable("Char3alBtn")) << s.name;
        ASSERT_TRUE(click("Char2alBtn")) << s.name;
        EXPECT_EQ(stored(keys::SecondCharacterOwned), 1);
        // Buying writes only the owned flag, so the first character stays selected and lit until
        // the choose button is clicked.
        EXPECT_EQ(stored(keys::SelectedCharacter), 0) << s.name;
        EXPECT_FALSE(shown("Char2al")) << s.name;
        EXPECT_TRUE(shown("Char2Sec")) << s.name;
        EXPECT_FALSE(pressable("Char3alBtn")) << s.name << ": 700 coins left";
        EXPECT_TRUE(lit(1)) << s.name;
        EXPECT_TRUE(!lit(2)) << s.name;
        ASSERT_TRUE(click("Char2SecBtn")) << s.name;
        // The stored choice counts from 0 and the portraits from 1, so portrait 2 is stored as 1.
        EXPECT_EQ(stored(keys::SelectedCharacter), 1) << s.name;
        EXPECT_TRUE(!lit(1)) << s.name;
        EXPECT_TRUE(lit(2)) << s.name;
    }
}

TEST_F(ShopTest, AChoiceOutOfRangeGreysEveryPortrait) {
    // "CharSec" holds 0 to 2; one past either end, and far past, must not light a portrait.
    for (int stored : {3, -1, 7})
        for (const Screen& s : kScreens) {
            // The loop variable hides the fixture's stored() in this test. The bad value goes in
            // before the shop opens, as a click on a choose button would replace it.
            store(keys::SelectedCharacter, stored);
            openShop(s);
            click("CharsBtn");
            for (int k = 1; k <= 3; ++k)
                EXPECT_TRUE(!lit(k)) << s.name << ", CharSec " << stored << ", portrait " << k;
        }
}

TEST_F(ShopTest, TheShopAlwaysOpensOnTheItemsTab) {
    for (const Screen& s : kScreens) {
        openShop(s);
        click("CharsBtn");
        EXPECT_TRUE(shown("Chars"));
        // The shop is closed while the characters tab is up, so reopening must reset the tab
        // rather than resume it.
        ASSERT_TRUE(click("MarketKapatBtn")) << s.name;
        EXPECT_FALSE(shown("MarketPanel")) << s.name;
        // These clicks go unchecked because in a level the pause panel is still up after closing,
        // and the pause button may not take a click then.
        for (const char* button : s.open) click(button);
        EXPECT_TRUE(shown("Items")) << s.name;
        EXPECT_FALSE(shown("Chars")) << s.name;
    }
}

// --- In a level ---------------------------------------------------------------------------

TEST_F(ShopTest, ChoosingInALevelDressesTheHeroAtOnceAndHoldsForTheNextLevel) {
    // Already owned, so the choose button is offered without a purchase.
    store(keys::SecondCharacterOwned, 1);
    startLevel();
    step(20);  // the start's own dressing is done
    // Put in only after the hero was dressed at the start, so the hero can be wearing this
    // controller only through the click below.
    manager->karakter2 = testController({}, {}, "second");
    click("PauseBtn");
    click("PauseMarketBtn");
    click("CharsBtn");
    ASSERT_TRUE(click("Char2SecBtn"));
    EXPECT_EQ(heroAnimator().controller(), manager->karakter2);
    EXPECT_EQ(stored(keys::SelectedCharacter), 1);
}

TEST_F(ShopTest, ClosingHandsBackToThePanelItWasOpenedFromStillFrozen) {
    struct Case {
        const char* what;
        // Calls the manager directly to bring up the panel, without playing the level to that
        // point.
        std::function<void(OyunYoneticisi&)> reach;
        const char* openButton;
        const char* panel;  // the panel that must still be up, or null for play
    };
    const Case cases[] = {
        {"pause", [](OyunYoneticisi& m) { m.PauseBtn(); }, "PauseMarketBtn", "PausePanel"},
        {"revive", [](OyunYoneticisi& m) { m.AdamDustu(); }, "KurtarMarketBtn", "KurtarPanel"},
        {"finish", [](OyunYoneticisi& m) { m.BolumTamamlandi(); }, "FinishMarketBtn",
         "FinishPanel"},
    };
    for (const Case& c : cases) {
        // A fresh level per case, so the frozen time and the panel of one case cannot carry into
        // the next.
        startLevel();
        c.reach(*manager);
        ASSERT_TRUE(click(c.openButton)) << c.what;
        EXPECT_EQ(timeScale(), 0) << c.what;
        EXPECT_FALSE(shown("Kontroller")) << c.what;
        ASSERT_TRUE(click("MarketKapatBtn")) << c.what;
        // Closing the shop must not restart time while the panel underneath still waits for an
        // answer.
        EXPECT_EQ(timeScale(), 0) << c.what;
        EXPECT_FALSE(shown("Kontroller")) << c.what;
        EXPECT_TRUE(shown(c.panel)) << c.what;
    }
    // Play has no panel with a shop button, so the shop is opened and closed through the manager;
    // with nothing underneath, time runs again at 1.
    startLevel();
    manager->MarketPanelAc();
    manager->MarkettenCik();
    EXPECT_EQ(timeScale(), 1) << "opened from play, the shop resumes it";
    EXPECT_TRUE(shown("Kontroller"));
}

TEST_F(ShopTest, ASaviourBoughtFromTheRevivePanelCanReviveAtOnce) {
    // Exactly one saviour's price, with none owned, so reviving is locked until the purchase.
    store(keys::Coins, 100);
    store(keys::Saviours, 0);
    startLevel();
    manager->AdamDustu();
    EXPECT_FALSE(pressable("ReviveBtn"));
    click("KurtarMarketBtn");
    ASSERT_TRUE(click("KurtariciAlBtn"));
    click("MarketKapatBtn");
    // The revive panel was already up when the saviour was bought, so its button and count have to
    // be refreshed, not only set when the panel opens.
    EXPECT_TRUE(pressable("ReviveBtn"));
    EXPECT_EQ(manager->KurtariciText->text(), "1");
}

TEST_F(ShopTest, ACoinAfterACharacterPurchaseAddsToThePurchasesBalance) {
    store(keys::Coins, 520);
    startLevel();
    manager->MarketPanelAc();
    click("CharsBtn");
    ASSERT_TRUE(click("Char2alBtn"));
    manager->AddCoin();
    // 520 - 500 + 1 = 21. A level counting on from its balance before the purchase would store 521
    // and hand the spent coins back.
    EXPECT_EQ(stored(keys::Coins), 21);
    EXPECT_EQ(manager->CoinText->text(), "21");
}

TEST_F(ShopTest, TheLevelsPriceLabelsNameItsOwnPrices) {
    // All three differ from the usual 40, 60 and 100, so labels with fixed text would fail. They
    // are set before the level starts.
    settings.TasFiyat = 25;
    settings.buyutucuFiyat = 70;
    settings.kurtariciFiyat = 150;
    startLevel();
    manager->MarketPanelAc();
    EXPECT_EQ(manager->TasAlText->text(), "25 Coins");
    EXPECT_EQ(manager->BuyutucuAlText->text(), "70 Coins");
    EXPECT_EQ(manager->KurtariciAlText->text(), "150 Coins");
}

}  // namespace
}  // namespace hop::testing
