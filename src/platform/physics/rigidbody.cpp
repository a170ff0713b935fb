#include "platform/physics/rigidbody.h"

#include <cmath>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/physics/physics_world.h"

namespace hop {
namespace {

void refuse(const Rigidbody2D& rb, const char* what) {
    std::string where = rb.attached() ? rb.gameObject().name() : std::string("(template)");
    logLine(std::string("Rigidbody2D on ") + where + ": " + what);
}

}  // namespace

Rigidbody2D::Rigidbody2D(const Rigidbody2D& other)
    : Cloneable<Rigidbody2D, Component>(other),
      type_(other.type_),
      velocity_(other.body_ ? Vec2{} : other.velocity_),
      angularVelocity_(other.body_ ? 0.0f : other.angularVelocity_),
      gravityScale_(other.gravityScale_),
      mass_(other.mass_),
      linearDrag_(other.linearDrag_),
      angularDrag_(other.angularDrag_),
      freezeRotation_(other.freezeRotation_) {}

Rigidbody2D::~Rigidbody2D() {
    if (world_) world_->removeBody(*this);
}

void Rigidbody2D::onAttach() {
    if (PhysicsWorld* w = PhysicsWorld::of(*this)) w->addBody(*this);
}

void Rigidbody2D::onDetach() {
    if (world_) world_->removeBody(*this);
}

void Rigidbody2D::onActiveChanged(bool) {
    if (world_) world_->bodyActiveChanged(*this);
}

void Rigidbody2D::setBodyType(BodyType type) {
    if (type_ == type) return;
    type_ = type;
    if (world_) world_->bodyTypeChanged(*this);
}

Vec2 Rigidbody2D::velocity() const {
    if (!body_) return velocity_;
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::setVelocity(Vec2 v) {
    if (!isFinite(v)) return refuse(*this, "velocity must be finite; ignored");
    velocity_ = v;
    if (body_) body_->SetLinearVelocity({v.x, v.y});
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRadToDeg : angularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond))
        return refuse(*this, "angular velocity must be finite; ignored");
    angularVelocity_ = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

void Rigidbody2D::setGravityScale(float scale) {
    if (!std::isfinite(scale)) return refuse(*this, "gravity scale must be finite; ignored");
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}

void Rigidbody2D::setMass(float mass) {
    if (!(mass > 0) || !std::isfinite(mass))
        return refuse(*this, "mass must be a positive number; ignored");
    mass_ = mass;
    if (world_) world_->updateMass(*this);
}

void Rigidbody2D::setFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (!body_) return;
    body_->SetFixedRotation(freeze);
    world_->updateMass(*this);  // SetFixedRotation recomputes mass from the fixtures
}

void Rigidbody2D::setLinearDrag(float drag) {
    if (!(drag >= 0) || !std::isfinite(drag))
        return refuse(*this, "drag must be 0 or more; ignored");
    linearDrag_ = drag;
    if (body_) body_->SetLinearDamping(drag);
}

void Rigidbody2D::setAngularDrag(float drag) {
    if (!(drag >= 0) || !std::isfinite(drag))
        return refuse(*this, "drag must be 0 or more; ignored");
    angularDrag_ = drag;
    if (body_) body_->SetAngularDamping(drag);
}

void Rigidbody2D::addForce(Vec2 force) {
    if (!isFinite(force)) return refuse(*this, "force must be finite; ignored");
    if (!body_) {
        pendingForce_ += force;
        return;
    }
    // Box2D adds it to the body's force sum, applies it in the next step and clears it.
    if (body_->GetType() == b2_dynamicBody) body_->ApplyForceToCenter({force.x, force.y}, true);
}

Vec2 Rigidbody2D::position() const {
    if (!body_) {
        Vec3 p = gameObject().transform().position();
        return {p.x, p.y};
    }
    b2Vec2 p = body_->GetPosition();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
    if (!body_) return gameObject().transform().worldPose().angle * kRadToDeg;
    return body_->GetAngle() * kRadToDeg;
}

}  // namespace hop
