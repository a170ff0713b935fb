#pragma once
// A hanging axe that swings on the hinge the level gives it and never runs down: near the
// bottom of each swing it is pushed back up to the least angular speed, and the hero's
// touch pushes it too.
#include "platform/engine/behaviour.h"

namespace hop {

class Rigidbody2D;

class SarkanBalta : public Cloneable<SarkanBalta, Behaviour> {
  public:
    void onStart() override;
    void onFrame() override;
    void onContactBegin(const Collision& collision) override;

    /// Lower bound of the left push zone, in units of the rotation quaternion's z (below 0).
    float leftPushRange = -0.1f;
    /// Upper bound of the right push zone, in the same units.
    float rightPushRange = 0.1f;
    /// The least angular speed kept up in the push zones, degrees per second.
    float velocityThreshold = 60;

  private:
    void Push();

    Rigidbody2D* body2d = nullptr;
};

}  // namespace hop
