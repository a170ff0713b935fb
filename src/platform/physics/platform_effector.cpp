/*
 * Stores the effector's settings and reports each real change to the physics world it is attached
 * to. The world's contact filter and one-way rule read these fields directly, so while no world is
 * set a setter only stores its value and changed() does nothing.
 */
#include "platform/physics/platform_effector.h"

#include <cmath>

#include "platform/physics/physics_world.h"

namespace hop {

void PlatformEffector2D::onAttach() {
    live_->world = PhysicsWorld::of(*this);
    changed();
}

void PlatformEffector2D::onDetach() {
    PhysicsWorld* w = live_->world;
    // Cleared before the call, so the world already finds this effector without a world when it is
    // told.
    live_->world = nullptr;  // its colliders turn ordinary
    if (w) w->effectorChanged(*this);
}

void PlatformEffector2D::onActiveChanged(bool) {
    changed();
}

void PlatformEffector2D::changed() {
    if (live_->world) live_->world->effectorChanged(*this);
}

void PlatformEffector2D::setUseColliderMask(bool use) {
    if (useColliderMask_ == use) return;
    useColliderMask_ = use;
    changed();
}

void PlatformEffector2D::setColliderMask(uint32_t mask) {
    if (colliderMask_ == mask) return;
    colliderMask_ = mask;
    changed();
}

void PlatformEffector2D::setUseOneWay(bool on) {
    if (useOneWay_ == on) return;
    useOneWay_ = on;
    changed();
}

void PlatformEffector2D::setSurfaceArc(float degrees) {
    // NaN and infinity leave the old arc in place. Finite values are stored unclamped; the one-way
    // rule limits them to 0 to 360 when it reads them.
    if (!std::isfinite(degrees)) return;
    surfaceArc_ = degrees;
    changed();
}

void PlatformEffector2D::setRotationalOffset(float degrees) {
    if (!std::isfinite(degrees)) return;
    rotationalOffset_ = degrees;
    changed();
}

}  // namespace hop
