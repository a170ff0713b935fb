#pragma once
// The tests several level objects make of the hero: whether the other object of a contact
// is the hero, whether it came down on top of the receiver, and whether it is near enough
// for an object to act (cannons, the electric stone's hum; enemies use the same range).
#include "platform/engine/contact.h"

namespace hop {

class GameObject;

/// Objects act on the hero while the horizontal distance between them is below this.
inline constexpr float kActivationRange = 20;

/// Whether `hero` is within kActivationRange of `object` horizontally (false without a hero).
bool heroInRange(const GameObject& object, const GameObject* hero);

/// The other object of the contact is the hero.
bool touchesHero(const Collision& collision);

/// The hero landed on the receiver: the first contact normal, as the receiver sees it,
/// points down more steeply than -0.9.
bool heroLandedOnTop(const Collision& collision);

}  // namespace hop
