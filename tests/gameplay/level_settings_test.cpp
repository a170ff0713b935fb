// The level's settings panel: the gear opens it without pausing, each switch writes its
// setting at once and shows it, the jump mode picks the jump control on screen, and every
// setting holds when the level is entered again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/control/progress_keys.h"
#include "game/menus/music.h"
#include "game/ui_kit/toggle.h"
#include "level_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace hop::testing {
namespace {

// Settings-panel tests on the fixture's level with six music tracks, of which the level's own is
// the one at index 3. Switches are worked through the named buttons, and results are read from the
// store, the play counts and the level manager.
class LevelSettingsTest : public LevelFixture {
  protected:
    void SetUp() override {
        LevelFixture::SetUp();
        // A clip nothing else in these levels plays.
        addMusicPlayer("checkpoint");
        // An index from 0 into the tracks, so the music tests below look at tracks[3] and at the
        // fourth entry of playing(). It is set before any startLevel().
        settings.muzikNo = 3;
    }
    // Dereferences the component without a check, so the name must belong to an object that
    // carries a Toggle.
    bool switchOn(const char* name) const { return object(name).getComponent<Toggle>()->isOn(); }
};

using Playing = std::vector<bool>;

// A time scale of 1 shows that play is not paused. The gear and the close button each add one
// click sound, hence the counts 1 and then 2.
TEST_F(LevelSettingsTest, TheGearOpensThePanelWhileThePlayGoesOn) {
    startLevel();
    EXPECT_FALSE(shown("AyarlarPanel"));
    ASSERT_TRUE(click("AyarlarBtn"));
    EXPECT_TRUE(shown("AyarlarPanel"));
    EXPECT_EQ(timeScale(), 1);
    EXPECT_EQ(plays("click"), 1);
    ASSERT_TRUE(click("AyarlarKapatBtn"));
    EXPECT_FALSE(shown("AyarlarPanel"));
    EXPECT_EQ(plays("click"), 2);
}

// Each case takes its key from 0 to 1, across a new entry, and back to 0. For the two sound keys 1
// means off, so the toggle must read false while the store holds 1.
TEST_F(LevelSettingsTest, EachSwitchWritesItsKeyShowsItAndHoldsOnTheNextEntry) {
    struct Case {
        const char* button;
        std::string_view key;
        const char* toggle;  // the switch that shows the setting, or null
    };
    const Case cases[] = {
        {"SoundKontrolBtn", keys::SoundOff, "SoundKontrolBtn"},
        {"MusicKontrolBtn", keys::MusicOff, "MusicKontrolBtn"},
        {"JumpBtn", keys::JumpMode, nullptr},
    };
    for (const Case& c : cases) {
        // A known 0 makes the first click a change to 1, whatever was stored before.
        store(c.key, 0);
        startLevel();
        click("AyarlarBtn");
        ASSERT_TRUE(click(c.button)) << c.button;
        EXPECT_EQ(stored(c.key), 1) << c.button;
        if (c.toggle) {
            EXPECT_FALSE(switchOn(c.toggle)) << c.button;
        }
        // The store is left alone between the two entries, so the toggle can only be right if the
        // level reads the setting at its start.
        startLevel();
        EXPECT_EQ(stored(c.key), 1) << c.button << " after a new entry";
        if (c.toggle) {
            EXPECT_FALSE(switchOn(c.toggle)) << c.button << " after a new entry";
        }
        click("AyarlarBtn");
        ASSERT_TRUE(click(c.button));
        EXPECT_EQ(stored(c.key), 0) << c.button << " switched back";
        if (c.toggle) {
            EXPECT_TRUE(switchOn(c.toggle)) << c.button << " switched back";
        }
    }
}

// Nothing is stored for the jump mode, so the level begins in hold mode, and one click must swap
// the controls, the label and the HoldB and PressB flags together.
TEST_F(LevelSettingsTest, TheJumpModeShowsOnlyItsControlAndNamesIt) {
    startLevel();
    EXPECT_TRUE(shown("ustBasBtn"));
    EXPECT_FALSE(shown("ustBtn"));
    EXPECT_EQ(manager->JumpText->text(), "Hold Down");
    click("AyarlarBtn");
    click("JumpBtn");
    EXPECT_FALSE(shown("ustBasBtn"));
    EXPECT_TRUE(shown("ustBtn"));
    EXPECT_EQ(manager->JumpText->text(), "Press");
    EXPECT_FALSE(manager->HoldB->enabled());
    EXPECT_TRUE(manager->PressB->enabled());
}

TEST_F(LevelSettingsTest, TheLevelClicksWhenSoundGoesOffAndNotWhenItComesBack) {
    startLevel();
    click("AyarlarBtn");
    // Opening the panel has already clicked, so the test counts from here: with 1 before,
    // switching off gives 2 and switching back on leaves it at 2.
    const int before = plays("click");
    click("SoundKontrolBtn");
    EXPECT_EQ(plays("click"), before + 1);
    EXPECT_FALSE(manager->SoundAcik);
    click("SoundKontrolBtn");
    EXPECT_EQ(plays("click"), before + 1);
    EXPECT_TRUE(manager->SoundAcik);
}

TEST_F(LevelSettingsTest, MusicOffStopsTheLevelsTrackAndOnPlaysItAlone) {
    tracks[0]->play();
    store(keys::MusicOff, 1);
    startLevel();
    // Track 0 was started by the test itself. Stopping it by hand makes the all-false check below
    // say only that the level started nothing while music was off.
    tracks[0]->stop();
    EXPECT_EQ(playing(), Playing(6, false));
    click("AyarlarBtn");
    click("MusicKontrolBtn");
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(playing(), (Playing{false, false, false, true, false, false}));
    click("MusicKontrolBtn");
    EXPECT_EQ(playing(), Playing(6, false));
    EXPECT_EQ(stored(keys::MusicOff), 1);
}

// A track started over would also report isPlaying(), so the proof is the play count, which must
// still be 1 after the second entry.
TEST_F(LevelSettingsTest, ARetryKeepsTheTrackPlayingRatherThanStartingItOver) {
    startLevel();
    ASSERT_EQ(plays("checkpoint", "MusicPlayer"), 1);
    step(50);
    manager->PauseBtn();
    startLevel();
    EXPECT_TRUE(tracks[3]->isPlaying());
    EXPECT_EQ(plays("checkpoint", "MusicPlayer"), 1) << "no second start of the track";
}

}  // namespace
}  // namespace hop::testing
