#include "platform/input/input_system.h"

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
    gamepads_.closeAll();
    if (controllersOpen_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool InputSystem::enableControllers() {
    if (controllersOpen_) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        logLine(std::string("Game controllers are unavailable: ") + SDL_GetError());
        return false;
    }
    controllersOpen_ = true;
    return true;
}

void InputSystem::handleEvent(const SDL_Event& event) {
    keyboard_.handleEvent(event);
    gamepads_.handleEvent(event);
}

void InputSystem::pollInput() {
    VirtualInput& input = engine_.input();
    keyboard_.feed(input, keyboardId_);
    gamepads_.feed(input, gamepadId_);
}

}  // namespace hop
