/*
 * Sends one rumble request to the connected controllers, reopening them before each request so
 * that the set is current. Starting and stopping share one path: cancel() is a request with zero
 * strength and zero length.
 */
#include "platform/input/controller_rumble.h"

#include <SDL.h>

#include <algorithm>

namespace hop {

ControllerRumble::~ControllerRumble() {
    for (void* pad : pads_) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad));
}

void ControllerRumble::refresh() {
    for (void* pad : pads_) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad));
    pads_.clear();
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        if (SDL_GameController* pad = SDL_GameControllerOpen(i)) pads_.push_back(pad);
    }
}

void ControllerRumble::rumble(int64_t milliseconds) {
    refresh();
    // Clamping comes before the narrowing cast, so 90,000 becomes 60,000 and a negative value 0.
    const auto ms = static_cast<Uint32>(std::clamp<int64_t>(milliseconds, 0, kLongestMilliseconds));
    const Uint16 strength = milliseconds > 0 ? 0xC000 : 0;
    // A controller without motors answers -1; that is no concern of the game's.
    for (void* pad : pads_)
        SDL_GameControllerRumble(static_cast<SDL_GameController*>(pad), strength, strength, ms);
}

void ControllerRumble::vibrateFor(int64_t milliseconds) {
    // Zero or less is ignored here, so it does not stop a rumble already running.
    if (milliseconds > 0) rumble(milliseconds);
}

void ControllerRumble::cancel() {
    rumble(0);
}

}  // namespace hop
