// The ads with the desktop's house ads: the rewarded video behind the revive panel's free
// revive (watched to the end, skipped, not filled, failed), the shared video's listener
// belonging to the live level only, the menu's banner and the level's interstitial. While a
// full-screen ad is up, the keys and controllers work its own controls only.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/control/progress_keys.h"
#include "game/menus/main_menu.h"
#include "game/services/ads.h"
#include "menu_fixture.h"
#include "platform/engine/engine.h"
#include "platform/input/input_system.h"
#include "platform/input/virtual_input.h"
#include "platform/services/house_ads_client.h"
#include "platform/services/services.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_layout.h"

namespace hop::testing {
namespace {

// Installs an ads client with short, known timings, so that each stage of an ad can be reached in
// a fixed number of frames.
class AdsTest : public MenuFixture {
  protected:
    // Replaces the installed ads client, so a test may call it again for each of its cases. Call
    // it before startLevel(), because the level asks for its ads as it starts.
    void useHouseAds(AdFill fill) {
        ServiceSettings s;
        s.adFill = fill;
        s.adLoadSeconds = 0.2f;
        s.rewardedSeconds = 1.0f;
        s.rewardedSkipAfterSeconds = 0.3f;
        auto client = std::make_unique<HouseAdsClient>(engine, s);
        // The raw pointer has to be taken before the move below, which leaves `client` empty.
        house = client.get();
        engine.services().setSettings(s);
        engine.services().install(std::move(client));
    }

    /// Starts the level and lets the hero fall: the revive panel is open, time stands still.
    void dieWithSaviours(int saviours) {
        // The count goes into the store before the level starts, so the level loads it like a
        // saved game.
        store(keys::Saviours, saviours);
        startLevel();
        manager->AdamDustu();
        step();
    }

    bool freeRevivePressable() const { return manager->FreeReviveBtn->interactable(); }

    /// Whether the ring is drawn round `name`, on a canvas above the ads.
    bool ringAround(std::string_view name) const {
        Rect ring, target;
        if (!shown("FocusRing") || !screenRectOf(object("FocusRing"), ring) ||
            !screenRectOf(object(name), target))
            return false;
        // Touching edges do not count: the ring must stand clear of the target on all four sides.
        // The canvas comparison looks up the ad itself, so ask only while an ad is up.
        const Canvas* ringCanvas = object("FocusRingCanvas").getComponent<Canvas>();
        return ring.x < target.x && ring.y < target.y && ring.x + ring.w > target.x + target.w &&
               ring.y + ring.h > target.y + target.h &&
               ringCanvas->sortingOrder() >
                   object("HouseAd").getComponent<Canvas>()->sortingOrder();
    }
    // Walks from the button up through its parents. A name that finds no object skips the loop and
    // gives false.
    bool underRevivePanel(const std::string& button) const {
        for (const GameObject* o = engine.find(button); o; o = o->parent())
            if (o->name() == "KurtarPanel") return true;
        return false;
    }

    // Not owned: the engine's services hold the client. It is null until useHouseAds() has run,
    // and each further call points it at the new client.
    HouseAdsClient* house = nullptr;
};

TEST_F(AdsTest, AVideoWatchedToTheEndGrantsOneSaviourForTheRevive) {
    useHouseAds(AdFill::Always);
    dieWithSaviours(0);
    EXPECT_FALSE(freeRevivePressable());  // still loading
    // stepUntil reports how many frames it ran, so reaching the limit of 100 means the video never
    // became ready.
    ASSERT_LT(stepUntil([&] { return freeRevivePressable(); }, 100), 100);
    EXPECT_FALSE(manager->ReviveBtn->interactable());

    ASSERT_TRUE(click("FreeReviveBtn"));
    ASSERT_TRUE(shown("HouseAd"));
    EXPECT_EQ(log().count("Rewarded video opening"), 1);
    EXPECT_EQ(log().count("Rewarded video started"), 1);
    EXPECT_FALSE(shown("HouseAdClose"));  // a video closes once it has run
    // The video is set to last one second, so the countdown opens at 1.
    EXPECT_EQ(object("HouseAdCountdown").getComponent<Text>()->text(), "1");
    step(50);  // the countdown runs in real frames while the level is frozen
    // Halfway through nothing is paid yet. The saviour arrives when the video has run, and it does
    // not wait for the close button.
    EXPECT_EQ(stored(keys::Saviours), 0);
    ASSERT_LT(stepUntil([&] { return stored(keys::Saviours) == 1; }, 100), 100);
    EXPECT_EQ(log().count("Rewarded video rewarded"), 1);
    // One more frame before the level's own count, text and button are read; the lines above
    // looked at the store only.
    step();
    EXPECT_EQ(manager->caySayisi, 1);
    EXPECT_EQ(manager->KurtariciText->text(), "1");
    EXPECT_TRUE(manager->ReviveBtn->interactable());

    ASSERT_TRUE(click("HouseAdClose"));
    step();
    EXPECT_FALSE(shown("HouseAd"));
    EXPECT_EQ(log().count("reklam bitmeden kapatıldı"), 1);
    EXPECT_FALSE(freeRevivePressable());  // one video a level
    ASSERT_TRUE(click("ReviveBtn"));
    // The revive spends the saviour the video gave, 1 - 1 = 0, and time runs again.
    EXPECT_EQ(stored(keys::Saviours), 0);
    EXPECT_FLOAT_EQ(timeScale(), 1);
}

TEST_F(AdsTest, AVideoSkippedOrUnfilledGrantsNothing) {
    struct Case {
        AdFill fill;
        bool shows;
        const char* logged;
    };
    // The three ways to earn nothing: a video shown but skipped, no fill, and a failed load. The
    // unfilled case has no log line to look for, hence the null.
    const Case cases[] = {
        {AdFill::Always, true, "Rewarded video closed"},
        {AdFill::Never, false, nullptr},
        {AdFill::Fail, false, "Rewarded video failed to load: no house ad to fill unit"},
    };
    for (const Case& c : cases) {
        useHouseAds(c.fill);
        // The cases share one log, so it is emptied before each; otherwise the counts of exactly
        // one and zero would include earlier cases.
        log().clear();
        dieWithSaviours(2);
        // Long enough for the 0.2 s load to finish, so a button still not pressable now means
        // there is no video rather than a slow one.
        step(40);
        EXPECT_EQ(freeRevivePressable(), c.shows);
        manager->FreeReviveBtn->setInteractable(
            true);  // even a forced press shows nothing unloaded
        click("FreeReviveBtn");
        EXPECT_EQ(shown("HouseAd"), c.shows);
        if (c.shows) {
            EXPECT_FALSE(shown("HouseAdSkip"));
            // Waits out the 0.3 s before a skip is offered, while staying short of the video's
            // end.
            step(35);
            ASSERT_TRUE(click("HouseAdSkip"));
            // Runs well past the length of the whole video, so a reward paid late after the skip
            // would still be caught below.
            step(200);
        }
        EXPECT_EQ(stored(keys::Saviours), 2);
        EXPECT_EQ(log().count("Rewarded video rewarded"), 0);
        if (c.logged) {
            EXPECT_EQ(log().count(c.logged), 1) << c.logged;
        }
        step();
        // The free revive is used up in every case, also where the forced press found no video to
        // show.
        EXPECT_FALSE(freeRevivePressable());
    }
}

TEST_F(AdsTest, OnlyTheLiveLevelIsRewarded) {
    // Earlier levels subscribed to the same shared video; none of them may write its old
    // count over the player's when a later video pays out.
    useHouseAds(AdFill::Always);
    // The store is raised after each restart, so the levels that have gone loaded smaller counts
    // than the live one, which rereads the store when the hero falls.
    store(keys::Saviours, 1);
    startLevel();
    manager->TekrarBtn();
    step();
    store(keys::Saviours, 3);
    manager->TekrarBtn();
    step();
    store(keys::Saviours, 5);
    manager->AdamDustu();
    step();
    ASSERT_LT(stepUntil([&] { return freeRevivePressable(); }, 100), 100);
    ASSERT_TRUE(click("FreeReviveBtn"));
    // Enough frames for the one second video to run to its end and pay.
    step(150);
    // The live level holds 5 and gets one: 6. A listener left over from an earlier level would
    // have written its own smaller count plus one.
    EXPECT_EQ(stored(keys::Saviours), 6);
    EXPECT_EQ(log().count("Rewarded video rewarded"), 1);

    // A level gone takes its listener with it.
    Ad& video = engine.services().ads().rewardedVideo("unit");
    // The video belongs to the services and outlives the scene, so the same reference can be asked
    // again after the level is gone.
    EXPECT_TRUE(video.hasListener());
    enter(AnaSayfa::kSceneIndex);
    // The level has to detach itself on the way out, or the shared video would later call into a
    // destroyed object.
    EXPECT_FALSE(video.hasListener());
}

TEST_F(AdsTest, TheMenuShowsOneBannerAtItsFootHoweverOftenItIsEntered) {
    useHouseAds(AdFill::Always);
    for (int entry = 0; entry < 3; ++entry) {
        enter(AnaSayfa::kSceneIndex);
        // Gives the banner time to load on each entry.
        step(30);
        EXPECT_TRUE(shown("HouseBanner"));
    }
    // Looking a banner up by name would succeed with three of them on screen, so the root objects
    // are counted instead.
    int banners = 0;
    for (const auto& root : engine.roots())
        if (root->name() == "HouseBanner") ++banners;
    EXPECT_EQ(banners, 1);
    EXPECT_EQ(house->liveAds(), 1);  // the banner; no video asked for in the menu
    engine.find("DeviceServices")->getComponent<AdScript>()->Cleanup();
    EXPECT_FALSE(shown("HouseBanner"));
}

TEST_F(AdsTest, TheInterstitialWaitsForTheFinishPanel) {
    useHouseAds(AdFill::Always);
    startLevel();
    // The interstitial is requested as the level starts, so that it can be ready by the finish.
    EXPECT_EQ(log().count("AD LOADED XXX"), 1);
    // By now the ad has had time to load, yet nothing may appear during play.
    step(40);
    EXPECT_FALSE(shown("HouseAd"));
    manager->BolumTamamlandi();
    step();
    EXPECT_TRUE(shown("HouseAd"));
    EXPECT_EQ(log().count("SHOW AD XXX"), 1);
    ASSERT_TRUE(click("HouseAdClose"));
    // Frames in which a second interstitial would show itself if closing the first one asked for
    // another.
    step(100);
    EXPECT_FALSE(shown("HouseAd"));
    EXPECT_EQ(log().count("SHOW AD XXX"), 1);  // one a level
}

TEST_F(AdsTest, WhileAVideoPlaysTheKeysWorkOnlyItsControlsAndTheFocusThenComesBack) {
    // How the player leaves the video: either key on the skip button, or the back key after the
    // video has run to its end.
    enum class End { EnterOnSkip, BackOnSkip, BackOnceRun };
    struct Case {
        const char* name;
        End end;
        int saviours;  // after the video
    };
    // Only the last case earns the reward, 2 + 1 = 3. Both skips leave the two saviours as they
    // were.
    const Case cases[] = {
        {"Enter on the skip", End::EnterOnSkip, 2},
        {"back key on the skip", End::BackOnSkip, 2},
        {"back key once the video has run", End::BackOnceRun, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useHouseAds(AdFill::Always);
        dieWithSaviours(2);
        ASSERT_LT(stepUntil([&] { return freeRevivePressable(); }, 100), 100);
        press(kUiDownButton);
        // The first key only has to bring the focus onto the panel; which button it lands on is
        // left open.
        ASSERT_TRUE(underRevivePanel(focusedName()));
        // The bound keeps a focus that never reaches the button from looping for ever; the
        // assertion after it then reports where it stopped.
        for (int i = 0; i < 3 && focusedName() != "FreeReviveBtn"; ++i) press(kUiDownButton);
        ASSERT_EQ(focusedName(), "FreeReviveBtn");
        press(kSubmitButton);
        ASSERT_TRUE(shown("HouseAd"));

        // Nothing to press yet: the keys that would revive or give up below do nothing.
        for (const auto key : {kUiDownButton, kSubmitButton, kUiUpButton, kSubmitButton,
                               kCancelButton, kUiLeftButton, kSubmitButton})
            press(key);
        // The ad offers neither skip nor close yet, and the focus may not fall through to the
        // revive panel, so it rests on nothing.
        EXPECT_EQ(focusedName(), "");
        EXPECT_TRUE(shown("HouseAd"));
        EXPECT_TRUE(shown("KurtarPanel"));
        EXPECT_FALSE(shown("GameOverPanel"));
        EXPECT_EQ(stored(keys::Saviours), 2);
        // Time still stands, so none of the keys revived the hero or left the panel.
        EXPECT_FLOAT_EQ(timeScale(), 0);

        // When the video has run, the close button takes the place of the skip as the one control
        // to focus.
        if (c.end == End::BackOnceRun) {
            ASSERT_LT(stepUntil([&] { return shown("HouseAdClose"); }, 200), 200);
            press(kUiDownButton);
            EXPECT_EQ(focusedName(), "HouseAdClose");
            EXPECT_TRUE(ringAround("HouseAdClose"));
            press(kCancelButton);
        } else {
            ASSERT_LT(stepUntil([&] { return shown("HouseAdSkip"); }, 100), 100);
            press(kUiDownButton);
            EXPECT_EQ(focusedName(), "HouseAdSkip") << "never the picture, which leaves the game";
            EXPECT_TRUE(ringAround("HouseAdSkip"));
            press(c.end == End::EnterOnSkip ? kSubmitButton : kCancelButton);
        }
        step();
        EXPECT_FALSE(shown("HouseAd"));
        // The same closing line is logged for a skip and for a video that has run.
        EXPECT_EQ(log().count("Rewarded video closed"), 1);
        EXPECT_EQ(stored(keys::Saviours), c.saviours);
        EXPECT_TRUE(shown("KurtarPanel")) << "the ad's keys pressed nothing beneath";
        // The free revive is spent: the focus goes to the panel's first button, Revive.
        EXPECT_EQ(focusedName(), "ReviveBtn");
        EXPECT_TRUE(shown("FocusRing"));
        // Enter now reaches the panel again. The revive costs one saviour, 2 to 1 after a skip or
        // 3 to 2 after the reward.
        press(kSubmitButton);
        EXPECT_FALSE(shown("KurtarPanel"));
        EXPECT_EQ(stored(keys::Saviours), c.saviours - 1);
        // The next case again expects exactly one closing line.
        log().clear();
    }
}

// Builds the event as SDL would deliver it, with every other field zero. Only the scancode is
// filled in, not the key symbol.
SDL_Event keyPress(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    return e;
}

// The press and its release carry the same controller id, as they would from one real device.
SDL_Event padPress(SDL_GameControllerButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = 3;
    e.cbutton.button = static_cast<Uint8>(button);
    return e;
}

TEST_F(AdsTest, TheBackKeyOrAControllerClosesTheInterstitialAndNothingBeneath) {
    // Real SDL events need the input system, unlike the press() helper of the other tests. The
    // engine owns it, and it is added once for all cases.
    InputSystem& devices = engine.addSystem(std::make_unique<InputSystem>(engine));
    using Press = SDL_Event (*)(bool down);
    // Each entry builds either half of a press from its flag. The lambdas capture nothing, so they
    // convert to plain function pointers.
    struct Case {
        const char* name;
        std::vector<Press> presses;
    };
    // The first four close the ad with a single press. The last two need two: one to bring the
    // focus onto the X and one to press it.
    const Case cases[] = {
        {"Escape", {[](bool d) { return keyPress(SDL_SCANCODE_ESCAPE, d); }}},
        {"Android's back key", {[](bool d) { return keyPress(SDL_SCANCODE_AC_BACK, d); }}},
        {"controller east", {[](bool d) { return padPress(SDL_CONTROLLER_BUTTON_B, d); }}},
        {"controller start", {[](bool d) { return padPress(SDL_CONTROLLER_BUTTON_START, d); }}},
        {"arrow, then Enter on the X",
         {[](bool d) { return keyPress(SDL_SCANCODE_DOWN, d); },
          [](bool d) { return keyPress(SDL_SCANCODE_RETURN, d); }}},
        {"d-pad, then south on the X",
         {[](bool d) { return padPress(SDL_CONTROLLER_BUTTON_DPAD_DOWN, d); },
          [](bool d) { return padPress(SDL_CONTROLLER_BUTTON_A, d); }}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useHouseAds(AdFill::Always);
        startLevel();
        // The interstitial must have loaded before the level is finished, as it is shown at that
        // moment.
        step(40);
        manager->BolumTamamlandi();
        step();
        ASSERT_TRUE(shown("HouseAd"));
        // Press and release go into separate frames, so that the engine sees the button held for a
        // frame before it comes up.
        for (Press p : c.presses) {
            devices.handleEvent(p(true));
            step();
            devices.handleEvent(p(false));
            step();
        }
        step();
        EXPECT_FALSE(shown("HouseAd"));
        EXPECT_TRUE(shown("FinishPanel")) << "the keys reached no finish button beneath";
        // Still in the same level: a key that got through to the finish panel could have loaded
        // another scene.
        EXPECT_EQ(engine.sceneIndex(), kLevel);
        // Escape and the controller's start button could also mean pause; here they are used up by
        // the ad.
        EXPECT_FALSE(shown("PausePanel"));
        EXPECT_FLOAT_EQ(timeScale(), 0);
    }
}

}  // namespace
}  // namespace hop::testing
