/*
 * Keeps a rigid body's settings and hands them to its Box2D body while one lives. Attaching
 * registers the component with the world; detaching or destroying it takes it out again. Settings
 * such as mass and drag are stored here in either case, whereas velocities go to the live body if
 * there is one and otherwise into fields that hold the starting motion. Angles are degrees in this
 * interface and radians in Box2D, so they are converted on each crossing.
 */
#include "platform/physics/rigidbody.h"

#include <cmath>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/physics/physics_world.h"

namespace hop {
namespace {

// Returns nothing, so a void setter can log and leave in one return statement, before it has
// changed anything.
void refuse(const Rigidbody2D& rb, const char* what) {
    rb.logLine("Rigidbody2D on " + rb.ownerName() + ": " + what);
}

}  // namespace

Rigidbody2D::~Rigidbody2D() {
    if (live_->world) live_->world->removeBody(*this);
}

void Rigidbody2D::onAttach() {
    if (PhysicsWorld* w = PhysicsWorld::of(*this)) w->addBody(*this);
}

void Rigidbody2D::onDetach() {
    if (live_->world) live_->world->removeBody(*this);
}

void Rigidbody2D::onActiveChanged(bool) {
    if (live_->world) live_->world->bodyActiveChanged(*this);
}

void Rigidbody2D::setBodyType(BodyType type) {
    if (type_ == type) return;
    // Stored before the world is told, since the call passes only the body and the new type has to
    // be read from it.
    type_ = type;
    if (live_->world) live_->world->bodyTypeChanged(*this);
}

Vec2 Rigidbody2D::velocity() const {
    if (!live_->body) return velocity_;
    b2Vec2 v = live_->body->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::setVelocity(Vec2 v) {
    if (!isFinite(v)) return refuse(*this, "velocity must be finite; ignored");
    if (live_->body)
        live_->body->SetLinearVelocity({v.x, v.y});
    else
        velocity_ = v;
}

float Rigidbody2D::angularVelocity() const {
    // A live body spinning at pi radians per second reads as 180.
    return live_->body ? live_->body->GetAngularVelocity() * kRadToDeg : angularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond))
        return refuse(*this, "angular velocity must be finite; ignored");
    if (live_->body)
        live_->body->SetAngularVelocity(degreesPerSecond * kDegToRad);
    else
        angularVelocity_ = degreesPerSecond;
}

void Rigidbody2D::setGravityScale(float scale) {
    if (!std::isfinite(scale)) return refuse(*this, "gravity scale must be finite; ignored");
    gravityScale_ = scale;
    if (live_->body) live_->body->SetGravityScale(scale);
}

void Rigidbody2D::setMass(float mass) {
    // Written as !(mass > 0) so that NaN fails too; infinity passes that test and is caught by the
    // second.
    if (!(mass > 0) || !std::isfinite(mass))
        return refuse(*this, "mass must be a positive number; ignored");
    mass_ = mass;
    if (live_->world) live_->world->updateMass(*this);
}

void Rigidbody2D::setFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (!live_->body) return;
    live_->body->SetFixedRotation(freeze);
    // Has to come after SetFixedRotation, or the mass set here would be overwritten. A live body
    // implies a world, so the pointer is not tested.
    live_->world->updateMass(*this);  // SetFixedRotation recomputes mass from the fixtures
}

void Rigidbody2D::setLinearDrag(float drag) {
    // Zero is allowed here, unlike for mass: it means no damping.
    if (!(drag >= 0) || !std::isfinite(drag))
        return refuse(*this, "drag must be 0 or more; ignored");
    linearDrag_ = drag;
    if (live_->body) live_->body->SetLinearDamping(drag);
}

void Rigidbody2D::setAngularDrag(float drag) {
    if (!(drag >= 0) || !std::isfinite(drag))
        return refuse(*this, "drag must be 0 or more; ignored");
    angularDrag_ = drag;
    if (live_->body) live_->body->SetAngularDamping(drag);
}

// Without a live body the forces are summed: (0, 5) added twice leaves (0, 10) pending. With one,
// the force acts at the centre of mass, so it causes no spin, and the last argument wakes a
// sleeping body, which would otherwise ignore it.
void Rigidbody2D::addForce(Vec2 force) {
    if (!isFinite(force)) return refuse(*this, "force must be finite; ignored");
    if (!live_->body) {
        pendingForce_ += force;
        return;
    }
    // Box2D adds it to the body's force sum, applies it in the next step and clears it.
    if (live_->body->GetType() == b2_dynamicBody)
        live_->body->ApplyForceToCenter({force.x, force.y}, true);
}

Vec2 Rigidbody2D::position() const {
    if (!live_->body) {
        Vec3 p = gameObject().transform().position();
        return {p.x, p.y};
    }
    b2Vec2 p = live_->body->GetPosition();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
    if (!live_->body) return gameObject().transform().worldPose().angle * kRadToDeg;
    // Box2D does not wrap the angle: a body that has turned one and a half times reads 540, not
    // 180.
    return live_->body->GetAngle() * kRadToDeg;
}

}  // namespace hop
