#pragma once
// The troll king's axe `TrollBalta`: aimed once at where the hero stands when it is thrown,
// spinning, gone on touching anything or after 4 s. What it does to the hero is the hero's
// own rule for the tag its template carries.
#include "game/enemies/missiles.h"

namespace hop {

class TrollBalta : public Cloneable<TrollBalta, MagicBall> {
  public:
    static constexpr float kSpin = 300;
    static constexpr float kLifetime = 4;
    static constexpr float kDefaultSpeed = 7;

    TrollBalta();
    TrollBalta(const TrollBalta&) = default;

  protected:
    /// The template's `speed` (a map or prefab sets it), not a fixed one.
    float flightSpeed() const override { return speed; }
};

}  // namespace hop
