// The level select: levels open up to "bolum", the worlds page within their bounds and
// start at the first on every entry, a level button loads its level, and the menu music and
// the click follow the settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/control/progress_keys.h"
#include "game/menus/level_select.h"
#include "menu_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/ui/text.h"

namespace hop::testing {
namespace {

// Checks the level select screen through its buttons and its `Bolumler` component. Each test
// writes the store first and then enters the scene, because the open levels, the counters and the
// menu track are checked as they stand after entry. The paging tests mix real clicks, which a
// hidden button does not take, with direct calls to nextBtn, which reach the method regardless.
// The sound setting is the exception to the order: it is changed while the screen is open.
class LevelSelectTest : public MenuFixture {
  protected:
    // Looked up on every call, so it stays right after the scene is entered again.
    Bolumler& screen() const { return *engine.find("Canvas")->getComponent<Bolumler>(); }
};

// Level numbers from 1 to `last`, capped at 50; 0 gives an empty list.
std::vector<int> upTo(int last) {
    std::vector<int> out;
    for (int n = 1; n <= last && n <= 50; ++n) out.push_back(n);
    return out;
}

// The star sits on the highest open level. With 0 nothing is open, and with 51 all fifty are open
// but no button is left to wear it.
TEST_F(LevelSelectTest, LevelsOpenUpToTheHighestUnlockedAndTheNextToPlayIsMarked) {
    struct Case {
        int bolum;
        std::vector<int> open;
        int marked;  // the level wearing the star, 0 for none
    };
    const Case cases[] = {
        {0, {}, 0},         {1, {1}, 1},        {3, upTo(3), 3},
        {11, upTo(11), 11}, {50, upTo(50), 50}, {51, upTo(50), 0},
    };
    for (const Case& c : cases) {
        store(keys::HighestLevel, c.bolum);
        enter(Bolumler::kSceneIndex);
        // Every page, so hidden worlds' buttons are seen too.
        std::vector<int> open;
        std::vector<int> marked;
        for (int page = 0; page < 5; ++page) {
            // Ten levels to a page: page 2 covers 21 to 30. Ascending order lets the lists be
            // compared directly.
            for (int n = page * 10 + 1; n <= page * 10 + 10; ++n) {
                if (pressable(std::to_string(n))) open.push_back(n);
                GameObject* button = engine.find(std::to_string(n));
                if (button && button->findChild("Next")->activeSelf()) marked.push_back(n);
            }
            screen().nextBtn();
        }
        EXPECT_EQ(open, c.open) << "bolum " << c.bolum;
        EXPECT_EQ(marked, c.marked ? std::vector<int>{c.marked} : std::vector<int>{})
            << "bolum " << c.bolum;
    }
}

TEST_F(LevelSelectTest, PagingStopsAtBothEndsAndEveryEntryStartsAtTheFirstWorld) {
    store(keys::HighestLevel, 50);
    enter(Bolumler::kSceneIndex);
    EXPECT_EQ(screen().ws, 0);
    EXPECT_FALSE(shown("BackBtn"));
    // Four clicks go from world 0 to 4; the other three find the button hidden and make no sound.
    // The direct call below tests the limit in the method itself. With the one step back that
    // makes five clicks heard.
    for (int i = 0; i < 7; ++i) click("NextBtn");
    EXPECT_EQ(screen().ws, 4);
    EXPECT_FALSE(shown("NextBtn"));
    EXPECT_TRUE(shown("World5"));
    EXPECT_FALSE(shown("World4"));
    screen().nextBtn();
    EXPECT_EQ(screen().ws, 4);
    ASSERT_TRUE(click("BackBtn"));
    EXPECT_EQ(screen().ws, 3);
    EXPECT_TRUE(shown("World4"));
    EXPECT_EQ(plays("click", "Canvas"), 5) << "one click per page turned";

    enter(1);
    enter(Bolumler::kSceneIndex);
    EXPECT_EQ(screen().ws, 0);
    EXPECT_TRUE(shown("World1"));
    EXPECT_FALSE(shown("World4"));
}

TEST_F(LevelSelectTest, ALevelButtonLoadsItsLevelAndHomeLoadsTheMainMenu) {
    store(keys::HighestLevel, 12);
    enter(Bolumler::kSceneIndex);
    EXPECT_FALSE(click("13"));
    // Level 12 is on the second page, which holds 11 to 20.
    click("NextBtn");
    ASSERT_TRUE(click("12"));
    settleLoad();
    EXPECT_EQ(engine.sceneIndex(), 12);

    enter(Bolumler::kSceneIndex);
    ASSERT_TRUE(click("AnasayfaBtn"));
    settleLoad();
    EXPECT_EQ(engine.sceneIndex(), 0);
}

// The four values differ, so two swapped counters would show.
TEST_F(LevelSelectTest, TheCountersShowTheStore) {
    store(keys::Coins, 120);
    store(keys::GrowItems, 2);
    store(keys::Saviours, 3);
    store(keys::Stones, 40);
    enter(Bolumler::kSceneIndex);
    EXPECT_EQ(screen().CoinText->text(), "120");
    EXPECT_EQ(screen().BuyutucuText->text(), "2");
    EXPECT_EQ(screen().KurtariciText->text(), "3");
    EXPECT_EQ(screen().TasText->text(), "40");
}

TEST_F(LevelSelectTest, TheMenuTrackAloneAndOnlyWhileMusicIsOn) {
    addMusicPlayer("checkpoint");
    for (int musicOff : {0, 1}) {
        store(keys::MusicOff, musicOff);
        // Started again in each pass, so the entry has a tune to stop. With music off all six must
        // be silent, unlike a level's start, which then stops just its own track.
        tracks[4]->play();  // a level's tune
        enter(Bolumler::kSceneIndex);
        EXPECT_EQ(playing(), (std::vector<bool>{musicOff == 0, false, false, false, false, false}))
            << "Music = " << musicOff;
    }
}

// The screen is entered once, so the setting must be read at each click: the first and third
// sound, the second does not.
TEST_F(LevelSelectTest, TheClickFollowsTheStoredSoundSettingAtEachClick) {
    store(keys::HighestLevel, 50);
    enter(Bolumler::kSceneIndex);
    click("NextBtn");
    store(keys::SoundOff, 1);
    click("NextBtn");
    store(keys::SoundOff, 0);
    click("BackBtn");
    EXPECT_EQ(plays("click", "Canvas"), 2);
}

}  // namespace
}  // namespace hop::testing
