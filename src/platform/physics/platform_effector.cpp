#include "platform/physics/platform_effector.h"

#include <cmath>

#include "platform/physics/physics_world.h"

namespace hop {

PlatformEffector2D::PlatformEffector2D(const PlatformEffector2D& other)
    : Cloneable<PlatformEffector2D, Component>(other),
      useColliderMask_(other.useColliderMask_),
      colliderMask_(other.colliderMask_),
      useOneWay_(other.useOneWay_),
      surfaceArc_(other.surfaceArc_),
      rotationalOffset_(other.rotationalOffset_) {}

void PlatformEffector2D::onAttach() {
    world_ = PhysicsWorld::of(*this);
    changed();
}

void PlatformEffector2D::onDetach() {
    PhysicsWorld* w = world_;
    world_ = nullptr;  // its colliders turn ordinary
    if (w) w->effectorChanged(*this);
}

void PlatformEffector2D::onActiveChanged(bool) {
    changed();
}

void PlatformEffector2D::changed() {
    if (world_) world_->effectorChanged(*this);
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
