#pragma once
// A thrown stone (tag "ates"): it hops along the ground at its launch speeds, dies on the
// first enemy, wall or screen edge it meets, and vanishes 1.8 s after the throw anyway.
#include "platform/engine/behaviour.h"
#include "platform/engine/math.h"

namespace hop {

class Rigidbody2D;

class TasScript : public Cloneable<TasScript, Behaviour> {
  public:
    void onStart() override;
    void onFrame() override;
    void onContactBegin(const Collision& collision) override;

    /// The launch velocity, recorded when the stone starts.
    Vec2 launchVelocity() const { return velocity; }

  private:
    Rigidbody2D* rb = nullptr;
    Vec2 velocity{};
};

}  // namespace hop
