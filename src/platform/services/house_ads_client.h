#pragma once
// The desktop's ads: our own house ads for the game's worlds, heroes and shop items, drawn
// over the game on a canvas of their own. A load answers after a latency with the fill the
// settings ask for (always, never, fail). The banner is a strip along the bottom of the
// screen; the interstitial a full-screen card with a close control; the rewarded video
// counts down, can be skipped (for nothing) after a while, and grants its reward only when
// it has run to the end. Every event a phone's ads client reports is reported here too, on
// the main thread: loaded, failed to load, opening, started, rewarded, closed, and leaving
// the application when the player follows the ad.
//
// Controls by object name (tests and replays press them): "HouseAdClose", "HouseAdSkip",
// "HouseAdPicture" (follow the ad); the countdown is the label "HouseAdCountdown".
#include <memory>
#include <string>
#include <vector>

#include "platform/services/ads_client.h"
#include "platform/services/service_settings.h"

namespace hop {

class Engine;
class HouseAd;

class HouseAdsClient : public AdsClient {
  public:
    /// Draws in `engine`'s current scene; reads the fill and timings from `settings`.
    HouseAdsClient(Engine& engine, const ServiceSettings& settings);
    ~HouseAdsClient() override;

    std::unique_ptr<Ad> createBanner(std::string unitId) override;
    std::unique_ptr<Ad> createInterstitial(std::string unitId) override;
    Ad& rewardedVideo(std::string_view unitId) override;
    void poll(float seconds) override;

    /// Ads made and not yet destroyed (the shared rewarded video included).
    int liveAds() const;

    struct Shared;

  private:
    std::shared_ptr<Shared> shared_;
    std::unique_ptr<HouseAd> rewarded_;
};

}  // namespace hop
