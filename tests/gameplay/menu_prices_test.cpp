// The menus' shop prices are scene settings: declared per menu scene under the names a
// level's map uses, checked as a map's are, and what the menu's shop then charges.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/control/level_settings.h"
#include "game/menus/level_select.h"
#include "game/menus/main_menu.h"
#include "game/menus/shop.h"
#include "menu_fixture.h"
#include "platform/engine/engine.h"
#include "platform/ui/text.h"

namespace hop::testing {
namespace {

// Each row applies its values to fresh settings and checks two prices and the refusal text. In the
// row with -5 and 1, char2Fiyat keeps its default while TasFiyat becomes 1, the lowest price
// accepted, so one refusal does not stop the values after it.
TEST(SceneSettingsTest, ValuesAreCheckedAsAMapsAre) {
    // Refused values leave the default in place, so the rows name these fields instead of
    // repeating numbers that may change.
    const LevelSettings defaults;
    struct Case {
        const char* what;
        std::vector<SceneSetting> values;
        int stones;           // TasFiyat afterwards
        int character2;       // char2Fiyat afterwards
        const char* refusal;  // part of the one refusal, or null for none
    } cases[] = {
        {"a price is taken", {{"TasFiyat", 75}}, 75, defaults.char2Fiyat, nullptr},
        {"a free item is refused",
         {{"TasFiyat", 0}},
         defaults.TasFiyat,
         defaults.char2Fiyat,
         "'TasFiyat' is 0; it must be 1 or more"},
        {"a negative price is refused, the next one taken",
         {{"char2Fiyat", -5}, {"TasFiyat", 1}},
         1,
         defaults.char2Fiyat,
         "'char2Fiyat' is -5; it must be 1 or more"},
        {"an unknown name is refused",
         {{"tasFiyatt", 3}},
         defaults.TasFiyat,
         defaults.char2Fiyat,
         "'tasFiyatt' is not a level setting"},
        {"a text setting cannot take a number",
         {{"background", 3}},
         defaults.TasFiyat,
         defaults.char2Fiyat,
         "'background' is int, the setting is string"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> refusals;
        LevelSettings s = applySceneSettings(c.values, refusals);
        EXPECT_EQ(s.TasFiyat, c.stones) << c.what;
        EXPECT_EQ(s.char2Fiyat, c.character2) << c.what;
        if (!c.refusal) {
            // The message is built only when the check fails, so front() is not called on an empty
            // list.
            EXPECT_TRUE(refusals.empty()) << c.what << ": " << refusals.front();
            continue;
        }
        // Must be an ASSERT, because the next line indexes the first refusal. The count of 1 also
        // rules out a second complaint about the same value.
        ASSERT_EQ(refusals.size(), 1u) << c.what;
        EXPECT_NE(refusals[0].find(c.refusal), std::string::npos) << c.what << ": " << refusals[0];
    }
}

// Adds nothing to MenuFixture; it gives these tests a suite name of their own.
class MenuPricesTest : public MenuFixture {};

// Works out the wanted prices from the scene's declared values and compares them with those the
// shop holds once that scene is running, for both menus in turn.
TEST_F(MenuPricesTest, EachMenuDeclaresItsFivePricesAndChargesThem) {
    const char* priceNames[] = {"TasFiyat", "buyutucuFiyat", "kurtariciFiyat", "char2Fiyat",
                                "char3Fiyat"};
    for (int scene : {AnaSayfa::kSceneIndex, Bolumler::kSceneIndex}) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        const std::vector<SceneSetting>& declared = sceneSettingValues(scene);
        std::vector<std::string> refusals;
        LevelSettings settings = applySceneSettings(declared, refusals);
        // A refused value would fall back to its default, and the comparison below could then pass
        // on a price the scene never set.
        EXPECT_TRUE(refusals.empty()) << refusals.front();
        for (const char* name : priceNames) {
            int times = 0;
            // Building a std::string compares the characters rather than pointers, and the bool
            // result adds 0 or 1. A total of 0 means a price left to its default, and 2 means two
            // entries for one price.
            for (const SceneSetting& d : declared) times += std::string(d.name) == name;
            EXPECT_EQ(times, 1) << name;
        }

        enter(scene);
        ASSERT_TRUE(click("MarketBtn"));
        // Both menus carry a MenuShop on their Canvas, which lets one loop body serve both scenes.
        auto* screen = object("Canvas").getComponent<MenuShop>();
        ASSERT_NE(screen, nullptr);
        const ShopPrices want = shopPricesOf(settings);
        const ShopPrices& got = screen->shop().prices();
        EXPECT_EQ(got.stones, want.stones);
        EXPECT_EQ(got.growItem, want.growItem);
        EXPECT_EQ(got.saviour, want.saviour);
        EXPECT_EQ(got.character2, want.character2);
        EXPECT_EQ(got.character3, want.character3);
        // The label is the price followed by the word, so a price of 75 reads "75 Coins". Stones
        // and saviour stand for the labels here, while all five prices are compared above.
        EXPECT_EQ(screen->shopView.stonesPrice->text(), std::to_string(want.stones) + " Coins");
        EXPECT_EQ(screen->shopView.saviourPrice->text(), std::to_string(want.saviour) + " Coins");
    }
}

}  // namespace
}  // namespace hop::testing
