#pragma once
// A pin joint: the body on this object turns about a pivot fixed in the world or on
// another body (swinging axes, hanging signs).
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/reset_on_copy.h"

class b2Joint;

namespace hop {

class PhysicsWorld;
class Rigidbody2D;

/// Needs a Rigidbody2D on the same object. Disable it (Component::setEnabled) to let go.
class HingeJoint2D : public Cloneable<HingeJoint2D, Component> {
  public:
    HingeJoint2D() = default;
    /// Copies settings only.
    HingeJoint2D(const HingeJoint2D&) = default;
    ~HingeJoint2D() override;

    /// The pivot in this object's own space (default its origin).
    Vec2 anchor() const { return anchor_; }
    void setAnchor(Vec2 anchor);
    /// The body the pivot is fixed to, or nullptr for a point fixed in the world.
    Rigidbody2D* connectedBody() const { return connectedBody_.get(); }
    void setConnectedBody(Rigidbody2D* body);
    /// The pivot in the connected body's object space, or in world space without one.
    /// Unless set, it is wherever the anchor lies when the joint comes alive.
    Vec2 connectedAnchor() const { return connectedAnchor_; }
    void setConnectedAnchor(Vec2 anchor);
    /// Whether the two jointed bodies still collide with each other (default false).
    bool enableCollision() const { return enableCollision_; }
    void setEnableCollision(bool on);

    void remapReferences(const ReferenceMap& map) override;
    void onAttach() override;
    void onDetach() override;
    void onActiveChanged(bool activeAndEnabled) override;

  private:
    friend class PhysicsWorld;
    void changed();

    Vec2 anchor_{};
    Ref<Rigidbody2D> connectedBody_;
    Vec2 connectedAnchor_{};
    bool autoConnectedAnchor_ = true;
    bool enableCollision_ = false;

    struct Live {
        PhysicsWorld* world = nullptr;
        b2Joint* joint = nullptr;
        bool queued = false;
        bool complained = false;
    };
    ResetOnCopy<Live> live_;
};

}  // namespace hop
