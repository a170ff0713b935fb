#pragma once
// What a behaviour is told about a contact. Collider2D and Rigidbody2D live in physics/.
#include <array>

#include "platform/engine/math.h"

namespace hop {

class Collider2D;
class Rigidbody2D;
class GameObject;

struct ContactPoint {
    Vec2 point;
    /// Points from the other body towards the receiver: a body resting on the ground sees
    /// (0, 1), the ground sees (0, -1).
    Vec2 normal;
};

/// One contact event as seen by its receiver.
struct Collision {
    Collider2D* collider = nullptr;       ///< the other collider
    Collider2D* otherCollider = nullptr;  ///< the receiver's own collider
    Rigidbody2D* rigidbody = nullptr;     ///< the other collider's body, if any
    /// The other object: the other collider's body object when it has a body, else the
    /// collider's own object.
    GameObject* gameObject = nullptr;
    int contactCount = 0;
    std::array<ContactPoint, 2> contacts{};
    /// False for contacts that a one-way platform switched off (they still report).
    bool enabled = true;

    /// The first contact point's normal, or (0, 0) when there is no point.
    Vec2 normal() const { return contactCount > 0 ? contacts[0].normal : Vec2{}; }
};

}  // namespace hop
