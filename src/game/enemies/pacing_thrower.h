#pragma once
// What the ranged enemies and the boss kings share: they pace between two markers facing the
// hero, and throw copies of a projectile that they keep in a quiver for later throws. When
// they turn and throw is each family's own.
#include "game/enemies/enemy.h"
#include "game/enemies/missiles.h"
#include "game/types/field_value.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"

namespace hop {

class PacingThrower : public Enemy {
  public:
    /// The rest after a burst or a volley of throws.
    static constexpr float kRestSeconds = 2;

    /// Pacing direction in the enemy's own (turned) frame: true steps along its own +x.
    bool movingRight = false;
    /// The left and right ends of the pacing stretch.
    GameObject* ElfPoint = nullptr;
    GameObject* ElfPoint2 = nullptr;
    /// Pacing speed; 1 from start, 0 once dying.
    float speed = 1;
    /// Facing right (rotation (0, -180, 0)): the hero was last seen on the right.
    bool SagaBakiyo = false;
    /// The facing for which `movingRight` was last corrected.
    bool yon = false;
    /// A throw (or an attack) may start.
    bool Firlatabilir = true;
    /// Where a throw is placed, relative to the enemy.
    Vec2 offset{-0.4f, -0.1f};
    /// What every throw copies.
    PrefabRef projectile;
    /// Throws since the last rest.
    int seri = 0;

    const MissileQuiver& quiver() const { return quiver_; }

  protected:
    PacingThrower() = default;
    PacingThrower(const PacingThrower&) = default;

    /// Faces right or left and remembers it in `SagaBakiyo`.
    void face(bool right);
    /// One frame's pacing between the markers, the first velocity in range kept.
    void paceMarkers();
    /// No throws for `kRestSeconds`, then a new count of them.
    Routine Bekle();

    /// A copy of `projectile` placed at `at`, with the member's missile behaviour added to
    /// a template that has none.
    virtual Missile* takeMissile(Vec3 at) = 0;
    MissileQuiver quiver_;
};

/// A member class of a thrower family: its throws carry the missile behaviour `M`.
template <class Self, class Family, class M>
class ThrowerMember : public Cloneable<Self, Family> {
  public:
    using Cloneable<Self, Family>::Cloneable;

  protected:
    Missile* takeMissile(Vec3 at) override {
        return this->quiver_.template take<M>(*this->engine(), this->projectile.object.get(), at);
    }
};

}  // namespace hop
