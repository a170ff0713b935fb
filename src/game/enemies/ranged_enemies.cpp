/*
 * Lets four kinds of enemy pace, face the hero and throw, with their differences read from a
 * traits row. Each frame in range turns, paces and, if the hero is close enough and `Firlatabilir`
 * allows it, calls `Firlat`. That places a missile, launches it and starts the cool-down, or
 * starts a rest once a burst is full. Contacts lead to the death routines, which share `oldumu`
 * with the throwing test.
 */
#include "game/enemies/ranged_enemies.h"

#include <cmath>
#include <string>

#include "game/animation_parameters.h"
#include "platform/engine/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/animator.h"

namespace hop {

namespace {

constexpr std::string_view kThrowTrigger = "isThrow";
constexpr std::string_view kCoolDown = "FirlatSuresi";
constexpr std::string_view kRest = "Bekle";

constexpr LaunchRange kArrowHigh{10, 20, 4, 5};
constexpr LaunchRange kArrowLow{25, 30, 4, 6};
constexpr LaunchRange kBananaHigh{4, 7, 4, 9};
constexpr LaunchRange kBananaLow{4, 8, 4, 10};

const RangedTraits kArcher{
    .turnsMissile = true,
    .launches = true,
    .high = kArrowHigh,
    .low = kArrowLow,
    .attackTrigger = anim::Attack,
    .reload = 1.2f,
    .deathRoutine = "ElfDead",
    .hitRoutine = "ElfVuruldu",
};

// `launches` stays false because the magic ball sets its own velocity in `launch`.
const RangedTraits kMage{
    .attackTrigger = anim::Attack,
    .reload = 1.5f,
    .deathRoutine = "ElfDead",
    .hitRoutine = "ElfVuruldu",
};

// The short reload makes a quick burst; `countsThrows` is what lets `seri` reach the limit and
// bring on the rest.
const RangedTraits kMonkey{
    .turnsWhileDying = false,
    .throwDistance = 10,
    .launches = true,
    .high = kBananaHigh,
    .low = kBananaLow,
    .attackTrigger = kThrowTrigger,
    .reload = 0.2f,
    .deathRoutine = "MaymunDead",
    .hitRoutine = "MaymunVuruldu",
    .hitSeconds = 0.5f,
    .countsThrows = true,
};

const RangedTraits kSnowman{
    .turnsWhileDying = false,
    .spawnByHeroSide = false,
    .attackTrigger = anim::Attack,
    .reload = 1.5f,
    .deathRoutine = "ElfDead",
    .hitRoutine = "ElfVuruldu",
};

}  // namespace

ElfOk::ElfOk() : RangedMember(kArcher) {}
ElfBuyu::ElfBuyu() : RangedMember(kMage) {}
Maymun::Maymun() : RangedMember(kMonkey) {}
SnowmanTopcu::SnowmanTopcu() : RangedMember(kSnowman) {}

void RangedEnemy::onStart() {
    Enemy::onStart();
    Firlatabilir = true;
    seri = 0;
    speed = kPatrolSpeed;
}

void RangedEnemy::turnToHero() {
    const float x = transform().position().x, hx = heroX();
    // Within 1 unit on either side the facing is kept, so it does not flip back and forth as the
    // hero passes. With the enemy at x 5, a hero at 3.5 turns it left, one at 6.5 turns it right,
    // and one at 5.5 changes nothing.
    if (x > hx + kTurnMargin)
        face(false);
    else if (x < hx - kTurnMargin)
        face(true);
}

void RangedEnemy::onFrame() {
    if (!heroInRange()) return;
    if (traits_->turnsWhileDying || !oldumu) turnToHero();
    paceMarkers();
    if (std::fabs(transform().position().x - heroX()) < traits_->throwDistance && Firlatabilir &&
        !oldumu)
        Firlat();
}

float RangedEnemy::draw(float low, float high) {
    // xorshift32, one stream per enemy: the same level and input give the same throws.
    uint32_t& s = *random_;
    // Xorshift turns zero into zero for ever, so an unset state needs a nonzero start.
    if (s == 0) s = 0x9e3779b9u;
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    // The top 24 bits fit a float exactly and give a value from 0 up to but not including 1. If `s
    // >> 8` is 8388608, `unit` is 0.5 and the range 10 to 20 yields 15.
    const float unit = static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
    return low + (high - low) * unit;
}

void RangedEnemy::Firlat() {
    // After four counted throws the fifth call throws nothing and starts the rest, which resets
    // `seri`. Kinds that do not count stay at 0 and never get here.
    if (seri >= kBurstThrows) {
        startRoutine(std::string(kRest), Bekle());
        return;
    }
    const Vec3 own = transform().position();
    const float sx = transform().localScale().x;
    // With x scale 1 and offset x -0.4, an enemy at 5 places the missile at 4.6 for a hero at 2,
    // and at 5.4 for a hero at 8. A hero at the same x counts as on the right.
    const float k = !traits_->spawnByHeroSide || own.x > heroX() ? sx : -sx;
    // The offset's height grows with the enemy's size but does not mirror with it: mirrored,
    // the spawn point would drop below the feet, into the ground the enemy stands on.
    Missile* missile = takeMissile({own.x + offset.x * k, own.y + offset.y * std::fabs(k), 0});
    if (missile) {
        if (traits_->turnsMissile && own.x <= heroX())
            missile->transform().setEulerAngles({0, 180, 0});
        if (traits_->launches) {
            const LaunchRange& r = own.y > 0 ? traits_->high : traits_->low;
            float vx = draw(r.minX, r.maxX);
            const float vy = draw(r.minY, r.maxY);
            if (SagaBakiyo) vx = -vx;
            if (auto* b = missile->gameObject().getComponent<Rigidbody2D>())
                b->setVelocity({vx * sx, vy});
        }
        // Launched after rotation and velocity are set; an aimed missile overwrites the velocity
        // here.
        missile->launch();
    }
    // The animation, cool-down and count go ahead even when no missile was made, so an enemy
    // without a projectile does not try again every frame.
    if (animator()) animator()->setTrigger(traits_->attackTrigger);
    startRoutine(std::string(kCoolDown), coolDown(Firlatabilir, traits_->reload));
    if (traits_->countsThrows) ++seri;
}

void RangedEnemy::onContactBegin(const Collision& c) {
    if (touchesPit(c)) removeNow();
    if (heroFromSide(c)) restoreVelocity();
    if (stompedBy(c)) {
        switchOffBoxColliders(1);
        speed = 0;
        becomeStill();
        startRoutine(std::string(traits_->deathRoutine), dieAfter(oldumu, kDeathSeconds));
        sound();
    }
    if (hitByStoneOrShell(c)) {
        switchOffBoxColliders(1);
        knockUp(kKnockForce);
        // The name is copied into a string because the traits hold only a view of it.
        startRoutine(std::string(traits_->hitRoutine),
                     knockOutAfter(oldumu, traits_->hitSeconds, true));
        sound();
    }
}

void RangedEnemy::onContactStay(const Collision& c) {
    forEachBlockKnock(c, [&](Vec2 force) {
        knockUp(force);
        startRoutine(std::string(traits_->hitRoutine),
                     knockOutAfter(oldumu, traits_->hitSeconds, true));
    });
}

}  // namespace hop
