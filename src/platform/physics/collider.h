#pragma once
// Collision shapes. A collider belongs to the nearest Rigidbody2D on its own object or an
// ancestor; without one it is static and follows its object's transform.
#include <array>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/reset_on_copy.h"

class b2Body;
class b2Fixture;

namespace hop {

class PhysicsWorld;
class Rigidbody2D;

enum class ColliderKind { Box, Capsule, Circle };

/// Base of every collider. Disable it (Component::setEnabled) to stop it colliding: its
/// contacts end in the next physics step. Object scale, mirroring and rotation shape it.
class Collider2D : public Component {
  public:
    ~Collider2D() override;

    /// Which shape this is, for rules that accept exactly one kind.
    virtual ColliderKind kind() const = 0;

    /// A trigger reports entries and never pushes anything.
    bool isTrigger() const { return trigger_; }
    void setTrigger(bool trigger);
    /// Centre of the shape in the object's own space (scaled and mirrored with it).
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 offset);
    /// How much the surface grips what slides along it: 0 is ice, the default 0.4. A pair's
    /// grip is the geometric mean of its two colliders', so a frictionless collider slides
    /// along everything (the hero runs at its full speed and never hangs on a wall).
    float friction() const { return friction_; }
    /// Refused with a log line when negative or not finite.
    void setFriction(float friction);
    static constexpr float kDefaultFriction = 0.4f;

    /// Governed by a PlatformEffector2D on the same object.
    bool usedByEffector() const { return usedByEffector_; }
    void setUsedByEffector(bool used);

    /// The body this collider moves with, or nullptr for a static collider.
    Rigidbody2D* attachedRigidbody() const;
    /// World-space box around the shape; a zero-size rect at the object when not live.
    Rect bounds() const;

    void onAttach() override;
    void onDetach() override;
    void onActiveChanged(bool activeAndEnabled) override;

  protected:
    Collider2D() { setPhysicsRole(PhysicsRole::Collider); }
    /// Copies settings only.
    Collider2D(const Collider2D&) = default;
    /// The shape's geometry changed: rebuild it if live.
    void shapeChanged();

  private:
    friend class PhysicsWorld;
    Vec2 offset_{};
    float friction_ = kDefaultFriction;
    bool trigger_ = false;
    bool usedByEffector_ = false;

    // Live state, owned by the world.
    struct Live {
        PhysicsWorld* world = nullptr;
        Rigidbody2D* rigidbody = nullptr;  // body the fixtures sit on, or nullptr
        b2Body* body = nullptr;            // that body's b2Body, or our own static one
        std::array<b2Fixture*, 3> fixtures{};
        int fixtureCount = 0;
        Affine2 baked{};  // shape space -> body space the fixtures were built with
        int layer = 0;    // layer the fixtures were last filtered with
        int index = -1;   // slot in the world's collider list
        bool rebuildQueued = false;
    };
    ResetOnCopy<Live> live_;
};

class BoxCollider2D : public Cloneable<BoxCollider2D, Collider2D> {
  public:
    BoxCollider2D() = default;
    BoxCollider2D(const BoxCollider2D&) = default;
    ColliderKind kind() const override { return ColliderKind::Box; }
    /// Full width and height in the object's own space (default 1 x 1).
    Vec2 size() const { return size_; }
    void setSize(Vec2 size);

  private:
    Vec2 size_{1, 1};
};

enum class CapsuleDirection { Vertical, Horizontal };

/// A box with round ends: along its direction the ends are half circles of the other
/// side's width; when the length is not greater than the width it is a circle.
class CapsuleCollider2D : public Cloneable<CapsuleCollider2D, Collider2D> {
  public:
    CapsuleCollider2D() = default;
    CapsuleCollider2D(const CapsuleCollider2D&) = default;
    ColliderKind kind() const override { return ColliderKind::Capsule; }
    /// Full width and height in the object's own space (default 0.5 x 1).
    Vec2 size() const { return size_; }
    void setSize(Vec2 size);
    CapsuleDirection direction() const { return direction_; }
    void setDirection(CapsuleDirection direction);

  private:
    Vec2 size_{0.5f, 1};
    CapsuleDirection direction_ = CapsuleDirection::Vertical;
};

class CircleCollider2D : public Cloneable<CircleCollider2D, Collider2D> {
  public:
    CircleCollider2D() = default;
    CircleCollider2D(const CircleCollider2D&) = default;
    ColliderKind kind() const override { return ColliderKind::Circle; }
    /// In the object's own space, scaled by the larger of the two scale factors.
    float radius() const { return radius_; }
    void setRadius(float radius);

  private:
    float radius_ = 0.5f;
};

}  // namespace hop
