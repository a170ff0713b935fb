/*
 * Runs a level's banner, interstitial and rewarded video through the ads client. The first two own
 * their ad and drop it on detach, while the rewarded video is shared, so that behaviour only
 * attaches a listener and removes it again. A reward travels through the store: the click
 * remembers the current item count, the reward event writes that count plus one, and the next
 * frame copies the stored value to the level manager and its controls.
 */
#include "game/services/ads.h"

#include <string>

#include "game/control/level_manager.h"
#include "game/control/progress_keys.h"
#include "platform/engine/game_object.h"
#include "platform/services/services.h"
#include "platform/store/progress_store.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace hop {

// --- Banner -----------------------------------------------------------------------------------

void AdScript::onStart() {
    showBannerAd();
}

void AdScript::showBannerAd() {
    const AdRequest request;
    // A second start of the same behaviour replaces its banner rather than adding one.
    *bannerAd = services().ads().createBanner(services().settings().bannerUnit);
    (*bannerAd)->load(request);
}

// Hiding keeps the ad object alive; only onDetach destroys it. Before onStart there is no banner
// and this does nothing.
void AdScript::Cleanup() {
    if (*bannerAd) (*bannerAd)->hide();
}

void AdScript::onDetach() {
    bannerAd->reset();
}

// --- Interstitial ----------------------------------------------------------------------------

void InAdScript::onStart() {
    RequestInterstitialAds();
}

void InAdScript::RequestInterstitialAds() {
    *interstitial = services().ads().createInterstitial(services().settings().interstitialUnit);
    const AdRequest request;
    (*interstitial)->setListener([](AdEvent, std::string_view) {}, this);
    (*interstitial)->load(request);
    logLine("AD LOADED XXX");
}

void InAdScript::showInterstitialAd() {
    if (!*interstitial || !(*interstitial)->isLoaded()) return;
    (*interstitial)->show();
    logLine("SHOW AD XXX");
}

void InAdScript::onFrame() {
    // The flag is set before the attempt, so the panel gets one try: if the ad hasn't loaded when
    // the panel opens, finishing later won't show it.
    if (shownWithPanel || !showWithPanel || !showWithPanel->activeInHierarchy()) return;
    shownWithPanel = true;
    showInterstitialAd();
}

void InAdScript::onDetach() {
    interstitial->reset();
}

// --- Rewarded video --------------------------------------------------------------------------

void RewardedAdScript::onStart() {
    oy = OyunYoneticisi::find(*engine(), "RewardedAdScript");
    tiklandi = false;
    // The handlers touch only the store, the log and this behaviour's plain fields; the
    // level manager's controls follow in the next frame.
    rewardBasedVideo().setListener(
        [this](AdEvent event, std::string_view message) { onAdEvent(event, message); }, this);
    subscribed = true;
    RequestRewardedVideo();
}

Ad& RewardedAdScript::rewardBasedVideo() const {
    return services().ads().rewardedVideo(services().settings().rewardedUnit);
}

void RewardedAdScript::onDetach() {
    // The flag means the listener was attached, so a behaviour that never started doesn't touch
    // the shared video.
    if (subscribed) rewardBasedVideo().clearListener(this);
    subscribed = false;
}

void RewardedAdScript::RequestRewardedVideo() {
    const AdRequest request;
    rewardBasedVideo().load(request);
}

void RewardedAdScript::onFrame() {
    if (!oy) return;
    // Needs a loaded video and no click since the start, as tiklandi goes back to false only in
    // onStart here.
    if (oy->FreeReviveBtn)
        oy->FreeReviveBtn->setInteractable(!tiklandi && rewardBasedVideo().isLoaded());
    DegerKontrol();
}

// Relies on onFrame having checked oy. The store overrides the manager's count every frame, and
// the revive button is only ever enabled here, not disabled.
void RewardedAdScript::DegerKontrol() {
    oy->caySayisi = services().store().getInt(keys::Saviours);
    if (oy->KurtariciText) oy->KurtariciText->setText(std::to_string(oy->caySayisi));
    if (oy->caySayisi > 0 && oy->ReviveBtn) oy->ReviveBtn->setInteractable(true);
}

void RewardedAdScript::ButtonRewarded() {
    if (!subscribed || !rewardBasedVideo().isLoaded()) return;
    rewardBasedVideo().show();
    tiklandi = true;
    hak = oy ? oy->caySayisi : services().store().getInt(keys::Saviours);
}

void RewardedAdScript::OdulVer() {
    // Writes a fixed total rather than adding to the stored one: with 2 items at the click it
    // stores 3, and a repeated reward event stores 3 again.
    services().store().setInt(keys::Saviours, hak + 1);
}

void RewardedAdScript::onAdEvent(AdEvent event, std::string_view message) {
    std::string line = "Rewarded video " + std::string(adEventName(event));
    if (event == AdEvent::FailedToLoad) line += ": " + std::string(message);
    logLine(line);
    if (event == AdEvent::Rewarded) OdulVer();
    if (event == AdEvent::Closed) logLine("reklam bitmeden kapatıldı");
}

}  // namespace hop
