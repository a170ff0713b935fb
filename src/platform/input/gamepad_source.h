#pragma once
// Game controllers as a source of the game's controls.
#include <cstdint>
#include <map>

#include "platform/input/device_controls.h"

union SDL_Event;

namespace hop {

class Log;

/// Every connected controller together: the left stick or the d-pad runs, the south
/// face button (A on an Xbox layout) jumps. Controllers come and go while the game runs;
/// unplugging one releases whatever it held. The stick is read as a digital direction,
/// like the keys and the on-screen buttons: past the dead zone it counts as fully left
/// or right, inside it as centred (replays store directions as -1, 0 or 1).
class GamepadSource {
  public:
    /// Fraction of the stick's travel that still reads as centred.
    static constexpr float kDeadZone = 0.3f;

    GamepadSource() = default;
    ~GamepadSource();
    GamepadSource(const GamepadSource&) = delete;
    GamepadSource& operator=(const GamepadSource&) = delete;

    /// Device added/removed, stick motion and button events; others are ignored.
    /// Opening a newly added device needs SDL's game controller subsystem; motion and
    /// button events are honoured for any instance id, opened or not.
    void handleEvent(const SDL_Event& event, Log& log);
    /// Closes every opened controller and forgets all state.
    void closeAll();

    int connectedCount() const { return static_cast<int>(pads_.size()); }
    const DeviceControls& controls() const { return controls_; }
    void feed(VirtualInput& input, VirtualInput::SourceId source) { controls_.feed(input, source); }

  private:
    struct Pad {
        void* handle = nullptr;  // SDL_GameController, when we opened it
        float stickX = 0;
        bool dpadLeft = false, dpadRight = false, south = false;
    };
    void update();

    std::map<int32_t, Pad> pads_;  // by SDL joystick instance id
    DeviceControls controls_;
};

}  // namespace hop
