#pragma once
// The hollow log a snake lives in: it reports whether the hero stands on it, and the snake
// inside stays down while it does.
#include "platform/engine/behaviour.h"

namespace hop {

class YilanliKutuk : public Cloneable<YilanliKutuk, Behaviour> {
  public:
    void onContactStay(const Collision& collision) override;
    void onContactEnd(const Collision& collision) override;

    /// The hero is standing on the log.
    bool uzerinde = false;
};

}  // namespace hop
