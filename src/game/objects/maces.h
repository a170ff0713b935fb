#pragma once
// The two maces: one that spins in place at its own rate, one that bounces straight up off
// whatever it lands on. Both hurt through the tag the level gives them.
#include "platform/engine/behaviour.h"
#include "platform/engine/math.h"

namespace hop {

/// Spins about its own z axis at `speed` degrees per second.
class Gurz : public Cloneable<Gurz, Behaviour> {
  public:
    void onFrame() override;

    float speed = 0;
};

/// Bounces up at 15 units per second off anything but the hero and its stones, so every
/// bounce reaches the same height.
class SekenGurz : public Cloneable<SekenGurz, Behaviour> {
  public:
    void onFrame() override;
    void onContactBegin(const Collision& collision) override;

  private:
    // The velocity of its first frame, kept for inspection; nothing reads it.
    bool veloBelli = false;
    Vec3 velo;
};

}  // namespace hop
