/*
 * Hands a hinge's settings and lifecycle to the physics world, which makes the Box2D joint from
 * them. An accepted setting ends in changed(), where the world drops the joint and makes a new one
 * from the stored values.
 */
#include "platform/physics/hinge_joint.h"

#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace hop {

HingeJoint2D::~HingeJoint2D() {
    if (live_->world) live_->world->removeJoint(*this);
}

void HingeJoint2D::remapReferences(const ReferenceMap& map) {
    if (Rigidbody2D* body = connectedBody_.get()) connectedBody_.reset(map.remap(body));
}

void HingeJoint2D::onAttach() {
    if (PhysicsWorld* w = PhysicsWorld::of(*this)) w->addJoint(*this);
}

void HingeJoint2D::onDetach() {
    if (live_->world) live_->world->removeJoint(*this);
}

void HingeJoint2D::onActiveChanged(bool) {
    changed();
}

void HingeJoint2D::changed() {
    if (live_->world) live_->world->jointChanged(*this);
}

void HingeJoint2D::setAnchor(Vec2 anchor) {
    if (!isFinite(anchor)) return;
    anchor_ = anchor;
    changed();
}

void HingeJoint2D::setConnectedBody(Rigidbody2D* body) {
    connectedBody_.reset(body);
    changed();
}

void HingeJoint2D::setConnectedAnchor(Vec2 anchor) {
    if (!isFinite(anchor)) return;
    connectedAnchor_ = anchor;
    // From here on createJoint() keeps this point instead of working it out from the anchor each
    // time it makes the joint.
    autoConnectedAnchor_ = false;
    changed();
}

void HingeJoint2D::setEnableCollision(bool on) {
    enableCollision_ = on;
    changed();
}

}  // namespace hop
