#include "platform/input/virtual_input.h"

#include <algorithm>

namespace hop {

float VirtualInput::axis(std::string_view name) const {
    for (const Axis& a : axes_)
        if (a.name == name) return a.value;
    return 0;
}

VirtualInput::Button* VirtualInput::findButton(std::string_view name) {
    for (Button& b : buttons_)
        if (b.name == name) return &b;
    return nullptr;
}
const VirtualInput::Button* VirtualInput::findButton(std::string_view name) const {
    for (const Button& b : buttons_)
        if (b.name == name) return &b;
    return nullptr;
}

bool VirtualInput::button(std::string_view name) const {
    const Button* b = findButton(name);
    return b && b->held;
}
bool VirtualInput::buttonDown(std::string_view name) const {
    const Button* b = findButton(name);
    return b && b->down;
}
bool VirtualInput::buttonUp(std::string_view name) const {
    const Button* b = findButton(name);
    return b && b->up;
}

void VirtualInput::setAxis(std::string_view name, float value) {
    value = std::clamp(value, -1.0f, 1.0f);
    for (Axis& a : axes_)
        if (a.name == name) { a.value = value; return; }
    axes_.push_back({std::string(name), value});
}

void VirtualInput::setButton(std::string_view name, bool held) {
    Button* b = findButton(name);
    if (!b) {
        buttons_.push_back(Button{std::string(name)});
        b = &buttons_.back();
    }
    if (held && !b->wanted) b->pressLatch = true;
    if (!held && b->wanted) b->releaseLatch = true;
    b->wanted = held;
}

void VirtualInput::beginFrame() {
    for (Button& b : buttons_) {
        b.down = b.pressLatch;
        b.up = b.releaseLatch;
        b.held = b.wanted;
        b.pressLatch = b.releaseLatch = false;
    }
}

}  // namespace hop
