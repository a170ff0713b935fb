#pragma once
// Reads the keyboard and game controllers into the engine's virtual input each frame.
#include <functional>

#include "platform/engine/engine_system.h"
#include "platform/input/gamepad_source.h"
#include "platform/input/keyboard_source.h"
#include "platform/input/virtual_input.h"

union SDL_Event;

namespace hop {

class Engine;

/// Owns the device sources. Device events arrive through handleEvent() whenever the
/// display pumps them; pollInput() hands each device's state to the virtual input as
/// its own source, so devices and on-screen buttons combine instead of overwriting
/// each other (see VirtualInput).
class InputSystem : public EngineSystem {
  public:
    explicit InputSystem(Engine& engine);
    ~InputSystem() override;

    /// Keyboard, window focus, app background and game controller events; everything else
    /// is ignored. Besides the game's controls, the arrows, Enter and Escape (a controller's
    /// d-pad, south, east and start buttons) feed the menu buttons UiUp ... Cancel.
    void handleEvent(const SDL_Event& event);
    void pollInput() override;

    KeyboardSource& keyboard() { return keyboard_; }
    GamepadSource& gamepads() { return gamepads_; }
    VirtualInput::SourceId keyboardSource() const { return keyboardId_; }
    VirtualInput::SourceId gamepadSource() const { return gamepadId_; }

    /// Opens SDL's game controller subsystem so controllers are found and hot-plugged;
    /// false (with a log line) when it cannot start. The keyboard works either way.
    bool enableControllers();

    /// Run when the system goes (install uses it to leave the display's event listeners).
    void setDisconnect(std::function<void()> disconnect) { disconnect_ = std::move(disconnect); }

  private:
    /// The menu keys and buttons (UiUp ... Cancel) and the game's focus.
    void handleMenuAndFocus(const SDL_Event& event);

    Engine& engine_;
    KeyboardSource keyboard_;
    GamepadSource gamepads_;
    VirtualInput::SourceId keyboardId_;
    VirtualInput::SourceId gamepadId_;
    bool controllersOpen_ = false;
    std::function<void()> disconnect_;
};

/// Adds the input system to `engine` and connects it to the display's event pump. A
/// headless run has no devices: the system is added (replays and tests feed the virtual
/// input) but no SDL subsystem is started.
InputSystem& installInput(Engine& engine, bool headless);

}  // namespace hop
