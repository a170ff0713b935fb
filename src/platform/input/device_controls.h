#pragma once
// What one input device asks of the game's controls, kept between frames.
#include <vector>

#include "platform/input/virtual_input.h"

namespace hop {

/// A device's digital controls: a left and a right direction and the jump button.
/// Devices update it as their events arrive; feed() hands it to the virtual input once
/// per frame, replaying every jump change in order so that a quick tap between two
/// frames still reaches the game.
class DeviceControls {
  public:
    void set(bool left, bool right, bool jump);
    /// -1, 0 or 1; both directions held cancel out to 0.
    float axis() const { return (right_ ? 1.0f : 0.0f) - (left_ ? 1.0f : 0.0f); }
    bool jump() const { return jump_; }

    void feed(VirtualInput& input, VirtualInput::SourceId source);

  private:
    bool left_ = false, right_ = false, jump_ = false;
    std::vector<bool> jumpChanges_;
};

}  // namespace hop
