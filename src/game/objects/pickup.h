#pragma once
// What the coin and the items a box releases share once the hero takes them: they leave
// the hero's sight and reach at once, and their object lives on a while so that the sound
// they started plays out.
#include "platform/engine/behaviour.h"

namespace hop {

class Pickup : public Behaviour {
  public:
    /// How long a taken pickup's object stays, invisible and untouchable.
    static constexpr float kRemoveDelay = 1.5f;

    bool collected() const { return collected_; }

  protected:
    /// Switches off the pickup's box collider and sprite, then destroys its object
    /// `kRemoveDelay` later.
    Routine vanish();

    bool collected_ = false;
};

}  // namespace hop
