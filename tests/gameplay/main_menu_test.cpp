// The main menu: its start repairs the store and counts the entry, play leads on to the level
// select where a new player finds level 1 open, panels lock the other menu buttons, the reset
// wipes progress only once confirmed, and the sound and music switches.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "game/control/progress_keys.h"
#include "game/menus/level_select.h"
#include "game/menus/main_menu.h"
#include "game/menus/music.h"
#include "menu_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/services/app_shell.h"
#include "platform/services/services.h"

namespace hop::testing {
namespace {

// Both helpers look their object up on every call, so they follow the scene loaded last. They
// dereference the result unchecked: screen() needs the main menu loaded, and player() needs a
// music player to exist.
class MainMenuTest : public MenuFixture {
  protected:
    AnaSayfa& screen() const { return *engine.find("Canvas")->getComponent<AnaSayfa>(); }
    Music& player() const { return *Music::Instance(engine); }
};

// Negative coins become 0 and a level below 1 becomes 1, while values in range stay. The last row
// mixes the two: coins of -1 are repaired, and level 51, one past the fifty levels, is kept.
TEST_F(MainMenuTest, TheStartRepairsCoinsAndTheFirstLevelAndCountsTheEntry) {
    struct Case {
        int coins, bolum;
        int expectedCoins, expectedBolum;
    };
    const Case cases[] = {
        {-40, 0, 0, 1},
        {0, -3, 0, 1},
        {7, 4, 7, 4},
        {-1, 51, 0, 51},
    };
    // The entry count is not reset between cases, so it runs from 1 to 4 over the table and shows
    // that each load adds exactly one.
    int entries = 0;
    for (const Case& c : cases) {
        store(keys::Coins, c.coins);
        store(keys::HighestLevel, c.bolum);
        // The whole log is compared below, so lines from earlier entries must go first. The exact
        // match also shows that these repairs write no line of their own.
        log().clear();
        enter(AnaSayfa::kSceneIndex);
        ++entries;
        EXPECT_EQ(stored(keys::Coins), c.expectedCoins) << c.coins;
        EXPECT_EQ(stored(keys::HighestLevel), c.expectedBolum) << c.bolum;
        EXPECT_EQ(stored(keys::ReviewStartCount), entries);
        EXPECT_EQ(screen().girisSayisi, entries);
        // The entry count, then the daily reward's own count of menu starts.
        const std::vector<std::string> expected{std::to_string(entries),
                                                "Açma Sayısı: " + std::to_string(entries)};
        EXPECT_EQ(log().lines(), expected);
    }
}

// Coins at 2147483647 are cut to the counter's limit and logged once. The 12 stones, well within
// the limit, show that other counters are left as they are.
TEST_F(MainMenuTest, TheStartBringsACounterAtTheIntegerLimitDown) {
    store(keys::Coins, std::numeric_limits<int>::max());
    store(keys::Stones, 12);
    enter(AnaSayfa::kSceneIndex);
    EXPECT_EQ(stored(keys::Coins), keys::kMaxItemCount);
    EXPECT_EQ(stored(keys::Stones), 12);
    EXPECT_EQ(log().count("\"Coins\" held 2147483647, more than a counter may; it now holds "
                          "999999999"),
              1);
}

TEST_F(MainMenuTest, ANewPlayerPlaysOnToFindOnlyTheFirstLevelOpen) {
    enter(AnaSayfa::kSceneIndex);
    ASSERT_TRUE(click("PlayBtn"));
    // The click only requests the level select, and the load happens in the next frame, so the
    // scene index is not read before this.
    settleLoad();
    ASSERT_EQ(engine.sceneIndex(), Bolumler::kSceneIndex);
    // Collecting the names of the open buttons lets one comparison check that level 1 is open and
    // 2 to 10 are not, and a failure prints which ones were.
    std::vector<std::string> open;
    for (int n = 1; n <= 10; ++n)
        if (pressable(std::to_string(n))) open.push_back(std::to_string(n));
    EXPECT_EQ(open, std::vector<std::string>{"1"});
}

TEST_F(MainMenuTest, QuitAsksTheApplicationToEnd) {
    enter(AnaSayfa::kSceneIndex);
    // Checked before the click too, so the request can only have come from the button.
    EXPECT_FALSE(engine.services().shell().quitRequested());
    ASSERT_TRUE(click("CikisBtn"));
    EXPECT_TRUE(engine.services().shell().quitRequested());
}

// The gear locks itself along with quit, and closing the panel must release both. Play is the
// exception and stays pressable throughout.
TEST_F(MainMenuTest, TheSettingsPanelLocksTheOtherButtonsButNotPlay) {
    enter(AnaSayfa::kSceneIndex);
    ASSERT_TRUE(click("AyarlarBtn"));
    EXPECT_TRUE(shown("AyarlarPanel"));
    EXPECT_FALSE(pressable("CikisBtn"));
    EXPECT_FALSE(pressable("AyarlarBtn"));
    EXPECT_TRUE(pressable("PlayBtn"));
    ASSERT_TRUE(click("AyarlarKapatBtn"));
    EXPECT_FALSE(shown("AyarlarPanel"));
    EXPECT_TRUE(pressable("CikisBtn"));
    EXPECT_TRUE(pressable("AyarlarBtn"));
}

TEST_F(MainMenuTest, TheResetWipesProgressOnlyOnceConfirmedAndKeepsTheSettings) {
    // Each value differs from what a reset leaves, 0 or, for the highest level, 1, so a key that
    // the reset missed would show.
    const std::pair<std::string_view, int> progress[] = {
        {keys::Coins, 300},
        {keys::GrowItems, 2},
        {keys::Saviours, 4},
        {keys::Stones, 30},
        {keys::HighestLevel, 17},
        {keys::SelectedCharacter, 2},
        {keys::SecondCharacterOwned, 1},
        {keys::ThirdCharacterOwned, 1},
    };
    const std::pair<std::string_view, int> kept[] = {
        {keys::SoundOff, 1}, {keys::MusicOff, 1}, {keys::JumpMode, 1}, {keys::ReviewAgreed, 1}};
    for (auto [key, value] : progress) store(key, value);
    for (auto [key, value] : kept) store(key, value);
    enter(AnaSayfa::kSceneIndex);
    click("AyarlarBtn");
    ASSERT_TRUE(click("ResetBtn"));
    EXPECT_TRUE(shown("ResetPanel"));
    ASSERT_TRUE(click("ResetNoBtn"));
    EXPECT_FALSE(shown("ResetPanel"));
    // Answering no must leave every progress key as stored, which is checked before the same panel
    // is opened again for the yes.
    for (auto [key, value] : progress) EXPECT_EQ(stored(key), value) << key << " kept on no";

    click("ResetBtn");
    ASSERT_TRUE(click("ResetYesBtn"));
    EXPECT_FALSE(shown("ResetPanel"));
    // The highest level goes back to 1 rather than 0, since level 1 is open to a new player.
    for (auto [key, value] : progress)
        EXPECT_EQ(stored(key), key == keys::HighestLevel ? 1 : 0) << key;
    for (auto [key, value] : kept) EXPECT_EQ(stored(key), value) << key << " is a setting";
    // The menu was entered once, so 1 means that the reset neither clears the entry count nor adds
    // to it.
    EXPECT_EQ(stored(keys::ReviewStartCount), 1);
}

// The reverse of the level's panel, which clicks on going off: here the click is heard only when
// the store has gone from 1 back to 0.
TEST_F(MainMenuTest, TheMenuClicksWhenSoundComesBackAndNotWhenItGoes) {
    enter(AnaSayfa::kSceneIndex);
    click("AyarlarBtn");
    const int before = plays("click", "Canvas");
    click("SoundKontrolBtn");
    EXPECT_EQ(stored(keys::SoundOff), 1);
    EXPECT_EQ(plays("click", "Canvas"), before);
    click("SoundKontrolBtn");
    EXPECT_EQ(stored(keys::SoundOff), 0);
    EXPECT_EQ(plays("click", "Canvas"), before + 1);
}

TEST_F(MainMenuTest, OnePlayerForTheRunWhoseMenuTunePausesWithTheMusicSetting) {
    enter(AnaSayfa::kSceneIndex);
    // The address is kept to compare after the menu has been left and entered again.
    Music* first = &player();
    ASSERT_NE(first->musicAna, nullptr);
    EXPECT_TRUE(first->musicAna->isPlaying());

    enter(Bolumler::kSceneIndex);
    enter(AnaSayfa::kSceneIndex);
    step();
    EXPECT_EQ(&player(), first);
    // Instance() returns one player even if a second were left behind, so the root objects are
    // counted as well.
    int players = 0;
    for (const auto& root : engine.roots())
        if (root->getComponent<Music>()) ++players;
    EXPECT_EQ(players, 1);

    click("AyarlarBtn");
    click("MusicKontrolBtn");
    EXPECT_EQ(stored(keys::MusicOff), 1);
    // The tune is paused rather than merely silent, and the next click must set it playing again.
    EXPECT_TRUE(first->musicAna->isPaused());
    click("MusicKontrolBtn");
    EXPECT_TRUE(first->musicAna->isPlaying());

    // Here the setting is already off before the menu loads, so it is the menu's start, not the
    // switch, that must leave the tune silent.
    store(keys::MusicOff, 1);
    enter(AnaSayfa::kSceneIndex);
    EXPECT_FALSE(first->musicAna->isPlaying());
}

}  // namespace
}  // namespace hop::testing
