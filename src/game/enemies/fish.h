#pragma once
// The fish `Balik`: rests in its pit and, while the hero is near, leaps straight up out of
// it again and again; the hero's stomp, a stone or a moving shell turn it belly up.
#include "game/enemies/enemy.h"
#include "platform/engine/math.h"

namespace hop {

class Balik : public Cloneable<Balik, Enemy> {
  public:
    static constexpr float kLeapSpeed = 8;
    /// Rest in the pit before a leap, and the time a dead fish falls before it is removed.
    static constexpr float kRestSeconds = 1;
    static constexpr float kDyingSeconds = 1;

    void onStart() override;
    void onFrame() override;
    void onContactBegin(const Collision& collision) override;

    /// Leap speed; 8 from start, 0 once dead.
    float speed = kLeapSpeed;

    bool dead() const { return dead_; }
    bool mayLeap() const { return ziplayabilir; }

  private:
    Routine Ziplat();
    Routine BalikDead();

    bool dead_ = false;
    /// Set on touching the pit: may leap.
    bool ziplayabilir = false;
};

}  // namespace hop
