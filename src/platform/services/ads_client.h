#pragma once
// The mobile ads client: banners, interstitials and the one shared rewarded video. Ads are
// made with an ad unit identifier, loaded with a request, asked whether they have loaded,
// shown, and report their events to one listener each. Events arrive on the main thread,
// possibly from inside the call that caused them.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace hop {

/// A default request with no targeting.
struct AdRequest {};

enum class AdEvent { Loaded, FailedToLoad, Opening, Started, Rewarded, Closed, LeftApplication };

/// The event's name as the log shows it ("loaded", "failed to load", ...).
std::string_view adEventName(AdEvent event);

class Ad {
  public:
    /// `message` is the client's reason for FailedToLoad, empty otherwise.
    using Listener = std::function<void(AdEvent event, std::string_view message)>;

    virtual ~Ad() = default;
    virtual void load(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    /// One listener at a time: a new one replaces the last. `owner` marks whose it is, so
    /// that an owner going away takes only its own listener with it.
    void setListener(Listener listener, const void* owner = nullptr) {
        listener_ = std::move(listener);
        owner_ = owner;
    }
    /// Removes the listener if `owner` set it; another owner's stays.
    void clearListener(const void* owner) {
        if (owner_ != owner) return;
        listener_ = nullptr;
        owner_ = nullptr;
    }
    bool hasListener() const { return static_cast<bool>(listener_); }

  protected:
    void report(AdEvent event, std::string_view message = {}) const {
        if (listener_) listener_(event, message);
    }

  private:
    Listener listener_;
    const void* owner_ = nullptr;
};

class AdsClient {
  public:
    virtual ~AdsClient() = default;
    /// A banner of the standard size at the bottom of the screen.
    virtual std::unique_ptr<Ad> createBanner(std::string unitId) = 0;
    virtual std::unique_ptr<Ad> createInterstitial(std::string unitId) = 0;
    /// The rewarded video every caller shares; `unitId` says which unit its next load uses.
    virtual Ad& rewardedVideo(std::string_view unitId) = 0;
    /// Once a frame (Services::poll): moves work on and completes what has finished.
    virtual void poll(float /*seconds*/) {}
};

/// A build without an ad network: every load fails at once with a message saying so, so
/// nothing is ever shown and play is never held up.
class NoAdsClient : public AdsClient {
  public:
    std::unique_ptr<Ad> createBanner(std::string unitId) override;
    std::unique_ptr<Ad> createInterstitial(std::string unitId) override;
    Ad& rewardedVideo(std::string_view unitId) override;

  private:
    std::unique_ptr<Ad> rewarded_;
};

}  // namespace hop
