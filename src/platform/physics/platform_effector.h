#pragma once
// One-way platforms: colliders on the same object that are "used by effector" are solid
// only for bodies meeting them from the surface side.
#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/reset_on_copy.h"

namespace hop {

class PhysicsWorld;

/// Disabling the effector (Component::setEnabled) makes its colliders ordinary solid ones.
class PlatformEffector2D : public Cloneable<PlatformEffector2D, Component> {
  public:
    PlatformEffector2D() = default;
    PlatformEffector2D(const PlatformEffector2D&) = default;

    /// With the mask in use, only layers whose bit is set touch the governed colliders at
    /// all; this overrides the engine-wide layer pairs.
    bool useColliderMask() const { return useColliderMask_; }
    void setUseColliderMask(bool use);
    uint32_t colliderMask() const { return colliderMask_; }
    void setColliderMask(uint32_t mask);

    /// Pass-through from below (default on).
    bool useOneWay() const { return useOneWay_; }
    void setUseOneWay(bool on);
    /// Degrees of directions, centred on the surface's up, from which contacts are solid
    /// (default 180: the whole upper half).
    float surfaceArc() const { return surfaceArc_; }
    void setSurfaceArc(float degrees);
    /// Turns the surface's up away from the object's up, in degrees (default 0).
    float rotationalOffset() const { return rotationalOffset_; }
    void setRotationalOffset(float degrees);

    void onAttach() override;
    void onDetach() override;
    void onActiveChanged(bool activeAndEnabled) override;

  private:
    friend class PhysicsWorld;
    void changed();

    bool useColliderMask_ = false;
    uint32_t colliderMask_ = 0xffffffffu;
    bool useOneWay_ = true;
    float surfaceArc_ = 180;
    float rotationalOffset_ = 0;
    struct Live {
        PhysicsWorld* world = nullptr;
    };
    ResetOnCopy<Live> live_;
};

}  // namespace hop
