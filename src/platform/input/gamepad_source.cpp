/*
 * Turns SDL controller events into one shared set of controls. handleEvent() records what each
 * controller holds under its instance id, then update() merges all of them into controls_, which
 * feed() passes on later. Events that leave by an early return skip the merge.
 */
#include "platform/input/gamepad_source.h"

#include <SDL.h>

#include <cmath>
#include <string>

#include "platform/engine/log.h"

namespace hop {

GamepadSource::~GamepadSource() {
    closeAll();
}

void GamepadSource::closeAll() {
    for (auto& [id, pad] : pads_)
        if (pad.handle) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad.handle));
    // Emptying the map first makes update() merge nothing, so every control is set to released and
    // a held jump leaves a release queued for the next feed().
    pads_.clear();
    update();
}

void GamepadSource::handleEvent(const SDL_Event& event, Log& log) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            // `which` is a device index here; everything after uses the instance id.
            SDL_GameController* handle = SDL_GameControllerOpen(event.cdevice.which);
            if (!handle) {
                log.line("Game controller " + std::to_string(event.cdevice.which) +
                         " could not be opened: " + SDL_GetError());
                return;
            }
            SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(handle));
            // An entry may exist already, either from an earlier open or, with a null handle, from
            // a motion or button event that came before this one.
            Pad& pad = pads_[id];
            if (pad.handle)
                SDL_GameControllerClose(handle);  // already open (re-sent at start)
            else
                pad.handle = handle;
            // Still valid after the close above: SDL counts opens, and the entry's own open keeps
            // the controller alive.
            const char* name = SDL_GameControllerName(handle);
            log.line(std::string("Game controller connected: ") + (name ? name : "unnamed"));
            break;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = pads_.find(event.cdevice.which);
            if (it == pads_.end()) return;
            if (it->second.handle)
                SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second.handle));
            pads_.erase(it);
            log.line("Game controller disconnected");
            break;
        }
        case SDL_CONTROLLERAXISMOTION:
            if (event.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX) return;
            // Indexing creates the entry when the id is new, so no open is required. A value of
            // 16000 gives about 0.49, past the dead zone.
            pads_[event.caxis.which].stickX = static_cast<float>(event.caxis.value) / 32767.0f;
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
            Pad& pad = pads_[event.cbutton.which];
            switch (event.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
                    pad.dpadLeft = down;
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
                    pad.dpadRight = down;
                    break;
                case SDL_CONTROLLER_BUTTON_A:
                    pad.south = down;
                    break;
                default:
                    return;
            }
            break;
        }
        default:
            return;
    }
    update();
}

void GamepadSource::update() {
    bool left = false, right = false, jump = false;
    for (auto& [id, pad] : pads_) {
        // Directions are gathered separately, so one controller held left and another held right
        // set both flags, and axis() gives 0.
        left = left || pad.dpadLeft || pad.stickX < -kDeadZone;
        right = right || pad.dpadRight || pad.stickX > kDeadZone;
        jump = jump || pad.south;
    }
    controls_.set(left, right, jump);
}

}  // namespace hop
