#pragma once
// A king's health bar: its own object stretched horizontally, x scale = the king class's
// `healthAmount` (1 full, 0 empty). It reads the class-wide value, so it needs no reference
// to the king. One bar written once; each king class has its bar under its own name.
#include "game/bosses/kings.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/math.h"

namespace hop {

class KingHealthBar : public Behaviour {
  public:
    void onStart() override;
    void onFrame() override;

  protected:
    virtual float health() const = 0;

  private:
    /// The bar's scale as placed; only its x follows the health.
    Vec3 localscale{1, 1, 1};
};

template <class Self, class King>
class KingBar : public Cloneable<Self, KingHealthBar> {
  protected:
    float health() const override { return King::healthAmount; }
};

class SkeletonKingHealthBar : public KingBar<SkeletonKingHealthBar, SkeletonKing> {};
class TrollKingHealtBar : public KingBar<TrollKingHealtBar, TrollKing> {};
class YetiKingHealthBar : public KingBar<YetiKingHealthBar, YetiKing> {};
class BuyucuKingHealthBar : public KingBar<BuyucuKingHealthBar, BuyucuKing> {};

}  // namespace hop
