#pragma once
// A thrown stone (tag "ates"): it hops along the ground at its launch speeds, dies on the
// first enemy, wall or screen edge it meets, and vanishes 1.8 s after the throw anyway.
// The thrower keeps its stones in a shot pool: a stone that died waits hidden for a later
// throw.
#include "game/shot_pool.h"
#include "platform/engine/math.h"

namespace hop {

class Rigidbody2D;

class TasScript : public Cloneable<TasScript, PooledShot> {
  public:
    void onFrame() override;
    void onContactBegin(const Collision& collision) override;
    /// Records the launch velocity the thrower gave the body.
    void launch() override;

    /// A kept stone thrown again, at once: it ends when a new copy thrown in the same frame
    /// would (a new copy starts its count at its start, in the next frame).
    void throwAgain();

    /// The launch velocity, recorded when the stone is launched.
    Vec2 launchVelocity() const { return velocity; }

  private:
    void launchFor(float lifetime);

    Rigidbody2D* rb = nullptr;
    Vec2 velocity{};
};

}  // namespace hop
