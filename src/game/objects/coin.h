#pragma once
// A coin placed freely in the level: the hero's touch adds one coin. The coin vanishes at
// once and goes when its sound has played out.
#include "platform/engine/behaviour.h"

namespace hop {

class AudioSource;
class OyunYoneticisi;

class CoinTopla : public Cloneable<CoinTopla, Behaviour> {
  public:
    void onStart() override;
    void onTriggerEntry(Collider2D& other) override;

    bool collected() const { return collected_; }

  private:
    Routine ParaAldi();

    AudioSource* paraSes = nullptr;
    OyunYoneticisi* oy = nullptr;
    bool collected_ = false;
};

}  // namespace hop
