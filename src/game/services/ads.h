#pragma once
// The three ad behaviours: `AdScript` shows a banner at the bottom of the screen from its
// start, `InAdScript` loads one interstitial on start and shows it when asked, and
// `RewardedAdScript` (on a level's "Canvas") offers a rewarded video through the revive
// panel's free-revive button: a video watched to the end grants one saviour item, through
// the store, which the level's revive then spends.
#include <memory>

#include "platform/engine/behaviour.h"
#include "platform/engine/reset_on_copy.h"
#include "platform/services/ads_client.h"

namespace hop {

class GameObject;
class OyunYoneticisi;

class AdScript : public Cloneable<AdScript, Behaviour> {
  public:
    void onStart() override;
    /// The banner goes with the screen that made it: one per screen, never piled up.
    void onDetach() override;
    /// Hides the banner.
    void Cleanup();
    Ad* banner() const { return bannerAd->get(); }

  private:
    void showBannerAd();
    ResetOnCopy<std::unique_ptr<Ad>> bannerAd;
};

class InAdScript : public Cloneable<InAdScript, Behaviour> {
  public:
    void onStart() override;
    /// Shows the interstitial once `showWithPanel` has come up (a level's finish panel,
    /// when play has stopped), so an ad never lands in the middle of a jump.
    void onFrame() override;
    void onDetach() override;
    /// Shows the interstitial if it has loaded.
    void showInterstitialAd();

    /// The panel whose opening shows the interstitial; none: only the control does.
    GameObject* showWithPanel = nullptr;

  private:
    void RequestInterstitialAds();
    ResetOnCopy<std::unique_ptr<Ad>> interstitial;
    bool shownWithPanel = false;
};

class RewardedAdScript : public Cloneable<RewardedAdScript, Behaviour> {
  public:
    void onStart() override;
    /// The free-revive button follows the video; the reward reaches the level manager.
    void onFrame() override;
    /// The shared video outlives the level: the level takes its listener with it, so a
    /// reward in a later level never runs this one's handler.
    void onDetach() override;

    /// The free-revive button: shows a video if one has loaded.
    void ButtonRewarded();

  private:
    void RequestRewardedVideo();
    void OdulVer();
    void DegerKontrol();
    void onAdEvent(AdEvent event, std::string_view message);

    /// The shared video, asked of the ads client each time rather than held: the client
    /// owns it, and a client replaced meanwhile must not leave this pointing at nothing.
    Ad& rewardBasedVideo() const;
    bool subscribed = false;

  public:
    bool tiklandi = false;

  private:
    OyunYoneticisi* oy = nullptr;

  public:
    int hak = 0;
};

}  // namespace hop
