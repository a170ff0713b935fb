/*
 * Turns key events into the states of left, right and jump. Each event updates the held flag of
 * the matching binding, and update() then rebuilds the three controls from all the flags, so a
 * control stays on until the last of its keys is up.
 */
#include "platform/input/keyboard_source.h"

#include <SDL.h>

namespace hop {
namespace {

enum class Control { Left, Right, Jump };

struct Binding {
    SDL_Scancode key;
    Control control;
};

constexpr Binding kBindings[] = {
    {SDL_SCANCODE_LEFT, Control::Left},   {SDL_SCANCODE_A, Control::Left},
    {SDL_SCANCODE_RIGHT, Control::Right}, {SDL_SCANCODE_D, Control::Right},
    {SDL_SCANCODE_SPACE, Control::Jump},  {SDL_SCANCODE_W, Control::Jump},
    {SDL_SCANCODE_UP, Control::Jump},
};

}  // namespace

static_assert(std::size(kBindings) == KeyboardSource::kBindingCount);

void KeyboardSource::handleEvent(const SDL_Event& event) {
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        releaseAll();
        return;
    }
    if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return;
    if (event.key.repeat) return;
    const bool down = event.type == SDL_KEYDOWN;
    for (size_t i = 0; i < std::size(kBindings); ++i)
        if (kBindings[i].key == event.key.keysym.scancode) held_[i] = down;
    update();
}

void KeyboardSource::releaseAll() {
    held_.fill(false);
    update();
}

void KeyboardSource::update() {
    // Indexed by the order of Control, which must match the argument order of set(). With A and
    // the left arrow held, letting go of A still leaves any[0] true.
    bool any[3] = {false, false, false};
    for (size_t i = 0; i < std::size(kBindings); ++i)
        if (held_[i]) any[static_cast<int>(kBindings[i].control)] = true;
    controls_.set(any[0], any[1], any[2]);
}

}  // namespace hop
