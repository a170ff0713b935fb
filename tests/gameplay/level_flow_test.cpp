// The level's flow: unlocking levels, the panels and time scale of each state, the finish,
// checkpoints, the jump-mode controls and the chosen character's look.
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/control/checkpoint.h"
#include "game/control/progress_keys.h"
#include "game/menus/music.h"
#include "level_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/physics/physics2d.h"
#include "platform/render/animator.h"
#include "platform/services/services.h"
#include "platform/store/progress_store.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace hop::testing {
namespace {

// Plays the level through its states and checks what the player would see, hear and keep in the
// store. Most tests write settings to the store, set `extras` when they need more objects, start
// the level, act through button clicks, held input or direct manager calls, and step before
// looking at the outcome. Tests that loop over cases start the level again for each one, while the
// store, the audio log and the held input carry over, so what matters is reset by hand. Looking up
// `manager` and `hero` after each start is essential, because every load replaces them.
class LevelFlowTest : public LevelFixture {};

// Starting level L raises the stored value to at least L, and completing it raises it to at least
// L + 1; neither lowers it. With 12 stored, completing level 7 would offer 8 and leaves 12, while
// completing level 12 gives 13.
TEST_F(LevelFlowTest, BolumOnlyGrows) {
    struct Case {
        int before;  // -1: absent
        int level;
        bool complete;
        int after;
    };
    const Case cases[] = {
        {-1, 1, false, 1},  {5, 20, false, 20}, {30, 20, false, 30},
        {12, 7, false, 12}, {12, 7, true, 12},  {12, 12, true, 13},
        {20, 20, true, 21}, {50, 50, true, 51}, {51, 50, true, 51},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", bolum " + std::to_string(c.before));
        // An absent key is its own case, apart from a stored 0: starting level 1 must then write
        // 1.
        if (c.before < 0)
            engine.services().store().deleteKey(keys::HighestLevel);
        else
            store(keys::HighestLevel, c.before);
        startLevel(c.level);
        if (c.complete) manager->BolumTamamlandi();
        EXPECT_EQ(stored(keys::HighestLevel), c.after);
    }
}

// Each case replays its steps from a fresh level and then checks the whole picture: the time
// scale, all six panels, the controls and the manager's own flags.
TEST_F(LevelFlowTest, EachStateShowsItsPanelWithItsTimeScale) {
    enum class Step { Pause, Resume, Fall, Decline, Revive, Finish };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        float timeScale;
        const char* panel;  // the one panel shown, or nullptr
    };
    const Case cases[] = {
        {"playing", {}, 1, nullptr},
        {"paused", {Step::Pause}, 0, "PausePanel"},
        {"resumed", {Step::Pause, Step::Resume}, 1, nullptr},
        {"revive offered", {Step::Fall}, 0, "KurtarPanel"},
        {"game over", {Step::Fall, Step::Decline}, 0, "GameOverPanel"},
        {"revived", {Step::Fall, Step::Revive}, 1, nullptr},
        {"completed", {Step::Finish}, 0, "FinishPanel"},
    };
    const char* panels[] = {"PausePanel",  "KurtarPanel", "GameOverPanel",
                            "FinishPanel", "MarketPanel", "AyarlarPanel"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written before every start so that each case begins with one saviour, whatever the case
        // before did with it.
        store(keys::Saviours, 1);
        startLevel();
        for (Step s : c.steps) {
            switch (s) {
                case Step::Pause:
                    ASSERT_TRUE(click("PauseBtn"));
                    break;
                case Step::Resume:
                    ASSERT_TRUE(click("ResumeBtn"));
                    break;
                case Step::Fall:
                    // The fall is reported straight to the manager, so the hero need not really
                    // drop off the floor.
                    manager->AdamDustu();
                    break;
                case Step::Decline:
                    ASSERT_TRUE(click("HayirBtn"));
                    break;
                case Step::Revive:
                    ASSERT_TRUE(click("ReviveBtn"));
                    break;
                case Step::Finish:
                    manager->BolumTamamlandi();
                    break;
            }
            step();
        }
        EXPECT_FLOAT_EQ(timeScale(), c.timeScale);
        // For a case without a panel the null test comes first, which keeps std::string from being
        // built from a null pointer, and every panel must then be hidden.
        for (const char* p : panels) EXPECT_EQ(shown(p), c.panel && std::string(c.panel) == p) << p;
        EXPECT_EQ(shown("Kontroller"), c.panel == nullptr);
        EXPECT_EQ(manager->paused(), c.panel && std::string(c.panel) == "PausePanel");
        EXPECT_EQ(manager->gameOverShown(), c.panel && std::string(c.panel) == "GameOverPanel");
    }
}

TEST_F(LevelFlowTest, AnOpenPanelKeepsClicksOffTheHudBeneathIt) {
    // A replay's click is a finger: it cannot reach the HUD through a panel's veil, so it
    // cannot pause (and then resume) a level whose finish panel is up.
    struct Case {
        const char* panel;
        std::function<void()> open;
    };
    // The lambdas reach `manager` through the fixture at the time they run, so they use the one
    // made by the latest startLevel although the table is built before any level exists.
    const Case cases[] = {
        {"FinishPanel", [&] { manager->BolumTamamlandi(); }},
        {"KurtarPanel", [&] { manager->AdamDustu(); }},
        {"PausePanel", [&] { ASSERT_TRUE(click("PauseBtn")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        store(keys::Saviours, 1);
        startLevel();
        c.open();
        step();
        // Without this, the failed clicks below could simply mean that the button was hidden.
        ASSERT_TRUE(shown("PauseBtn")) << "the HUD stays drawn under the panel";
        EXPECT_FALSE(click("PauseBtn"));
        EXPECT_FALSE(click("AyarlarBtn"));
        step();
        EXPECT_TRUE(shown(c.panel));
        EXPECT_FALSE(shown("AyarlarPanel"));
        // A click that got through to PauseBtn would bring this panel up in the other two cases.
        EXPECT_EQ(shown("PausePanel"), std::string(c.panel) == "PausePanel");
        EXPECT_FLOAT_EQ(timeScale(), 0);
    }
}

TEST_F(LevelFlowTest, PauseFreezesTheHeroAndItsRoutines) {
    startLevel();
    settle();
    setAxis(1);
    // The axis stays held for the rest of the test. The hero is already moving when the pause
    // comes, so a constant x over 100 steps is the pause's doing, and after resuming it moves on
    // without new input.
    step(5);
    ASSERT_TRUE(click("PauseBtn"));
    step();
    const float x = hero->gameObject().transform().position().x;
    step(100);
    EXPECT_FLOAT_EQ(hero->gameObject().transform().position().x, x);
    // Only the pause button has been clicked so far.
    EXPECT_EQ(plays("click"), 1);
    ASSERT_TRUE(click("ResumeBtn"));
    step(10);
    EXPECT_GT(hero->gameObject().transform().position().x, x);
}

TEST_F(LevelFlowTest, FinishingShowsThePanelStopsTimeAndSoundsUnlessSoundIsOff) {
    for (int soundOff : {0, 1}) {
        SCOPED_TRACE(soundOff ? "sound off" : "sound on");
        // The log and the store outlive a level. Without clearing, the first pass's "finish" would
        // be counted in the second, and the stored level would already be 8 instead of 7.
        audio->log().clear();
        store(keys::SoundOff, soundOff);
        store(keys::HighestLevel, kLevel);
        extras = [](Engine& e) { buildFinish(e, {3, 2, 0}); };
        startLevel();
        settle();
        setAxis(1);
        // The zone's left edge is at x 2.5, so the hero, 0.45 wide to each side, reaches it at
        // about x 2.05 and must do so before the 300-step limit.
        ASSERT_LT(stepUntil([&] { return shown("FinishPanel"); }, 300), 300);
        // Otherwise the held axis would make the hero run during the next pass's settling.
        setAxis(0);
        EXPECT_EQ(manager->CompleteText->text(), "Level 7 Completed!");
        EXPECT_FLOAT_EQ(timeScale(), 0);
        EXPECT_FALSE(shown("Kontroller"));
        EXPECT_EQ(stored(keys::HighestLevel), kLevel + 1);
        EXPECT_EQ(plays("finish"), soundOff ? 0 : 1);
    }
}

// The next level is the current index plus one, so from level 50 the button leads to 51, the same
// scene the two level select buttons load. The retry button loads level 7 again.
TEST_F(LevelFlowTest, NextLevelAndLevelSelectLoadTheirScenes) {
    struct Case {
        int level;
        const char* button;
        bool finish;
        int scene;
    };
    const Case cases[] = {
        {7, "ileriBtn", true, 8},           {50, "ileriBtn", true, 51},
        {7, "FinishBolumlerBtn", true, 51}, {7, "FinishTekrarBtn", true, 7},
        {7, "PauseBolumlerBtn", false, 51},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        startLevel(c.level);
        if (c.finish)
            manager->BolumTamamlandi();
        else
            ASSERT_TRUE(click("PauseBtn"));
        ASSERT_TRUE(click(c.button));
        // The scene index is checked after a step, which gives the requested load time to happen.
        step();
        EXPECT_EQ(engine.sceneIndex(), c.scene);
    }
}

// The flag's zone spans x 1.75 to 2.25, so the hero touches it between about 1.3 and 2.7. Walking
// past 3.5 and back under 0.5 leaves the zone fully on both trips, which makes two entries but one
// sound.
TEST_F(LevelFlowTest, ACheckpointWavesAndSoundsOnceButRecordsEveryEntry) {
    extras = [](Engine& e) { buildCheckpoint(e, "CheckPointA", {2, 1.5f, 0}); };
    startLevel();
    settle();
    CheckPoint& flag = *object("CheckPointA").getComponent<CheckPoint>();
    EXPECT_FALSE(flag.activated());
    EXPECT_EQ(hero->revivalPoint(), nullptr);

    setAxis(1);
    stepUntil([&] { return hero->gameObject().transform().position().x > 3.5f; });
    setAxis(-1);
    stepUntil([&] { return hero->gameObject().transform().position().x < 0.5f; });
    setAxis(0);
    Animator& anim = *object("CheckPointA").getComponent<Animator>();
    EXPECT_TRUE(flag.activated());
    EXPECT_EQ(anim.currentState(), "checked");
    EXPECT_FALSE(anim.triggerSet("Checked"));  // set once, taken by the transition
    EXPECT_EQ(plays("checkpoint", "CheckPointA"), 1);
    EXPECT_EQ(hero->revivalPoint(), &object("CheckPointA"));
}

// The boxes start above the zones and fall through them: the flag reaches up to y 3 and the finish
// up to y 4, and the floor starts at x -10, so it catches all three. The hero stays at x 0, clear
// of both.
TEST_F(LevelFlowTest, EnemiesAndStonesPassingTheFlagOrTheFinishChangeNothing) {
    extras = [](Engine& e) {
        buildCheckpoint(e, "CheckPointB", {-5, 1.5f, 0});
        buildFinish(e, {-8, 2, 0});
        buildBox(e, "Walker", "enemy", 9, {-5, 4, 0}, {0.5f, 0.5f}, false);
        buildBox(e, "Stone", "ates", 0, {-4.9f, 5, 0}, {0.2f, 0.2f}, false);
        buildBox(e, "Walker2", "enemy", 9, {-8, 5, 0}, {0.5f, 0.5f}, false);
    };
    startLevel();
    step(100);
    EXPECT_FALSE(object("CheckPointB").getComponent<CheckPoint>()->activated());
    EXPECT_EQ(plays("checkpoint"), 0);
    EXPECT_EQ(plays("finish"), 0);
    EXPECT_FALSE(shown("FinishPanel"));
    EXPECT_FLOAT_EQ(timeScale(), 1);
    EXPECT_EQ(hero->revivalPoint(), nullptr);
}

// Checks the matrix both ways: the listed pairs are ignored and every other pair among layers 0 to
// 15 collides, so the three pairs switched off here must be back on after the start.
TEST_F(LevelFlowTest, ALevelStartLeavesExactlyItsLayerPairsIgnored) {
    // What a death in an earlier level can leave switched off.
    for (int layer : {9, 11, 12}) Physics2D::ignoreLayerCollision(engine, 8, layer);
    startLevel();
    const std::set<std::pair<int, int>> ignored = {
        {9, 9},  {4, 4},  {10, 11}, {11, 12}, {10, 12}, {9, 12}, {0, 2}, {2, 9},
        {2, 10}, {2, 11}, {2, 12},  {2, 2},   {10, 15}, {8, 14},  // stones never meet their thrower
    };
    // Starting b at a visits each pair once with the smaller layer first. Entries in the set must
    // be written in that order too, or they would not be found.
    for (int a = 0; a < 16; ++a)
        for (int b = a; b < 16; ++b)
            EXPECT_EQ(Physics2D::getIgnoreLayerCollision(engine, a, b), ignored.count({a, b}) == 1)
                << a << "-" << b;
    // A kicked shell moves to the layer found by name; no rule keeps it from anything.
    const int shell = Physics2D::nameToLayer(engine, "Salyangoz");
    // A negative layer would make the loop below meaningless, so the test stops here.
    ASSERT_GE(shell, 0);
    for (int b = 0; b < 32; ++b)
        EXPECT_FALSE(Physics2D::getIgnoreLayerCollision(engine, shell, b)) << b;
}

// The matrix is what the bodies obey: a box on layer 10 falls through a ledge on layer 11
// and lands on one on layer 13, which no rule pairs with 10.
TEST_F(LevelFlowTest, BodiesOnAnIgnoredLayerPairPassThroughEachOther) {
    extras = [](Engine& e) {
        buildBox(e, "LedgeIgnored", "Untagged", 11, {20, 2, 0}, {2, 0.5f}, true);
        buildBox(e, "FallerThrough", "Untagged", 10, {20, 4, 0}, {0.5f, 0.5f}, false);
        buildBox(e, "LedgeKept", "Untagged", 13, {30, 2, 0}, {2, 0.5f}, true);
        buildBox(e, "FallerKept", "Untagged", 10, {30, 4, 0}, {0.5f, 0.5f}, false);
    };
    startLevel();
    step(100);
    // The ledge's underside is at y 1.75 and the box is 0.25 from centre to top, so a centre under
    // 1.5 means it has passed right through.
    EXPECT_LT(object("FallerThrough").transform().position().y, 1.5f);
    // The ledge's top is at 2.25, and a box with half height 0.25 rests on it at 2.5.
    EXPECT_NEAR(object("FallerKept").transform().position().y, 2.5f, 0.05f);
}

// One walk collects all three sounds in order: a jump on the spot, the flag at x 2, then the
// standing enemy at x 6, which kills the hero. The log is cleared per pass so the counts start
// from zero.
TEST_F(LevelFlowTest, TheSoundSettingSilencesTheHeroAndTheFlags) {
    for (int soundOff : {0, 1}) {
        SCOPED_TRACE(soundOff ? "sound off" : "sound on");
        audio->log().clear();
        store(keys::SoundOff, soundOff);
        store(keys::JumpMode, 1);  // the press-mode jump sounds only with the sound on
        extras = [](Engine& e) {
            buildCheckpoint(e, "CheckPointA", {2, 1.5f, 0});
            buildBox(e, "Walker", "enemy", 9, {6, 0.5f, 0}, {0.5f, 1}, true);
        };
        startLevel();
        settle();
        setJump(true);
        step(2);
        setJump(false);
        // Waits for the landing before walking, so the hero meets the enemy, one unit high, on
        // foot.
        ASSERT_LT(stepUntil([&] { return hero->yerde; }, 400), 400);
        setAxis(1);
        ASSERT_LT(stepUntil([&] { return hero->isDead; }, 400), 400);
        setAxis(0);
        const int expected = soundOff ? 0 : 1;
        EXPECT_EQ(plays("jump"), expected);
        EXPECT_EQ(plays("checkpoint"), expected);
        EXPECT_EQ(plays("hurt"), expected);
    }
}

// An absent key and 0 both give the hold button; 1 and also 5 give the press button, so the tested
// values other than 0 count as press mode.
TEST_F(LevelFlowTest, TheJumpSettingPicksTheJumpControl) {
    struct Case {
        int jump;  // -1: absent
        bool hold;
    };
    for (const Case& c : {Case{-1, true}, Case{0, true}, Case{1, false}, Case{5, false}}) {
        SCOPED_TRACE(c.jump);
        if (c.jump < 0)
            engine.services().store().deleteKey(keys::JumpMode);
        else
            store(keys::JumpMode, c.jump);
        startLevel();
        EXPECT_EQ(shown("ustBasBtn"), c.hold);
        EXPECT_EQ(shown("ustBtn"), !c.hold);
    }
}

// The stored number counts from 0, so 0 picks `karakter1` and 2 picks `karakter3`. A number with
// no character, such as 7, keeps the controller the scene gave the hero.
TEST_F(LevelFlowTest, TheChosenCharactersLookComesATenthOfASecondAfterTheStart) {
    const auto looks = {testController({}, {}, "look1"), testController({}, {}, "look2"),
                        testController({}, {}, "look3")};
    struct Case {
        int chosen;
        int look;  // index into looks, -1 for the scene's own
    };
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{7, -1}}) {
        SCOPED_TRACE(c.chosen);
        store(keys::SelectedCharacter, c.chosen);
        startLevel();
        auto it = looks.begin();
        // Must follow startLevel, whose builder sets all three to the hero's own controller, and
        // must come before the delayed change reads them.
        manager->karakter1 = *it++;
        manager->karakter2 = *it++;
        manager->karakter3 = *it;
        const auto scenes = heroAnimator().controller();
        // startLevel has already run one frame, so the old look has to last through the ninth and
        // the new one has to be there by the eleventh.
        step(8);
        EXPECT_EQ(heroAnimator().controller(), scenes);
        step(2);
        const auto expected = c.look < 0 ? scenes : *(looks.begin() + c.look);
        EXPECT_EQ(heroAnimator().controller(), expected);
    }
}

TEST_F(LevelFlowTest, TheFreeReviveOfferIsNotUsableYetButClicks) {
    startLevel();
    manager->AdamDustu();
    // The click's result is left unchecked. The count of 0 shows that FreeRevive did not run,
    // since calling it directly below does play the sound.
    click("FreeReviveBtn");
    EXPECT_EQ(plays("click"), 0);
    manager->FreeRevive();
    EXPECT_EQ(plays("click"), 1);
}

}  // namespace
}  // namespace hop::testing

namespace hop::testing {
namespace {

// The persistent music player, as the main menu leaves it: six looping tracks on one object
// that survives scene loads.
class LevelMusicTest : public LevelFixture {
  protected:
    // The player is made after the base set-up because it needs the engine and audio. `muzikNo`
    // counts from 0, so the level's track is tracks[2] in these tests.
    void SetUp() override {
        LevelFixture::SetUp();
        addMusicPlayer("click");
        settings.muzikNo = 2;
    }
};

using Playing = std::vector<bool>;

// Track 0 stands for the tune left over from the menu; the start must stop it as well as play the
// level's own.
TEST_F(LevelMusicTest, TheLevelsTrackAloneRestartsOnStartWhenMusicIsOn) {
    tracks[0]->play();
    startLevel();
    EXPECT_EQ(playing(), (Playing{false, false, true, false, false, false}));
}

// With music off the start touches just its own track: track 2 stops, while track 0 plays on.
TEST_F(LevelMusicTest, WithMusicOffOnlyTheLevelsTrackIsStopped) {
    store(keys::MusicOff, 1);
    tracks[0]->play();
    tracks[2]->play();
    startLevel();
    EXPECT_EQ(playing(), (Playing{true, false, false, false, false, false}));
}

TEST_F(LevelMusicTest, FinishingOrGivingUpStopsTheTrackAndARetryRestartsIt) {
    startLevel();
    manager->BolumTamamlandi();
    EXPECT_FALSE(tracks[2]->isPlaying());

    startLevel();
    manager->AdamDustu();
    ASSERT_TRUE(click("HayirBtn"));
    EXPECT_FALSE(tracks[2]->isPlaying());
    ASSERT_TRUE(click("TekrarBtn"));
    // No step runs between the click and this check, so the track has to start within the click
    // itself.
    EXPECT_TRUE(tracks[2]->isPlaying());

    store(keys::MusicOff, 1);
    // The retry above left the track playing, so it is stopped by hand; the second retry must then
    // leave it silent.
    tracks[2]->stop();
    manager->TekrarBtn();
    EXPECT_FALSE(tracks[2]->isPlaying());
}

}  // namespace
}  // namespace hop::testing
