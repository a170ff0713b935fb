#pragma once
// The finish at the end of a level: the hero entering it completes the level.
#include "platform/engine/behaviour.h"

namespace hop {

class OyunYoneticisi;

class BitisNoktasi : public Cloneable<BitisNoktasi, Behaviour> {
  public:
    void onStart() override;
    void onTriggerEntry(Collider2D& other) override;

  private:
    OyunYoneticisi* oy = nullptr;
};

}  // namespace hop
