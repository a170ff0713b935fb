#pragma once
// A spiked stone that turns a quarter turn every 2 s, easing into each turn, and holds
// still while the hero touches it. Its spikes hurt through the tag the level gives them.
#include "platform/engine/behaviour.h"
#include "platform/engine/math.h"

namespace hop {

class DikenliTas : public Cloneable<DikenliTas, Behaviour> {
  public:
    void onStart() override;
    void onFrame() override;
    void onContactBegin(const Collision& collision) override;
    void onContactEnd(const Collision& collision) override;

    /// Turning rate: the fraction of the remaining turn made per second.
    float speed = 10;

    /// Degrees turned so far, counting every quarter turn begun.
    float turned() const { return miktar; }
    bool heroTouching() const { return karakterVar; }

  private:
    Routine Beklet();
    Routine Rotate(float amount);
    Routine indi();
    /// On the hero's touch: a stone that stands within 1 degree of a right angle is set on it.
    void snapToRightAngle();

    bool donebilir = false;
    bool karakterVar = false;
    Quat startingRotation;
    float miktar = 0;
};

}  // namespace hop
