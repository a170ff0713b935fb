/*
 * Holds a device's latest state and queues jump changes until the next feed().
 */
#include "platform/input/device_controls.h"

namespace hop {

void DeviceControls::set(bool left, bool right, bool jump) {
    left_ = left;
    right_ = right;
    if (jump != jump_) jumpChanges_.push_back(jump);
    jump_ = jump;
}

void DeviceControls::feed(VirtualInput& input, VirtualInput::SourceId source) {
    input.setAxis(source, kHorizontalAxis, axis());
    // A tap between two feeds queues true, false: the press is sent, then the release.
    for (bool held : jumpChanges_) input.setButton(source, kJumpButton, held);
    jumpChanges_.clear();
    input.setButton(source, kJumpButton, jump_);
}

}  // namespace hop
