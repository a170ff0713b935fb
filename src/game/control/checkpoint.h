#pragma once
// A flag the hero passes: the hero records it as its revival point on every entry (see
// Character), the flag itself waves and sounds only the first time.
#include "platform/engine/behaviour.h"

namespace hop {

class OyunYoneticisi;

class CheckPoint : public Cloneable<CheckPoint, Behaviour> {
  public:
    void onStart() override;
    void onTriggerEntry(Collider2D& other) override;

    /// The hero has activated this flag.
    bool activated() const { return check; }

  private:
    OyunYoneticisi* oy = nullptr;
    bool check = false;
};

}  // namespace hop
