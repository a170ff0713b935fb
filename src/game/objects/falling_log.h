#pragma once
// A log that gives way: 0.1 s after the hero lands on it, it falls for 0.3 s, vanishes,
// and 2 s later lies at its starting place again. Every landing starts a new sequence.
#include "platform/engine/behaviour.h"
#include "platform/engine/math.h"

namespace hop {

class DusenOdun : public Cloneable<DusenOdun, Behaviour> {
  public:
    void onStart() override;
    void onContactBegin(const Collision& collision) override;

    Vec2 startPosition() const { return baslangic; }

  private:
    Routine adamCarpti();
    Routine odunDustu();
    Routine odunGeldi();

    Vec2 baslangic;
};

}  // namespace hop
