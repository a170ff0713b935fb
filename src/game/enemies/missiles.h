#pragma once
// What the ranged enemies throw and the seagull drops: the arrow `Ok`, the magic ball
// `MagicBall`, the banana `Muz`, the snowball and the dropping `Bok`. A missile never harms
// anything itself: the hero's own contact rules read the tag its template carries. Each one
// only spins, expires after its lifetime and removes itself on touching anything.
//
// Throwers keep the missiles they made in a `MissileQuiver`, a capped shot pool.
#include "game/shot_pool.h"
#include "platform/engine/math.h"
#include "platform/engine/reset_on_copy.h"

namespace hop {

class OyunYoneticisi;
class Rigidbody2D;

/// How one kind of missile flies and ends.
struct MissileTraits {
    /// Spin about its own z axis in degrees per second while its horizontal speed is below
    /// `fastSpeed` in size, and at or above it.
    float slowSpin = 0;
    float fastSpin = 0;
    float fastSpeed = 0;
    /// Seconds from the throw to its end; 0 for a missile that ends only on a contact.
    float lifetime = 0;
    /// Aimed at the hero when thrown, flying at the missile's `speed` (the magic ball and
    /// the snowball); else it flies as its thrower launched it.
    bool aimsAtHero = false;
    /// Flight speed of an aimed missile.
    float aimedSpeed = 0;
};

/// The shared missile. Members set their traits; the arrow, ball, banana and dropping keep
/// the names the levels know them by.
class Missile : public PooledShot {
  public:
    explicit Missile(const MissileTraits& traits) : traits_(&traits) {}
    Missile(const Missile&) = default;

    void onFrame() override;
    void onContactBegin(const Collision& collision) override;

    /// Plays the missile's own sound (its first audio source) when the sounds are on.
    void launch() override;

    const MissileTraits& traits() const { return *traits_; }

  protected:
    Rigidbody2D* body() const;

  private:
    const MissileTraits* traits_;
    ResetOnCopy<OyunYoneticisi*> oy_;
};

/// The arrow: no lifetime; it tilts slowly while fast and faster once it slows down.
class Ok : public Cloneable<Ok, Missile> {
  public:
    Ok();
    Ok(const Ok&) = default;
};

/// The magic ball: aimed at the hero's position when thrown, then straight on at `speed`.
/// Thrown from the hero's own position it has no direction to go: it stays where it is and
/// still expires on time.
class MagicBall : public Cloneable<MagicBall, Missile> {
  public:
    MagicBall();
    MagicBall(const MagicBall&) = default;
    void launch() override;

    /// First the hero's position, then the launch velocity.
    Vec2 target;
    /// Flight speed; set on every throw.
    float speed = 0;

  protected:
    explicit MagicBall(const MissileTraits& traits) : Cloneable(traits) {}
    /// The speed each throw flies at: the kind's own unless a member takes it from its
    /// template.
    virtual float flightSpeed() const { return traits().aimedSpeed; }
};

/// The snowman's snowball: aimed like the magic ball, a little faster and shorter lived.
class Snowball : public Cloneable<Snowball, MagicBall> {
  public:
    Snowball();
    Snowball(const Snowball&) = default;
};

/// The banana: spins and flies as the monkey threw it; gone after 3 s.
class Muz : public Cloneable<Muz, Missile> {
  public:
    Muz();
    Muz(const Muz&) = default;
};

/// The seagull's dropping: falls as dropped and ends on any contact.
class Bok : public Cloneable<Bok, Missile> {
  public:
    Bok();
    Bok(const Bok&) = default;
};

/// The missiles one thrower made: once `kMaxKept` are in the air the oldest throw is taken
/// back, so an arrow shot over a pit cannot pile up copies.
class MissileQuiver : public ShotPool {
  public:
    static constexpr size_t kMaxKept = 8;
    MissileQuiver() : ShotPool(kMaxKept) {}

    /// A missile placed at `at`, unrotated and visible, not yet launched (adding the
    /// thrower's missile behaviour `M` to a template that has none); nullptr without one.
    template <class M>
    Missile* take(Engine& engine, const GameObject* templ, Vec3 at) {
        return ShotPool::take<Missile, M>(engine, templ, at);
    }
    /// The latest missile thrown, while it exists.
    Missile* latest() const;
};

}  // namespace hop
