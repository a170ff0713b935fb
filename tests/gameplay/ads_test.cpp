// The ads with the desktop's house ads: the rewarded video behind the revive panel's free
// revive (watched to the end, skipped, not filled, failed), the shared video's listener
// belonging to the live level only, the menu's banner and the level's interstitial.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/control/progress_keys.h"
#include "game/menus/main_menu.h"
#include "game/services/ads.h"
#include "menu_fixture.h"
#include "platform/engine/engine.h"
#include "platform/services/house_ads_client.h"
#include "platform/services/services.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace hop::testing {
namespace {

class AdsTest : public MenuFixture {
  protected:
    void useHouseAds(AdFill fill) {
        ServiceSettings s;
        s.adFill = fill;
        s.adLoadSeconds = 0.2f;
        s.rewardedSeconds = 1.0f;
        s.rewardedSkipAfterSeconds = 0.3f;
        auto client = std::make_unique<HouseAdsClient>(engine, s);
        house = client.get();
        engine.services().setSettings(s);
        engine.services().install(std::move(client));
    }

    /// Starts the level and lets the hero fall: the revive panel is open, time stands still.
    void dieWithSaviours(int saviours) {
        store(keys::Saviours, saviours);
        startLevel();
        manager->AdamDustu();
        step();
    }

    bool freeRevivePressable() const { return manager->FreeReviveBtn->interactable(); }

    HouseAdsClient* house = nullptr;
};

TEST_F(AdsTest, AVideoWatchedToTheEndGrantsOneSaviourForTheRevive) {
    useHouseAds(AdFill::Always);
    dieWithSaviours(0);
    EXPECT_FALSE(freeRevivePressable());  // still loading
    ASSERT_LT(stepUntil([&] { return freeRevivePressable(); }, 100), 100);
    EXPECT_FALSE(manager->ReviveBtn->interactable());

    ASSERT_TRUE(click("FreeReviveBtn"));
    ASSERT_TRUE(shown("HouseAd"));
    EXPECT_EQ(log().count("Rewarded video opening"), 1);
    EXPECT_EQ(log().count("Rewarded video started"), 1);
    EXPECT_FALSE(shown("HouseAdClose"));  // a video closes once it has run
    EXPECT_EQ(object("HouseAdCountdown").getComponent<Text>()->text(), "1");
    step(50);  // the countdown runs in real frames while the level is frozen
    EXPECT_EQ(stored(keys::Saviours), 0);
    ASSERT_LT(stepUntil([&] { return stored(keys::Saviours) == 1; }, 100), 100);
    EXPECT_EQ(log().count("Rewarded video rewarded"), 1);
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
    EXPECT_EQ(stored(keys::Saviours), 0);
    EXPECT_FLOAT_EQ(timeScale(), 1);
}

TEST_F(AdsTest, AVideoSkippedOrUnfilledGrantsNothing) {
    struct Case {
        AdFill fill;
        bool shows;
        const char* logged;
    };
    const Case cases[] = {
        {AdFill::Always, true, "Rewarded video closed"},
        {AdFill::Never, false, nullptr},
        {AdFill::Fail, false, "Rewarded video failed to load: no house ad to fill unit"},
    };
    for (const Case& c : cases) {
        useHouseAds(c.fill);
        log().clear();
        dieWithSaviours(2);
        step(40);
        EXPECT_EQ(freeRevivePressable(), c.shows);
        manager->FreeReviveBtn->setInteractable(
            true);  // even a forced press shows nothing unloaded
        click("FreeReviveBtn");
        EXPECT_EQ(shown("HouseAd"), c.shows);
        if (c.shows) {
            EXPECT_FALSE(shown("HouseAdSkip"));
            step(35);
            ASSERT_TRUE(click("HouseAdSkip"));
            step(200);
        }
        EXPECT_EQ(stored(keys::Saviours), 2);
        EXPECT_EQ(log().count("Rewarded video rewarded"), 0);
        if (c.logged) {
            EXPECT_EQ(log().count(c.logged), 1) << c.logged;
        }
        step();
        EXPECT_FALSE(freeRevivePressable());
    }
}

TEST_F(AdsTest, OnlyTheLiveLevelIsRewarded) {
    // Earlier levels subscribed to the same shared video; none of them may write its old
    // count over the player's when a later video pays out.
    useHouseAds(AdFill::Always);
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
    step(150);
    EXPECT_EQ(stored(keys::Saviours), 6);
    EXPECT_EQ(log().count("Rewarded video rewarded"), 1);

    // A level gone takes its listener with it.
    Ad& video = engine.services().ads().rewardedVideo("unit");
    EXPECT_TRUE(video.hasListener());
    enter(AnaSayfa::kSceneIndex);
    EXPECT_FALSE(video.hasListener());
}

TEST_F(AdsTest, TheMenuShowsOneBannerAtItsFootHoweverOftenItIsEntered) {
    useHouseAds(AdFill::Always);
    for (int entry = 0; entry < 3; ++entry) {
        enter(AnaSayfa::kSceneIndex);
        step(30);
        EXPECT_TRUE(shown("HouseBanner"));
    }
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
    EXPECT_EQ(log().count("AD LOADED XXX"), 1);
    step(40);
    EXPECT_FALSE(shown("HouseAd"));
    manager->BolumTamamlandi();
    step();
    EXPECT_TRUE(shown("HouseAd"));
    EXPECT_EQ(log().count("SHOW AD XXX"), 1);
    ASSERT_TRUE(click("HouseAdClose"));
    step(100);
    EXPECT_FALSE(shown("HouseAd"));
    EXPECT_EQ(log().count("SHOW AD XXX"), 1);  // one a level
}

}  // namespace
}  // namespace hop::testing
