#pragma once
// The services one running game uses, owned by the application and reached through its
// engine (Engine::services()): the display, the progress store, the assets read so far and
// the device services. Two engines with their own Services share nothing: each has its own store,
// assets, clients and shell.
#include <memory>
#include <utility>

#include "platform/services/service_settings.h"

namespace hop {

class AdsClient;
class AppShell;
class Assets;
class Display;
class Log;
class InAppReview;
class ProgressStore;
class Vibration;
class WebClient;

class Services {
  public:
    /// Local desktop services: a display not yet open, a store in memory (until the
    /// application installs the player's file), no ad network, a web client that serves nothing, no
    /// app store, a vibration counter and the desktop shell.
    Services();
    /// The same, with the platform's own log (a phone's system log).
    explicit Services(std::unique_ptr<Log> log);
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    /// Every line this game writes to the platform log, and where they go.
    Log& log() const { return *log_; }
    /// The window (or headless canvas) this game draws in and reads its events from.
    Display& display() const { return *display_; }
    ProgressStore& store() const { return *store_; }
    /// The textures, atlases, animator controllers and sound clips this game has read.
    Assets& assets() const { return *assets_; }
    AdsClient& ads() const { return *ads_; }
    WebClient& web() const { return *web_; }
    InAppReview& review() const { return *review_; }
    Vibration& vibration() const { return *vibration_; }
    AppShell& shell() const { return *shell_; }
    /// The hosts, ad units and package identifier, and how the desktop stand-ins behave.
    const ServiceSettings& settings() const { return settings_; }
    /// Set at start-up, before the clients that read them are made.
    void setSettings(ServiceSettings settings) { settings_ = std::move(settings); }

    /// Once a frame, on the main thread: the clients move their work on (web transfers,
    /// ad loads and countdowns, the review flow) and complete what has finished.
    /// `seconds` is the real time the frame stands for, whatever the time scale.
    void poll(float seconds);

    /// Replaces one service (the player's store file, a test's fake); null is refused and
    /// keeps the one in place, so a service is never missing.
    void install(std::unique_ptr<ProgressStore> store);
    void install(std::unique_ptr<AdsClient> ads);
    void install(std::unique_ptr<WebClient> web);
    void install(std::unique_ptr<InAppReview> review);
    void install(std::unique_ptr<Vibration> vibration);
    void install(std::unique_ptr<AppShell> shell);

  private:
    std::unique_ptr<Log> log_;  // first: everything after it may write to it
    std::unique_ptr<Display> display_;
    std::unique_ptr<Assets> assets_;
    std::unique_ptr<ProgressStore> store_;
    std::unique_ptr<AdsClient> ads_;
    std::unique_ptr<WebClient> web_;
    std::unique_ptr<InAppReview> review_;
    std::unique_ptr<Vibration> vibration_;
    std::unique_ptr<AppShell> shell_;
    ServiceSettings settings_;
};

}  // namespace hop
