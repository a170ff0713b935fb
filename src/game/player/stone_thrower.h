#pragma once
// The stone thrower on the hero: the fire button's click throws a stone forward when the
// cooldown has run out and stones are left. Each throw costs one stone. A small hero cannot
// throw because the level manager hides the fire button and makes it unusable. Stones
// that died are thrown again, so a warm thrower's throw makes no new object.
#include "game/shot_pool.h"
#include "game/types/field_value.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/math.h"

namespace hop {

class Character;
class OyunYoneticisi;

class ShootKodu : public Cloneable<ShootKodu, Behaviour> {
  public:
    void onStart() override;

    /// The fire button's click.
    void AtesTusu();

    /// The stone to copy for each throw.
    PrefabRef projectile;
    /// Launch velocity for a hero scaled +1 in x: x is multiplied by the hero's x scale
    /// (±0.4 when big), y is used as it stands. Downwards, so that the stone hops.
    Vec2 velocity{25, -5};
    /// A throw is allowed now (the cooldown has run out).
    bool AtesEdebilir = true;
    /// Where the stone starts, before both components are multiplied by the x scale.
    Vec2 offset{0.4f, 0.1f};

    /// The stones this thrower made (tests, the benchmarks).
    const ShotPool& stones() const { return stones_; }

  private:
    Routine AtesSuresi();

    float cooldown = 0.15f;
    OyunYoneticisi* oy = nullptr;
    Character* kr = nullptr;
    ShotPool stones_;
};

}  // namespace hop
