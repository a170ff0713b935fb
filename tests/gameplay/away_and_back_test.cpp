// Leaving the game and the back key: a running level pauses when the game loses the
// player's attention, the music waits and resumes; the back key steps back on every screen.
// Keyboard and controller focus moves between the buttons of the topmost window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/control/progress_keys.h"
#include "game/menus/level_select.h"
#include "game/menus/main_menu.h"
#include "menu_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/input/virtual_input.h"

namespace hop::testing {
namespace {

class AwayAndBackTest : public MenuFixture {};

TEST_F(AwayAndBackTest, LosingTheFocusMidLevelPausesItAsThePauseButtonDoes) {
    startLevel();
    step(10);
    engine.setAppFocused(false);
    // The frame after the focus change gives the level its chance to react.
    step();
    EXPECT_TRUE(manager->paused());
    EXPECT_TRUE(shown("PausePanel"));
    EXPECT_EQ(timeScale(), 0);
    engine.setAppFocused(true);
    step(5);
    // Coming back must not start the level again by itself, hence the extra frames before looking.
    EXPECT_TRUE(shown("PausePanel")) << "the player resumes when ready";
}

TEST_F(AwayAndBackTest, LosingTheFocusOnAPanelLeavesThatPanel) {
    startLevel();
    manager->AdamDustu();
    engine.setAppFocused(false);
    step();
    // The revive panel already holds the game, so no pause is laid over it, and paused() stays
    // false.
    EXPECT_FALSE(manager->paused());
    EXPECT_TRUE(shown("KurtarPanel"));
}

TEST_F(AwayAndBackTest, TheMusicWaitsWhileAwayAndGoesOnWhereItWas) {
    // The music player has to exist before the level starts, since the track is expected to be
    // playing right after.
    addMusicPlayer("checkpoint");
    startLevel();
    ASSERT_TRUE(tracks[5]->isPlaying());
    step(30);
    const double before = tracks[5]->playedSeconds();
    engine.setAppFocused(false);
    // Frames go on running while the game is away; the track's position must not move with them.
    step(50);
    EXPECT_TRUE(tracks[5]->isPaused());
    engine.setAppFocused(true);
    step();
    EXPECT_TRUE(tracks[5]->isPlaying());
    // The window reaches from 0.01 s before the old position to 0.05 s after it: room for the
    // frame after the return, but not for the time spent away.
    EXPECT_NEAR(tracks[5]->playedSeconds(), before + 0.02, 0.03) << "resumed, not restarted";
}

TEST_F(AwayAndBackTest, TheBackKeyStepsBackInALevel) {
    // `before` brings the level into the state to step back from, after which one press of the
    // back key is judged by the open panel and the time scale.
    struct Case {
        const char* what;
        std::function<void(OyunYoneticisi&)> before;
        const char* openAfter;  // the panel shown after the key, or "" for play
        float timeScale;
    };
    // Back closes one layer: the shop opened from the pause returns to the pause, with time still
    // at 0. The revive panel stays, because the player has to choose there.
    const Case cases[] = {
        {"playing", [](OyunYoneticisi&) {}, "PausePanel", 0},
        {"paused", [](OyunYoneticisi& m) { m.PauseBtn(); }, "", 1},
        {"settings", [](OyunYoneticisi& m) { m.AyarlarAc(); }, "", 1},
        {"shop", [](OyunYoneticisi& m) { m.MarketPanelAc(); }, "", 1},
        {"shop from pause",
         [](OyunYoneticisi& m) {
             m.PauseBtn();
             m.MarketPanelAc();
         },
         "PausePanel", 0},
        {"revive", [](OyunYoneticisi& m) { m.AdamDustu(); }, "KurtarPanel", 0},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh level, so no panel is left open from the one before.
        startLevel();
        c.before(*manager);
        press(kCancelButton);
        // Every panel is checked, not just the expected one. An empty openAfter equals no panel
        // name, so all five must then be closed. The std::string makes the comparison one of text,
        // not of pointers.
        for (const char* panel :
             {"PausePanel", "KurtarPanel", "AyarlarPanel", "MarketPanel", "GameOverPanel"})
            EXPECT_EQ(shown(panel), std::string(panel) == c.openAfter) << c.what << ": " << panel;
        EXPECT_EQ(timeScale(), c.timeScale) << c.what;
    }
}

TEST_F(AwayAndBackTest, TheBackKeyStepsBackInTheMenus) {
    enter(AnaSayfa::kSceneIndex);
    click("AyarlarBtn");
    click("ResetBtn");
    // Two windows are open, the reset question over the settings. Each press may close the top one
    // only.
    press(kCancelButton);
    EXPECT_FALSE(shown("ResetPanel"));
    EXPECT_TRUE(shown("AyarlarPanel"));
    press(kCancelButton);
    EXPECT_FALSE(shown("AyarlarPanel"));
    click("MarketBtn");
    press(kCancelButton);
    EXPECT_FALSE(shown("MarketPanel"));
    // With no window left there is nothing to step back to, and the scene must stay.
    press(kCancelButton);
    EXPECT_EQ(engine.sceneIndex(), AnaSayfa::kSceneIndex) << "the main menu is the end of back";

    enter(Bolumler::kSceneIndex);
    click("MarketBtn");
    press(kCancelButton);
    EXPECT_FALSE(shown("MarketPanel"));
    EXPECT_EQ(engine.sceneIndex(), Bolumler::kSceneIndex);
    press(kCancelButton);
    // A scene change takes effect at a frame boundary, so one more frame is run before the index
    // is read.
    step();
    EXPECT_EQ(engine.sceneIndex(), AnaSayfa::kSceneIndex);
}

TEST_F(AwayAndBackTest, TheFocusMovesBetweenTheButtonsOfTheTopWindowAndEnterPresses) {
    enter(AnaSayfa::kSceneIndex);
    EXPECT_EQ(focusedName(), "");
    EXPECT_FALSE(shown("FocusRing"));
    press(kUiDownButton);
    EXPECT_TRUE(shown("FocusRing")) << "the first key shows the focus";
    const std::string first = focusedName();
    // Either of two buttons is accepted as the first, so the steps that follow must hold from
    // both.
    EXPECT_TRUE(first == "MarketBtn" || first == "AyarlarBtn") << first;
    press(kUiDownButton);
    EXPECT_EQ(focusedName(), "PlayBtn");
    press(kUiDownButton);
    EXPECT_EQ(focusedName(), "CikisBtn");
    press(kUiUpButton);
    EXPECT_EQ(focusedName(), "PlayBtn");
    press(kUiUpButton);
    // Up from the play button may reach either upper button; moving right ends on the settings
    // button in both cases.
    press(kUiRightButton);
    EXPECT_EQ(focusedName(), "AyarlarBtn");
    press(kSubmitButton);
    ASSERT_TRUE(shown("AyarlarPanel"));
    // The settings window is on top now: the focus stays inside it.
    std::vector<std::string> seen;
    // Presses in all four directions try to leave the window. The focus is noted after each one
    // and judged afterwards.
    for (const auto key : {kUiDownButton, kUiDownButton, kUiLeftButton, kUiUpButton, kUiRightButton,
                           kUiDownButton}) {
        press(key);
        seen.push_back(focusedName());
    }
    for (const std::string& name : seen)
        EXPECT_TRUE(name == "SoundKontrolBtn" || name == "MusicKontrolBtn" || name == "JumpBtn" ||
                    name == "ResetBtn" || name == "AyarlarKapatBtn")
            << name;
}

TEST_F(AwayAndBackTest, ALevelNavigatesItsPanelsButNotTheRunningGame) {
    startLevel();
    press(kUiDownButton);
    EXPECT_EQ(focusedName(), "") << "the arrows run and jump while playing";
    manager->PauseBtn();
    press(kUiDownButton);
    // The first press only brings up the focus; the second moves it on to the next button.
    press(kUiDownButton);
    EXPECT_EQ(focusedName(), "PauseBolumlerBtn");
    press(kUiUpButton);
    EXPECT_EQ(focusedName(), "ResumeBtn");
    // Enter presses the focused resume button, so the level runs on.
    press(kSubmitButton);
    EXPECT_FALSE(manager->paused());
    EXPECT_EQ(timeScale(), 1);
}

}  // namespace
}  // namespace hop::testing
