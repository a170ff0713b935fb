#pragma once
// The keyboard as a source of the game's controls.
#include <array>

#include "platform/input/device_controls.h"

union SDL_Event;

namespace hop {

/// Left/Right arrows and A/D run, Space, W and Up jump. Keys are matched by position
/// (scancodes), so the same physical keys work on every layout. Holding a left and a
/// right key at once reads 0: neither direction wins, like the two on-screen buttons.
/// Losing the window focus releases every key, since the key-up events go elsewhere.
class KeyboardSource {
  public:
    static constexpr int kBindingCount = 7;

    void handleEvent(const SDL_Event& event);
    void releaseAll();

    const DeviceControls& controls() const { return controls_; }
    void feed(VirtualInput& input, VirtualInput::SourceId source) { controls_.feed(input, source); }

  private:
    void update();

    std::array<bool, kBindingCount> held_{};
    DeviceControls controls_;
};

}  // namespace hop
