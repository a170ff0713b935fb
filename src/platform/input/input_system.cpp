/*
 * Routes SDL events to the keyboard, the game controllers and the engine's menu buttons and focus
 * state. Input takes two paths: menu buttons reach the virtual input as soon as their event is
 * handled, while the running and jumping controls are stored by each device and handed over in
 * pollInput(). Both paths use the two source ids registered in the constructor, so a device's menu
 * and game controls arrive under the same source.
 */
#include "platform/input/input_system.h"
#include "platform/services/services.h"

#include <SDL.h>

#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace hop {

InputSystem::InputSystem(Engine& engine)
    : engine_(engine),
      keyboardId_(engine.input().addSource("keyboard", VirtualInput::SourceKind::Device)),
      gamepadId_(engine.input().addSource("game controllers", VirtualInput::SourceKind::Device)) {}

InputSystem::~InputSystem() {
    if (disconnect_) disconnect_();
    // Must come before the subsystem is shut down. The member's own destructor would close the
    // controllers too, but only after this body has finished.
    gamepads_.closeAll();
    if (controllersOpen_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool InputSystem::enableControllers() {
    // A repeated call must not initialise again: SDL counts these calls, and the destructor gives
    // back just one.
    if (controllersOpen_) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        engine_.services().log().line(std::string("Game controllers are unavailable: ") +
                                      SDL_GetError());
        return false;
    }
    controllersOpen_ = true;
    return true;
}

namespace {

struct MenuKey {
    SDL_Scancode key;
    std::string_view button;
};

// Several keys may share a button, as Return and keypad Enter both submit. AC_BACK is how SDL
// reports Android's back button.
constexpr MenuKey kMenuKeys[] = {
    {SDL_SCANCODE_UP, kUiUpButton},       {SDL_SCANCODE_DOWN, kUiDownButton},
    {SDL_SCANCODE_LEFT, kUiLeftButton},   {SDL_SCANCODE_RIGHT, kUiRightButton},
    {SDL_SCANCODE_RETURN, kSubmitButton}, {SDL_SCANCODE_KP_ENTER, kSubmitButton},
    {SDL_SCANCODE_ESCAPE, kCancelButton}, {SDL_SCANCODE_AC_BACK, kCancelButton},
};

struct MenuPadButton {
    Uint8 button;
    std::string_view name;
};

constexpr MenuPadButton kMenuPadButtons[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, kUiUpButton},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, kUiDownButton},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, kUiLeftButton},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, kUiRightButton},
    {SDL_CONTROLLER_BUTTON_A, kSubmitButton},
    {SDL_CONTROLLER_BUTTON_B, kCancelButton},
    {SDL_CONTROLLER_BUTTON_START, kCancelButton},
};

}  // namespace

void InputSystem::handleEvent(const SDL_Event& event) {
    // One event can serve both paths: the south button sets jump in gamepads_ and also presses
    // submit in the menu handling.
    keyboard_.handleEvent(event);
    gamepads_.handleEvent(event, engine_.services().log());
    handleMenuAndFocus(event);
}

void InputSystem::handleMenuAndFocus(const SDL_Event& event) {
    VirtualInput& input = engine_.input();
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Key repeats are dropped, so holding a key sends a single press.
            if (event.key.repeat) return;
            for (const MenuKey& k : kMenuKeys)
                if (k.key == event.key.keysym.scancode)
                    input.setButton(keyboardId_, k.button, event.type == SDL_KEYDOWN);
            return;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            for (const MenuPadButton& b : kMenuPadButtons)
                if (b.button == event.cbutton.button)
                    input.setButton(gamepadId_, b.name, event.type == SDL_CONTROLLERBUTTONDOWN);
            return;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    engine_.setAppFocused(false);
                    // The key-up of a key held now may go to another window, so the menu keys are
                    // released here rather than left pressed.
                    for (const MenuKey& k : kMenuKeys)
                        input.setButton(keyboardId_, k.button, false);
                    return;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    engine_.setAppFocused(true);
                    return;
                default:
                    return;
            }
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            engine_.setAppFocused(false);
            return;
        case SDL_APP_DIDENTERFOREGROUND:
            engine_.setAppFocused(true);
            return;
        default:
            return;
    }
}

void InputSystem::pollInput() {
    // Events handled before this call count in the current poll; later ones wait for the next.
    VirtualInput& input = engine_.input();
    keyboard_.feed(input, keyboardId_);
    gamepads_.feed(input, gamepadId_);
}

}  // namespace hop
