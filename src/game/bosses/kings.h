#pragma once
// The four boss kings: the skeleton king `SkeletonKing`, the troll king `TrollKing`, the
// yeti king `YetiKing` and the wizard king `BuyucuKing`. A king waits until its arena board
// starts the fight, then, while the hero is within 15 units, paces between its two markers
// facing the hero and attacks in its own rhythm. Only a stomp hurts it (the troll king also
// feels stones and shells); each hit flinches it and, for a second, lets the hero pass
// through every enemy. Five stomps kill any king; its object goes 2 s later, which is what
// its board waits for.
//
// The family is one `BossKing`; what sets the members apart is a row of `KingTraits`, and
// `KingMember` gives each member its class-wide `healthAmount` and the missile its throws
// carry.
#include <cstddef>
#include <string_view>

#include "game/bosses/troll_axe.h"
#include "game/enemies/missiles.h"
#include "game/enemies/pacing_thrower.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"

namespace hop {

class SpriteRenderer;

/// The table of differences between the kings.
struct KingTraits {
    /// Within this far of the hero horizontally the king keeps its facing.
    float facingDeadZone = 1.5f;
    /// While hurt the whole frame is skipped: no pacing, turning or attack (the skeleton).
    bool frozenWhileHurt = false;
    /// Nearer than this the skeleton king swings its close attack instead of throwing;
    /// 0 for kings that only throw.
    float closeRange = 0;
    /// The wind-up before a throw, and before the close attack.
    float windUp = 0.3f;
    float closeWindUp = 6;
    /// The wait after an attack.
    float coolDown = 2;
    /// The throw's offset is mirrored to the hero's side and scaled by the king's x scale
    /// (the troll); else it is added as it stands.
    bool mirroredOffset = false;
    /// Throws in volleys of `kVolley`, then rests (the wizard).
    bool volleys = false;
    /// Stones and moving shells cost it health once the fight is on (the troll).
    bool feelsStones = false;
    /// Turns half transparent while hurt (all but the skeleton).
    bool hurtLook = true;
};

/// A king stops pacing (`speed` 0) once dead; `seri` counts the wizard king's volley.
class BossKing : public PacingThrower {
  public:
    /// Health a stomp takes, and a stone or shell on the troll king.
    static constexpr float kStompDamage = 0.2f;
    static constexpr float kStoneDamage = 0.05f;
    /// At or below this much health the king is dead: five stomps of 0.2 leave a trace
    /// above 0 from the floating-point subtraction.
    static constexpr float kDeadMargin = 0.04f;
    /// From a hit to the check of what it did.
    static constexpr float kCheckDelay = 0.1f;
    static constexpr float kHurtSeconds = 1;
    static constexpr float kRemoveSeconds = 2;
    static constexpr float kVolleyCoolDown = 0.3f;
    /// Throws in one of the wizard king's volleys.
    static constexpr int kVolley = 4;

    explicit BossKing(const KingTraits& traits) : traits_(&traits) {}
    BossKing(const BossKing&) = default;

    void onStart() override;
    void onFrame() override;
    void onContactBegin(const Collision& collision) override;

    /// Starts the fight `beklemeSuresi` seconds from now; once it is on, a second call
    /// changes nothing.
    void SavasaBasla(float beklemeSuresi);

    /// The skeleton king's normal speed, copied from `speed` on start.
    float ilkspeed = 1;
    /// The skeleton king's wind-up is running: it does not turn meanwhile.
    bool atagaBasladi = false;
    /// The fight is on.
    bool basla = false;

    /// The king class's health, 1 full to 0 dead.
    virtual float& health() const = 0;
    bool dead() const { return oldumu; }
    bool isHurt() const { return hurt; }
    const KingTraits& traits() const { return *traits_; }

  private:
    void turnToHero(float dx);
    void startAttack(float dx);
    void hit(float damage);
    void throwProjectile(bool mirrored);
    void setAlpha(float alpha);
    void playSound(size_t index);

    Routine SavasBaslasin(float seconds);
    Routine FirlatmayaBasla();
    Routine Gonderme();
    Routine DurumKontrol();
    Routine GetInvulnerable();
    Routine ElfDead();

    const KingTraits* traits_;
    bool oldumu = false;
    /// A hit brought health to the dead margin: later hits count for nothing, and only
    /// one state check acts on it.
    bool lethal_ = false;
    SpriteRenderer* rend = nullptr;
    Color c;
    bool hurt = false;
};

/// A member of the family: its class-wide health and the missile its throws carry (a
/// template without a missile behaviour gets `M` added to its copies).
template <class Self, class M>
class KingMember : public ThrowerMember<Self, BossKing, M> {
  public:
    using ThrowerMember<Self, BossKing, M>::ThrowerMember;

    /// One value for every king of this class; its health bar reads it.
    static inline float healthAmount = 1;
    float& health() const override { return healthAmount; }
};

class SkeletonKing : public KingMember<SkeletonKing, MagicBall> {
  public:
    SkeletonKing();
};

class TrollKing : public KingMember<TrollKing, TrollBalta> {
  public:
    TrollKing();
};

class YetiKing : public KingMember<YetiKing, MagicBall> {
  public:
    YetiKing();
};

class BuyucuKing : public KingMember<BuyucuKing, MagicBall> {
  public:
    BuyucuKing();
};

}  // namespace hop
