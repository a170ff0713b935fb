#pragma once
// Switches a component of an object on or off when the object has one: hazards and bullets
// show and hide their sprite and collider this way, and level data may leave either out.
#include "platform/engine/game_object.h"

namespace hop {

template <class C>
void setComponentEnabled(GameObject& object, bool on) {
    if (auto* c = object.getComponent<C>()) c->setEnabled(on);
}

}  // namespace hop
