#pragma once
// A coin placed freely in the level: the hero's touch adds one coin. The coin vanishes at
// once and goes when its sound has played out.
#include "game/objects/pickup.h"

namespace hop {

class AudioSource;
class OyunYoneticisi;

class CoinTopla : public Cloneable<CoinTopla, Pickup> {
  public:
    void onStart() override;
    void onTriggerEntry(Collider2D& other) override;

  private:
    Routine ParaAldi();

    AudioSource* paraSes = nullptr;
    OyunYoneticisi* oy = nullptr;
};

}  // namespace hop
