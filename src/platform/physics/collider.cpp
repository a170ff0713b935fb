#include "platform/physics/collider.h"

#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace hop {
namespace {

void refuse(const Collider2D& c, const char* what) {
    std::string where = c.attached() ? c.gameObject().name() : std::string("(template)");
    logLine(std::string("Collider on ") + where + ": " + what);
}

}  // namespace

Collider2D::Collider2D(const Collider2D& other)
    : Component(other),
      offset_(other.offset_),
      trigger_(other.trigger_),
      usedByEffector_(other.usedByEffector_) {}

Collider2D::~Collider2D() {
    if (world_) world_->removeCollider(*this);
}

void Collider2D::onAttach() {
    if (PhysicsWorld* w = PhysicsWorld::of(*this)) w->addCollider(*this);
}

void Collider2D::onDetach() {
    if (world_) world_->removeCollider(*this);
}

void Collider2D::onActiveChanged(bool) {
    if (world_) world_->colliderActiveChanged(*this);
}

void Collider2D::shapeChanged() {
    if (world_) world_->colliderShapeChanged(*this);
}

void Collider2D::setTrigger(bool trigger) {
    if (trigger_ == trigger) return;
    trigger_ = trigger;
    shapeChanged();
}

void Collider2D::setOffset(Vec2 offset) {
    if (!isFinite(offset)) return refuse(*this, "offset must be finite; ignored");
    if (offset_ == offset) return;
    offset_ = offset;
    shapeChanged();
}

void Collider2D::setUsedByEffector(bool used) {
    if (usedByEffector_ == used) return;
    usedByEffector_ = used;
    if (world_) world_->colliderFilterChanged(*this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    if (world_ && body_) return rigidbody_;
    return gameObject().getComponentInParent<Rigidbody2D>();
}

Rect Collider2D::bounds() const {
    if (world_) return world_->colliderBounds(*this);
    Vec3 p = gameObject().transform().position();
    return {p.x, p.y, 0, 0};
}

void BoxCollider2D::setSize(Vec2 size) {
    if (!isFinite(size)) return refuse(*this, "box size must be finite; ignored");
    if (size_ == size) return;
    size_ = size;
    shapeChanged();
}

void CapsuleCollider2D::setSize(Vec2 size) {
    if (!isFinite(size)) return refuse(*this, "capsule size must be finite; ignored");
    if (size_ == size) return;
    size_ = size;
    shapeChanged();
}

void CapsuleCollider2D::setDirection(CapsuleDirection direction) {
    if (direction_ == direction) return;
    direction_ = direction;
    shapeChanged();
}

void CircleCollider2D::setRadius(float radius) {
    if (!std::isfinite(radius)) return refuse(*this, "circle radius must be finite; ignored");
    if (radius_ == radius) return;
    radius_ = radius;
    shapeChanged();
}

}  // namespace hop
