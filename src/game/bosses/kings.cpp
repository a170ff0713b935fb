/*
 * Runs a king's fight as named routines around a few shared flags. `onFrame` turns, paces and,
 * while `Firlatabilir` is set, starts an attack routine that clears the flag, waits out the
 * wind-up, throws or swings, and hands the flag on to a cool-down. Contacts lower the health at
 * once, and a short delayed check then picks the flinch or the death. `hurt` and `oldumu` are read
 * again after the waits, because a king can be hit or die while an attack is suspended.
 */
#include "game/bosses/kings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "game/animation_parameters.h"
#include "game/control/sound_effects.h"
#include "game/layer_pair_holds.h"
#include "game/physics_layers.h"
#include "game/tags.h"
#include "platform/engine/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/animator.h"
#include "platform/render/sprite_renderer.h"

namespace hop {

namespace {

constexpr std::string_view kHurtTrigger = "isHurt";
/// The skeleton king's far wind-up.
constexpr std::string_view kThrowTrigger = "isFirlat";

/// The king's sounds in prefab order: the hit first (the enemy's own voice), then the
/// wind-up, the flinch and the death. Each throw's sound is its missile's own.
enum KingSound : size_t { kHitSound = 0, kWindUpSound, kFlinchSound, kDeathSound };

/// While a king flinches the hero passes through every enemy, and what lies on layer 4
/// passes through the enemies.
constexpr std::array<layers::Pair, 3> kFlinchPairs{{
    {layers::Hero, layers::Enemies},
    {layers::Hero, layers::IgnoreRaycast},
    {layers::Enemies, layers::Layer4},
}};

// With `closeRange` 6 a hero 4 units away gets the close swing and one 10 units away gets a throw.
const KingTraits kSkeleton{
    .frozenWhileHurt = true,
    .closeRange = 6,
    .coolDown = 3,
    .hurtLook = false,
};
const KingTraits kTroll{
    .facingDeadZone = 1,
    .coolDown = 2,
    .mirroredOffset = true,
    .feelsStones = true,
};
const KingTraits kYeti{.coolDown = 2.5f};
const KingTraits kWizard{.coolDown = 2.5f, .volleys = true};

}  // namespace

// Each king keeps a pointer to its row, not a copy, so the rows must live as long as the program.
SkeletonKing::SkeletonKing() : KingMember(kSkeleton) {}
TrollKing::TrollKing() : KingMember(kTroll) {}
YetiKing::YetiKing() : KingMember(kYeti) {}
BuyucuKing::BuyucuKing() : KingMember(kWizard) {}

void BossKing::onStart() {
    activationRange = kKingRange;
    Enemy::onStart();
    velo = velocity();
    // Health is one static value per king class and outlives the object, so a newly started king
    // has to refill it.
    health() = 1;
    if (traits_->hurtLook) {
        rend = gameObject().getComponent<SpriteRenderer>();
        if (rend) c = rend->color();
    }
    Firlatabilir = true;
    ilkspeed = speed;
    atagaBasladi = false;
    seri = 0;
}

void BossKing::SavasaBasla(float beklemeSuresi) {
    if (basla) return;
    startRoutine("SavasBaslasin", SavasBaslasin(beklemeSuresi));
}

Routine BossKing::SavasBaslasin(float seconds) {
    co_await WaitSeconds(seconds);
    basla = true;
}

// `dx` is the king's x minus the hero's, so above 0 the hero is to the left. With a dead zone of
// 1.5, a `dx` of 1 changes nothing, which keeps the king from flipping back and forth under a hero
// overhead.
void BossKing::turnToHero(float dx) {
    if (oldumu || (traits_->closeRange > 0 && atagaBasladi)) return;
    if (dx > traits_->facingDeadZone)
        face(false);
    else if (dx < -traits_->facingDeadZone)
        face(true);
}

void BossKing::onFrame() {
    if (!basla || !heroInRange()) return;
    if (traits_->frozenWhileHurt && hurt) return;
    turnToHero(transform().position().x - heroX());
    paceMarkers();
    // Taken again after pacing, so the attack is chosen from the king's current position.
    const float dx = transform().position().x - heroX();
    if (std::fabs(dx) < kKingRange && Firlatabilir && !oldumu) startAttack(dx);
}

void BossKing::startAttack(float dx) {
    // Exactly 6 units counts as far. Kings with `closeRange` 0 take the other branch at any
    // distance.
    if (traits_->closeRange > 0 && std::fabs(dx) >= traits_->closeRange)
        startRoutine("Gonderme", Gonderme());
    else
        startRoutine("FirlatmayaBasla", FirlatmayaBasla());
}

Routine BossKing::FirlatmayaBasla() {
    // Cleared before the first wait; otherwise the next frame would start a second attack.
    Firlatabilir = false;
    const bool close = traits_->closeRange > 0;
    if (close) {
        // The close attack: the king stands and swings.
        speed = 0;
        atagaBasladi = true;
    }
    // The wizard king's rest after a volley is no attack: it neither winds up nor sounds.
    if (!traits_->volleys || seri <= kVolley - 1) {
        if (animator()) animator()->setTrigger(anim::Attack);
        playSound(kWindUpSound);
    }
    // The skeleton king's swing holds it for 6 s, the other kings' wind-up for 0.3 s.
    co_await WaitSeconds(close ? traits_->closeWindUp : traits_->windUp);
    if (close) {
        atagaBasladi = false;
        // A king that died during the wait keeps speed 0, or its body would walk on.
        if (!oldumu) speed = ilkspeed;
    }
    // A flinch still running here cancels the throw but not the cool-down, and a cancelled throw
    // does not count towards the volley.
    if (hurt) {
        startRoutine("FirlatSuresi", coolDown(Firlatabilir, traits_->coolDown));
    } else if (close) {
        // The swing was the attack: nothing is thrown.
        startRoutine("FirlatSuresi", coolDown(Firlatabilir, traits_->coolDown));
    } else if (traits_->volleys) {
        // `seri` 0 to 3 throws and counts up; at 4 the king rests instead.
        if (seri > kVolley - 1) {
            startRoutine("Bekle", Bekle());
        } else {
            throwProjectile(false);
            ++seri;
            startRoutine("SeriFirlat", coolDown(Firlatabilir, kVolleyCoolDown));
        }
    } else {
        throwProjectile(traits_->mirroredOffset);
        startRoutine("FirlatSuresi", coolDown(Firlatabilir, traits_->coolDown));
    }
}

// The skeleton king's far attack: it stands still with its facing locked for the wind-up, then
// throws unless it is flinching.
Routine BossKing::Gonderme() {
    Firlatabilir = false;
    speed = 0;
    atagaBasladi = true;
    if (animator()) animator()->setTrigger(kThrowTrigger);
    playSound(kWindUpSound);
    co_await WaitSeconds(traits_->windUp);
    atagaBasladi = false;
    if (!oldumu) speed = ilkspeed;
    if (!hurt) throwProjectile(false);
    startRoutine("FirlatSuresi", coolDown(Firlatabilir, traits_->coolDown));
}

void BossKing::throwProjectile(bool mirrored) {
    const Vec3 own = transform().position();
    float k = 1;
    if (mirrored) {
        const float sx = transform().localScale().x;
        // With an x scale of 0.5 and `offset.x` -2, a king at x 10 throws from 9 when the hero is
        // to the left and from 11 when he is to the right.
        k = own.x - heroX() > 0 ? sx : -sx;
    }
    if (Missile* m = takeMissile({own.x + offset.x * k, own.y + offset.y * k, 0})) m->launch();
}

// The tests are independent, so one contact can pass several. A stomp costs health even before the
// fight is on; stones and shells count only after.
void BossKing::onContactBegin(const Collision& c) {
    const bool stone = c.gameObject && c.gameObject->compareTag(tags::Stone);
    if (stone) restoreVelocity();
    if (heroFromSide(c)) restoreVelocity();
    if (stompedBy(c)) hit(kStompDamage);
    if (traits_->feelsStones && hitByStoneOrShell(c) && basla) hit(kStoneDamage);
}

void BossKing::hit(float damage) {
    // Past the lethal hit nothing counts: a second blow inside its 0.1 s would take the
    // health below 0 and run the death twice.
    if (lethal_ || oldumu) return;
    float& h = health();
    // The bar shows the loss at once, ahead of the flinch. Stopping at 0 keeps its scale from
    // going negative. From full health, the fifth stomp or the troll king's twentieth stone
    // reaches the dead margin.
    h = std::max(0.f, h - damage);
    if (h <= kDeadMargin) lethal_ = true;
    startRoutine("DurumKontrol", DurumKontrol());
}

Routine BossKing::DurumKontrol() {
    co_await WaitSeconds(kCheckDelay);
    if (oldumu) co_return;
    float& h = health();
    // The blow is heard before what it does: the flinch or the death.
    sound();
    if (h <= kDeadMargin) {
        // Drops the rounding remainder, so the bar ends up empty.
        h = 0;
        oldumu = true;
        switchOffBoxColliders(1);
        speed = 0;
        becomeStill();
        startRoutine("ElfDead", ElfDead());
    } else {
        if (animator()) animator()->setTrigger(kHurtTrigger);
        startRoutine("GetInvulnerable", GetInvulnerable());
    }
}

void BossKing::playSound(size_t index) {
    sound(soundAt(gameObject(), index));
}

void BossKing::setAlpha(float alpha) {
    if (rend) rend->setColor({c.r, c.g, c.b, alpha});
}

// `hit` does not look at `hurt`; what keeps the hero off the king is the layer hold. Hold and
// release must stay paired around the wait, with the same pairs.
Routine BossKing::GetInvulnerable() {
    hurt = true;
    playSound(kFlinchSound);
    if (traits_->closeRange > 0) atagaBasladi = false;
    layers::hold(*engine(), kFlinchPairs);
    if (traits_->hurtLook) setAlpha(0.5f);
    co_await WaitSeconds(kHurtSeconds);
    layers::release(*engine(), kFlinchPairs);
    if (traits_->hurtLook) setAlpha(1);
    // The flinch may have cut into a wind-up that had set the speed to 0.
    if (traits_->closeRange > 0 && !oldumu) speed = ilkspeed;
    hurt = false;
}

Routine BossKing::ElfDead() {
    oldumu = true;
    showDeath();
    playSound(kDeathSound);
    co_await WaitSeconds(kRemoveSeconds);
    // Destroying the object is what makes the arena board show the finish sign.
    engine()->destroy(gameObject());
}

}  // namespace hop
