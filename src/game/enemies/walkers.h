#pragma once
// The five patrolling walkers: spider `Dusman`, hedgehog `Kirpi`, elf swordsman `ElfKilic`,
// zombie girl `ZombieKiz` and zombie man `ZombieAdam`. They walk the way they face while the
// hero is near, turn back at a ledge (two downward probes) and at a box-shaped wall, and die
// by the common enemy rules. What sets them apart is a row of `WalkerTraits`; only the
// hedgehog's flip and the zombie man's getting up again are code of their own.
#include <string_view>

#include "game/enemies/ledge_patroller.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"

namespace hop {

/// How a walker meets the hero's side (a contact whose normal has x not 0, or any contact).
enum class HeroSideRule {
    /// Velocity back to `velo` when the normal's x is not 0 (the spider).
    VelocityOnly,
    /// Velocity back to `velo` on every contact with the hero, whatever the normal (the
    /// hedgehog).
    VelocityAlways,
    /// Velocity back to `velo`, then turn to face the hero (the elf and the zombies).
    FaceHero,
};

/// The table of differences between the walkers.
struct WalkerTraits {
    /// `devriye` is forced on at start (else the scene's value is kept).
    bool forcePatrol = true;
    /// A stomp switches off both box colliders when `cokCollider` is set.
    bool readsCokCollider = true;
    HeroSideRule heroRule = HeroSideRule::FaceHero;
    /// The hero-side rule also fires "isAttack".
    bool attacks = false;
    /// The wall rule takes every box collider, the hero's included, and runs before the
    /// hero rule (else it skips the hero and runs after it).
    bool wallIncludesHero = false;
    bool stompable = true;
    /// The death look ("isDead") goes with the hit routine.
    bool hitShowsDeath = true;
    float deathSeconds = 1;
    float hitSeconds = 0.3f;
    std::string_view deathRoutine;
    std::string_view hitRoutine;
};

/// The shared walker: fields in the elf's declaration order. It walks at 2 units/s with
/// probes 0.5 long, at the leading foot and one behind it, both outside its colliders.
class Walker : public LedgePatroller {
  public:
    explicit Walker(const WalkerTraits& traits) : LedgePatroller(2, 0.5f, true), traits_(&traits) {}
    Walker(const Walker&) = default;

    void onStart() override;
    void onFrame() override;
    void onContactBegin(const Collision& collision) override;
    void onContactStay(const Collision& collision) override;

    /// Two box colliders, both switched off by a stomp.
    bool cokCollider = false;

    // Read-only views for tests and tools.
    bool movesRight() const { return movingRight; }
    bool dead() const { return oldumu; }
    float normalSpeed() const { return ilkSpeed; }
    Vec3 recordedVelocity() const { return {velo.x, velo.y, 0}; }

  protected:
    const WalkerTraits& traits() const { return *traits_; }
    void faceRight();
    void faceLeft();

    /// The knock of a stone, a shell or a struck block: each member's hit routine.
    virtual void startHit();
    /// The death after a stomp.
    virtual void startDeath();
    /// A stone or shell touched the walker.
    virtual void struckByStoneOrShell();
    /// One passing check of the block under the walker.
    virtual void blockKnock(Vec2 force);
    /// Each frame, on every path of the patrol.
    virtual void everyFrame() {}

    bool movingRight = false;
    float ilkSpeed = 0;
    bool oldumu = false;

  private:
    void heroSide(const Collision& c);
    void wall(const Collision& c);

    const WalkerTraits* traits_;
};

/// The spider: keeps the scene's `devriye`, takes every box as a wall, resets only its
/// velocity when the hero touches its side.
class Dusman : public Cloneable<Dusman, Walker> {
  public:
    Dusman();
};

/// The hedgehog: cannot be stomped; a stone, shell or block knock turns it upside down.
class Kirpi : public Cloneable<Kirpi, Walker> {
  public:
    Kirpi();

  protected:
    void struckByStoneOrShell() override;
    void blockKnock(Vec2 force) override;

  private:
    void turnUpsideDown();
};

/// The elf swordsman: turns to face the hero and swings ("isAttack").
class ElfKilic : public Cloneable<ElfKilic, Walker> {
  public:
    ElfKilic();
};

/// The zombie girl.
class ZombieKiz : public Cloneable<ZombieKiz, Walker> {
  public:
    ZombieKiz();
};

/// The zombie man: a stomp or a knock lays him down for 2 s; 0.8 s after "isCanlan" he
/// walks again towards the hero, 1 unit/s faster each time until 5. Only a pit removes him.
class ZombieAdam : public Cloneable<ZombieAdam, Walker> {
  public:
    ZombieAdam();

  protected:
    void startHit() override;
    void startDeath() override;
    void struckByStoneOrShell() override;
    void blockKnock(Vec2 force) override;
    void everyFrame() override;

  private:
    Routine ZombieDead();
    Routine ZombieVuruldu();
    void ZombieCanlan();
    Routine YonDegistir();
};

}  // namespace hop
