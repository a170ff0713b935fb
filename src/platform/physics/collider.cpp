/*
 * Passes a collider's lifecycle and setting changes on to the physics world that holds its live
 * shape. Attaching registers the collider there, which sets live_->world; removal clears it again.
 * A setter checks its input, stores a real change and then has the world rebuild the fixtures or
 * filter them anew. With no world the value is just stored, and the next build reads it.
 */
#include "platform/physics/collider.h"

#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace hop {
namespace {

void refuse(const Collider2D& c, const char* what) {
    c.logLine("Collider on " + c.ownerName() + ": " + what);
}

}  // namespace

// removeCollider() nulls live_->world, so a collider that was detached earlier is not taken out a
// second time here.
Collider2D::~Collider2D() {
    if (live_->world) live_->world->removeCollider(*this);
}

void Collider2D::onAttach() {
    if (PhysicsWorld* w = PhysicsWorld::of(*this)) w->addCollider(*this);
}

void Collider2D::onDetach() {
    if (live_->world) live_->world->removeCollider(*this);
}

void Collider2D::onActiveChanged(bool) {
    if (live_->world) live_->world->colliderActiveChanged(*this);
}

void Collider2D::shapeChanged() {
    if (live_->world) live_->world->colliderShapeChanged(*this);
}

void Collider2D::setTrigger(bool trigger) {
    if (trigger_ == trigger) return;
    trigger_ = trigger;
    shapeChanged();
}

void Collider2D::setOffset(Vec2 offset) {
    if (!isFinite(offset)) return refuse(*this, "offset must be finite; ignored");
    // A rebuild destroys the fixtures and ends their contacts, so writing the same value again
    // must not reach shapeChanged().
    if (offset_ == offset) return;
    offset_ = offset;
    shapeChanged();
}

void Collider2D::setFriction(float friction) {
    if (!std::isfinite(friction) || friction < 0)
        return refuse(*this, "friction must be a finite number of at least 0; ignored");
    if (friction_ == friction) return;
    friction_ = friction;
    shapeChanged();  // Box2D mixes a pair's friction when the contact begins
}

void Collider2D::setUsedByEffector(bool used) {
    if (usedByEffector_ == used) return;
    usedByEffector_ = used;
    // The flag changes which contacts are allowed, not the geometry, so the fixtures stay and are
    // only filtered again.
    if (live_->world) live_->world->colliderFilterChanged(*this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // The cached rigidbody counts only while fixtures exist; a collider waiting for its rebuild
    // has none and searches its parents.
    if (live_->world && live_->body) return live_->rigidbody;
    return gameObject().getComponentInParent<Rigidbody2D>();
}

Rect Collider2D::bounds() const {
    if (live_->world) return live_->world->colliderBounds(*this);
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
