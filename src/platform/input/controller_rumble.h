#pragma once
// Vibration on a desktop: every connected game controller that can rumble does; with none
// connected (or headless, where controllers are never opened) nothing happens.
#include <cstdint>
#include <vector>

#include "platform/services/vibration.h"

namespace hop {

class ControllerRumble : public Vibration {
  public:
    /// About as long as a phone's default short buzz.
    static constexpr int64_t kDefaultMilliseconds = 400;
    /// SDL takes a duration of 32 bits; longer asks are cut to this.
    static constexpr int64_t kLongestMilliseconds = 60'000;

    ControllerRumble() = default;
    ~ControllerRumble() override;
    ControllerRumble(const ControllerRumble&) = delete;
    ControllerRumble& operator=(const ControllerRumble&) = delete;

    void vibrate() override { vibrateFor(kDefaultMilliseconds); }
    void vibrateFor(int64_t milliseconds) override;
    void cancel() override;

  private:
    /// Opens the controllers connected now (SDL counts the opens, so the input system's
    /// own handles stay valid) and forgets unplugged ones.
    void refresh();
    void rumble(int64_t milliseconds);

    std::vector<void*> pads_;  // SDL_GameController
};

}  // namespace hop
