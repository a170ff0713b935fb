#pragma once
// Screens reach their panels, buttons and labels through fields the scene wires up; a scene
// built without one of them leaves the field empty, and the screen carries on without it.
#include <string>

#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace hop {

inline void show(GameObject* object, bool on) {
    if (object) object->setActive(on);
}

inline void setInteractable(Button* button, bool on) {
    if (button) button->setInteractable(on);
}

inline void setText(Text* label, const std::string& text) {
    if (label) label->setText(text);
}

}  // namespace hop
