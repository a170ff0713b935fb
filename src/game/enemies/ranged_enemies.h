#pragma once
// The four ranged enemies: the elf archer `ElfOk`, the elf mage `ElfBuyu`, the monkey
// `Maymun` and the snowman `SnowmanTopcu`. They pace between two markers, keep turning to
// face the hero, and throw at the hero while it is near; they die by the common enemy rules
// but, unlike the walkers, do not turn or attack when the hero touches their side. What sets
// them apart is a row of `RangedTraits`.
#include <cstdint>
#include <string_view>

#include "game/enemies/enemy.h"
#include "game/enemies/missiles.h"
#include "game/types/field_value.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"

namespace hop {

/// A launch velocity drawn uniformly: horizontal and vertical speed ranges.
struct LaunchRange {
    float minX = 0, maxX = 0;
    float minY = 0, maxY = 0;
};

/// The table of differences between the ranged enemies.
struct RangedTraits {
    /// Turns to face the hero while dying too (the archer and the mage).
    bool turnsWhileDying = true;
    /// Throws while the hero is nearer than this horizontally.
    float throwDistance = 15;
    /// The spawn point goes to the hero's side (else always by the enemy's own x scale).
    bool spawnByHeroSide = true;
    /// The new missile is turned half round about its vertical axis when the hero is not
    /// on the enemy's left (the arrow).
    bool turnsMissile = false;
    /// The thrower gives the missile its launch velocity: `high` from above world y 0,
    /// `low` at or below it. Else the missile steers itself.
    bool launches = false;
    LaunchRange high{}, low{};
    std::string_view attackTrigger;
    /// The cool-down after a throw.
    float reload = 1.2f;
    /// The death routines' names and the wait of the hit routine.
    std::string_view deathRoutine;
    std::string_view hitRoutine;
    float hitSeconds = 0.3f;
    /// Counts its throws and rests 2 s after four (the monkey).
    bool countsThrows = false;
};

/// The shared ranged enemy: fields in the archer's declaration order.
class RangedEnemy : public Enemy {
  public:
    static constexpr float kTurnMargin = 1;
    /// Throws in a burst before the monkey rests.
    static constexpr int kBurstThrows = 4;
    static constexpr float kRestSeconds = 2;
    static constexpr float kDeathSeconds = 1;
    static constexpr float kPatrolSpeed = 1;

    explicit RangedEnemy(const RangedTraits& traits) : traits_(&traits) {}
    RangedEnemy(const RangedEnemy&) = default;

    void onStart() override;
    void onFrame() override;
    void onContactBegin(const Collision& collision) override;
    void onContactStay(const Collision& collision) override;

    /// Patrol direction in the enemy's own (turned) frame: true steps along its own +x.
    bool movingRight = false;
    /// The left and right patrol markers (the monkey's maps call them `MaymunPoint` and
    /// `MaymunPoint2`).
    GameObject* ElfPoint = nullptr;
    GameObject* ElfPoint2 = nullptr;
    /// Patrol speed; 1 from start, 0 after a stomp.
    float speed = kPatrolSpeed;
    /// Facing right: the hero was last seen on the right.
    bool SagaBakiyo = false;
    /// `SagaBakiyo` after the previous turn check.
    bool yon = false;
    /// A throw is allowed now.
    bool Firlatabilir = true;
    /// Spawn offset of the missile, scaled by the enemy's x scale.
    Vec2 offset{-0.4f, -0.1f};
    /// What each throw copies.
    PrefabRef projectile;
    /// Throws since the last rest.
    int seri = 0;

    bool dead() const { return oldumu; }
    Vec3 recordedVelocity() const { return {velo.x, velo.y, 0}; }
    const RangedTraits& traits() const { return *traits_; }
    const MissileQuiver& quiver() const { return quiver_; }

    /// One throw.
    void Firlat();

  protected:
    /// Adds the member's missile behaviour to a copy of a template that has none.
    virtual Missile* takeMissile(Vec3 at) = 0;
    MissileQuiver quiver_;

  private:
    void turnToHero();
    void face(bool right);
    Routine Bekle();
    Routine deathRoutine();
    Routine hitRoutine();
    float draw(float low, float high);

    const RangedTraits* traits_;
    bool oldumu = false;
    ResetOnCopy<uint32_t> random_;
};

/// A member of the family: its traits and the missile its throws carry.
template <class Self, class M>
class RangedMember : public Cloneable<Self, RangedEnemy> {
  public:
    using Cloneable<Self, RangedEnemy>::Cloneable;

  protected:
    Missile* takeMissile(Vec3 at) override {
        return this->quiver_.template take<M>(*this->engine(), this->projectile.object.get(), at);
    }
};

class ElfOk : public RangedMember<ElfOk, Ok> {
  public:
    ElfOk();
};

class ElfBuyu : public RangedMember<ElfBuyu, MagicBall> {
  public:
    ElfBuyu();
};

class Maymun : public RangedMember<Maymun, Muz> {
  public:
    Maymun();
};

class SnowmanTopcu : public RangedMember<SnowmanTopcu, Snowball> {
  public:
    SnowmanTopcu();
};

}  // namespace hop
