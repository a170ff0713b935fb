#pragma once
// What boxes and bricks share: the hero striking them from below, and the flag `carpti`
// that enemies standing on a block tagged "Tugla" poll each physics step to know they are
// being knocked off.
#include "platform/engine/behaviour.h"

namespace hop {

/// Whether `collision` is the hero striking the receiving block from below: the other
/// object is tagged "karakter" and the first contact normal, as the block sees it, has
/// y strictly above 0.5 (the hero below, up to 60 degrees off the vertical).
bool isStrikeFromBelow(const Collision& collision);

class StruckBlock : public Behaviour {
  public:
    void onContactStay(const Collision& collision) override;
    void onContactEnd(const Collision& collision) override;

    /// The hero is pressing against this block from below right now.
    bool carpti = false;

  protected:
    /// Whether a press from below may set `carpti` now (an emptied box no longer can).
    virtual bool mayFlagStrike() const { return true; }
};

}  // namespace hop
