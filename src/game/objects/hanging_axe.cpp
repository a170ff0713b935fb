/*
 * Keeps a swinging body from running down by raising its angular velocity to a floor while it is
 * close to zero rotation.
 */
#include "game/objects/hanging_axe.h"

#include "game/objects/hero_checks.h"
#include "platform/engine/game_object.h"
#include "platform/physics/rigidbody.h"

namespace hop {

void SarkanBalta::onStart() {
    body2d = gameObject().getComponent<Rigidbody2D>();
    if (body2d) body2d->setAngularVelocity(velocityThreshold);
}

void SarkanBalta::onFrame() {
    Push();
}

void SarkanBalta::Push() {
    if (!body2d) return;
    const float z = transform().rotation().z;
    const float w = body2d->angularVelocity();
    // Only a swing moving away from z 0 is helped: at z 0.05 a speed of 40 becomes 60, while 80
    // stays and a returning swing is left alone.
    if (z > 0 && z < rightPushRange && w > 0) {
        if (w < velocityThreshold) body2d->setAngularVelocity(velocityThreshold);
        return;
    }
    if (z < 0 && z > leftPushRange && w < 0 && w > -velocityThreshold)
        body2d->setAngularVelocity(-velocityThreshold);
}

void SarkanBalta::onContactBegin(const Collision& collision) {
    if (touchesHero(collision) && body2d) body2d->setAngularVelocity(velocityThreshold);
}

}  // namespace hop
