/*
 * Stands in for an ad network with one ad that never fills, used for banners, interstitials and
 * the shared rewarded video alike. Its load reports a failure to the listener before returning,
 * and its show does nothing. The log's names for ad events are kept here too.
 */
#include "platform/services/ads_client.h"

namespace hop {
namespace {

class UnfilledAd : public Ad {
  public:
    explicit UnfilledAd(std::string unitId) : unitId_(std::move(unitId)) {}
    void load(const AdRequest& /*request*/) override {
        report(AdEvent::FailedToLoad, "no ad network on this build (unit " + unitId_ + ")");
    }
    bool isLoaded() const override { return false; }
    void show() override {}
    void hide() override {}
    void setUnit(std::string_view unitId) { unitId_ = unitId; }

  private:
    std::string unitId_;
};

}  // namespace

std::string_view adEventName(AdEvent event) {
    switch (event) {
        case AdEvent::Loaded:
            return "loaded";
        case AdEvent::FailedToLoad:
            return "failed to load";
        case AdEvent::Opening:
            return "opening";
        case AdEvent::Started:
            return "started";
        case AdEvent::Rewarded:
            return "rewarded";
        case AdEvent::Closed:
            return "closed";
        case AdEvent::LeftApplication:
            return "left the application";
    }
    // Reached only by a value outside the enum.
    return "unknown";
}

std::unique_ptr<Ad> NoAdsClient::createBanner(std::string unitId) {
    return std::make_unique<UnfilledAd>(std::move(unitId));
}

std::unique_ptr<Ad> NoAdsClient::createInterstitial(std::string unitId) {
    return std::make_unique<UnfilledAd>(std::move(unitId));
}

Ad& NoAdsClient::rewardedVideo(std::string_view unitId) {
    // Made on the first call and kept, so references handed out earlier stay good; later calls
    // only change the unit named in the next failure message.
    if (!rewarded_) rewarded_ = std::make_unique<UnfilledAd>(std::string(unitId));
    static_cast<UnfilledAd&>(*rewarded_).setUnit(unitId);
    return *rewarded_;
}

}  // namespace hop
