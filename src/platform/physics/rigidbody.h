#pragma once
// A simulated 2D body: the colliders on its object and on children without a body of
// their own move with it.
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/reset_on_copy.h"

class b2Body;

namespace hop {

class PhysicsWorld;

enum class BodyType { Dynamic, Kinematic };

/// Dynamic bodies fall under gravity, take forces and are pushed by contacts; kinematic
/// bodies move only by their velocity or by being placed, and only touch dynamic ones.
/// Settings made before the body lives (on a template) carry over when it comes alive.
class Rigidbody2D : public Cloneable<Rigidbody2D, Component> {
  public:
    Rigidbody2D() { setPhysicsRole(PhysicsRole::Body); }
    /// Copies settings only; a copy of a live body starts at rest (the velocity set before
    /// a body lives is handed to it when it comes alive).
    Rigidbody2D(const Rigidbody2D&) = default;
    ~Rigidbody2D() override;

    BodyType bodyType() const { return type_; }
    /// Switchable at run time; contacts that survive the switch do not begin again.
    void setBodyType(BodyType type);
    bool isKinematic() const { return type_ == BodyType::Kinematic; }
    void setKinematic(bool kinematic) {
        setBodyType(kinematic ? BodyType::Kinematic : BodyType::Dynamic);
    }

    /// World units per second; setting takes effect and reads back at once.
    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    /// Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);

    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    /// Kilograms; default 1. Values <= 0 are refused with a log line.
    float mass() const { return mass_; }
    void setMass(float mass);
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool freeze);
    /// Velocity damping per second (default 0) and spin damping (default 0.05).
    float linearDrag() const { return linearDrag_; }
    void setLinearDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);

    /// A plain force in newtons: the next physics step changes the velocity by
    /// F / mass * 0.02; calls in frames without a step add up. Ignored when kinematic.
    void addForce(Vec2 force);

    /// The body's world position (the object's position while it is not simulated).
    Vec2 position() const;
    /// The body's angle in degrees, counter-clockwise as seen on screen.
    float rotation() const;

    void onAttach() override;
    void onDetach() override;
    void onActiveChanged(bool activeAndEnabled) override;

  private:
    friend class PhysicsWorld;
    BodyType type_ = BodyType::Dynamic;
    // The motion the body starts with when it comes alive; zero while it lives.
    Vec2 velocity_{};
    float angularVelocity_ = 0;  // degrees per second
    float gravityScale_ = 1;
    float mass_ = 1;
    float linearDrag_ = 0;
    float angularDrag_ = 0.05f;
    bool freezeRotation_ = false;
    Vec2 pendingForce_{};

    // Live state, owned by the world.
    struct Live {
        PhysicsWorld* world = nullptr;
        b2Body* body = nullptr;
        int index = -1;  // slot in the world's body list
    };
    ResetOnCopy<Live> live_;
};

}  // namespace hop
