#pragma once
// The four ranged enemies: the elf archer `ElfOk`, the elf mage `ElfBuyu`, the monkey
// `Maymun` and the snowman `SnowmanTopcu`. They pace between two markers, keep turning to
// face the hero, and throw at the hero while it is near; they die by the common enemy rules
// but, unlike the walkers, do not turn or attack when the hero touches their side. What sets
// them apart is a row of `RangedTraits`.
#include <cstdint>
#include <string_view>

#include "game/enemies/missiles.h"
#include "game/enemies/pacing_thrower.h"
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

/// The shared ranged enemy: fields in the archer's declaration order. The monkey's maps call
/// its markers `MaymunPoint` and `MaymunPoint2`; a stomp stops its pacing (`speed` 0); the
/// throw's offset is scaled by the enemy's x scale.
class RangedEnemy : public PacingThrower {
  public:
    static constexpr float kTurnMargin = 1;
    /// Throws in a burst before the monkey rests.
    static constexpr int kBurstThrows = 4;
    static constexpr float kDeathSeconds = 1;
    static constexpr float kPatrolSpeed = 1;

    explicit RangedEnemy(const RangedTraits& traits) : traits_(&traits) {}
    RangedEnemy(const RangedEnemy&) = default;

    void onStart() override;
    void onFrame() override;
    void onContactBegin(const Collision& collision) override;
    void onContactStay(const Collision& collision) override;

    bool dead() const { return oldumu; }
    Vec3 recordedVelocity() const { return {velo.x, velo.y, 0}; }
    const RangedTraits& traits() const { return *traits_; }

    /// One throw.
    void Firlat();

  private:
    void turnToHero();
    float draw(float low, float high);

    const RangedTraits* traits_;
    bool oldumu = false;
    ResetOnCopy<uint32_t> random_;
};

/// A member of the family: its traits and the missile its throws carry.
template <class Self, class M>
class RangedMember : public ThrowerMember<Self, RangedEnemy, M> {
  public:
    using ThrowerMember<Self, RangedEnemy, M>::ThrowerMember;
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
