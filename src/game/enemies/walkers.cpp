/*
 * Runs every walker through one shared set of frame and contact rules, with the differences read
 * from a constant traits row. onFrame turns the walker at ledges and restores its speed on the
 * ground; onContactBegin turns it at walls or the hero and passes stomps and hits to virtual
 * hooks. Those hooks start named routines, which get oldumu, the flag that stops onFrame from
 * restoring the speed. The hedgehog and the zombie man override hooks, and the zombie man's
 * routines end in getting up.
 */
#include "game/enemies/walkers.h"

#include <cmath>
#include <optional>
#include <string>

#include "game/animation_parameters.h"
#include "platform/engine/engine.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/animator.h"

namespace hop {

namespace {

// A half turn about the y axis mirrors the walker and leaves its scale alone; the hedgehog's flip
// uses the scale.
constexpr Vec3 kFacingRight{0, -180, 0};
constexpr Vec3 kFacingLeft{0, 0, 0};

// The table of differences. Columns: patrol forced on, reads cokCollider, the hero-side rule,
// "isAttack", wall rule first and for every box, stompable, death look on a hit, seconds to the
// end of the death and of the hit routine, and the two routines' names.
using R = HeroSideRule;
// clang-format off
//                                  patrol cok    hero rule          attack wall1st stomp  hitLook death hit    death routine  hit routine
constexpr WalkerTraits kSpider     {false, true,  R::VelocityOnly,   false, true,   true,  true,   2,    0.5f,  "orumcekDead", "orumcekVuruldu"};
// Not stompable, so onContactBegin never calls startDeath for it, and the 0 seconds and the empty
// death name go unused.
constexpr WalkerTraits kHedgehog   {false, false, R::VelocityAlways, false, true,   false, false,  0,    0.5f,  "",            "kirpiVuruldu"};
constexpr WalkerTraits kElfSword   {true,  true,  R::FaceHero,       true,  false,  true,  true,   1,    0.3f,  "elfDead",     "elfVuruldu"};
constexpr WalkerTraits kZombieGirl {true,  false, R::FaceHero,       false, false,  true,  true,   1,    0.3f,  "ZombieDead",  "ZombieVuruldu"};
// The zombie man's seconds are how long he lies before getting up again.
constexpr WalkerTraits kZombieMan  {true,  false, R::FaceHero,       false, false,  true,  true,   2,    2,     "ZombieDead",  "ZombieVuruldu"};
// clang-format on

}  // namespace

void Walker::onStart() {
    if (traits().forcePatrol) devriye = true;
    LedgePatroller::onStart();
    // Kept apart from speed, which a stomp sets to 0, so that the walking speed can be put back
    // later.
    ilkSpeed = speed;
}

void Walker::faceRight() {
    transform().setEulerAngles(kFacingRight);
    movingRight = true;
}

void Walker::faceLeft() {
    transform().setEulerAngles(kFacingLeft);
    movingRight = false;
}

void Walker::onFrame() {
    // Runs before patrolStep, so it also happens on frames where the patrol gives no footing; an
    // empty result matches neither branch below.
    everyFrame();
    const std::optional<Footing> footing = patrolStep();
    if (footing == Footing::Ground) {
        if (!oldumu) speed = ilkSpeed;
    } else if (footing == Footing::Ledge) {
        if (movingRight)
            faceLeft();
        else
            faceRight();
    }
}

void Walker::heroSide(const Collision& c) {
    const float nx = c.normal().x;
    switch (traits().heroRule) {
        case HeroSideRule::VelocityAlways:
            if (touchesHero(c)) restoreVelocity();
            return;
        case HeroSideRule::VelocityOnly:
            if (heroFromSide(c)) restoreVelocity();
            return;
        // The normal points from the hero to the walker: near 1 the hero is on the left and only
        // the first test passes, near -1 only the second. The wall rule turns the opposite way,
        // away from what was touched.
        case HeroSideRule::FaceHero:
            if (!heroFromSide(c)) return;
            restoreVelocity();
            if (traits().attacks && animator()) animator()->setTrigger(anim::Attack);
            // Both tests run: a hero at a corner leaves the walker facing right.
            if (nx > -kSideNormalX) faceLeft();
            if (nx < kSideNormalX) faceRight();
            return;
    }
}

void Walker::wall(const Collision& c) {
    if (!touchesBox(c)) return;
    if (!traits().wallIncludesHero && touchesHero(c)) return;
    const float nx = c.normal().x;
    if (nx < -kSideNormalX) faceLeft();
    if (nx > kSideNormalX) faceRight();
}

void Walker::onContactBegin(const Collision& c) {
    if (touchesPit(c)) removeNow();
    // For the spider and the hedgehog a hero with a box collider counts in both rules: they turn
    // away as from a wall, then get their velocity back. For the others wall() skips the hero, so
    // only heroSide() turns them.
    if (traits().wallIncludesHero) {
        wall(c);
        heroSide(c);
    } else {
        heroSide(c);
        wall(c);
    }
    if (traits().stompable && stompedBy(c)) {
        // Two boxes go off only if the traits row reads cokCollider and the field is set; on a
        // zombie the field changes nothing.
        switchOffBoxColliders(traits().readsCokCollider && cokCollider ? 2 : 1);
        speed = 0;
        becomeStill();
        startDeath();
        sound();
    }
    if (hitByStoneOrShell(c)) struckByStoneOrShell();
}

void Walker::onContactStay(const Collision& c) {
    // The callback runs once per passing check, so one contact step can knock the walker more than
    // once.
    forEachBlockKnock(c, [this](Vec2 force) { blockKnock(force); });
}

void Walker::struckByStoneOrShell() {
    switchOffBoxColliders(1);
    knockUp(kKnockForce);
    startHit();
    sound();
}

// Unlike a stone or shell hit, a block knock switches off no collider and plays no sound here.
void Walker::blockKnock(Vec2 force) {
    knockUp(force);
    startHit();
}

void Walker::startDeath() {
    startRoutine(std::string(traits().deathRoutine), dieAfter(oldumu, traits().deathSeconds));
}

void Walker::startHit() {
    startRoutine(std::string(traits().hitRoutine),
                 knockOutAfter(oldumu, traits().hitSeconds, traits().hitShowsDeath));
}

// ---- the members

Dusman::Dusman() : Cloneable(kSpider) {}

ElfKilic::ElfKilic() : Cloneable(kElfSword) {}

ZombieKiz::ZombieKiz() : Cloneable(kZombieGirl) {}

Kirpi::Kirpi() : Cloneable(kHedgehog) {}

void Kirpi::turnUpsideDown() {
    Vec3 s = transform().localScale();
    s.y = -s.y;
    transform().setLocalScale(s);
}

void Kirpi::struckByStoneOrShell() {
    // Set before the routine starts, so onFrame cannot restore the speed in between.
    oldumu = true;
    switchOffBoxColliders(1);
    turnUpsideDown();
    knockUp(kKnockForce);
    startHit();
    sound();
}

void Kirpi::blockKnock(Vec2 /*force*/) {
    // Every knock flips it, so two in one step leave it upright.
    turnUpsideDown();
    knockUp(kKnockForce);
    startHit();
}

ZombieAdam::ZombieAdam() : Cloneable(kZombieMan) {}

namespace {
constexpr std::string_view kRunning = "isKos";
// Strictly above 3: from a speed of 2, the first getting up gives 3 and still walks, the second
// gives 4 and runs.
constexpr float kRunAbove = 3;
constexpr float kGettingUpSeconds = 0.8f;
constexpr float kFastest = 5;
}  // namespace

void ZombieAdam::everyFrame() {
    if (animator()) animator()->setBool(kRunning, speed > kRunAbove);
}

void ZombieAdam::startDeath() {
    startRoutine("ZombieDead", ZombieDead());
}

void ZombieAdam::startHit() {
    startRoutine("ZombieVuruldu", ZombieVuruldu());
}

// No knock upwards, because ZombieVuruldu makes the body kinematic and sets its velocity to zero.
void ZombieAdam::struckByStoneOrShell() {
    switchOffBoxColliders(1);
    startHit();
    sound();
}

void ZombieAdam::blockKnock(Vec2 /*force*/) {
    startHit();
}

// Leaves collider, speed and body alone, since onContactBegin has dealt with them before
// startDeath; ZombieVuruldu has to do that work itself.
Routine ZombieAdam::ZombieDead() {
    oldumu = true;
    showDeath();
    co_await WaitSeconds(traits().deathSeconds);
    ZombieCanlan();
}

Routine ZombieAdam::ZombieVuruldu() {
    switchOffBoxColliders(1);
    if (body()) body()->setKinematic(true);
    oldumu = true;
    speed = 0;
    setVelocity({0, 0});
    showDeath();
    co_await WaitSeconds(traits().hitSeconds);
    ZombieCanlan();
}

void ZombieAdam::ZombieCanlan() {
    if (animator()) animator()->setTrigger(anim::Revive);
    startRoutine("YonDegistir", YonDegistir());
}

Routine ZombieAdam::YonDegistir() {
    co_await WaitSeconds(kGettingUpSeconds);
    // The box and the moving body come back with no wait between them; a falling body without its
    // box could drop through the ground.
    switchOnFirstBoxCollider();
    if (body()) body()->setKinematic(false);
    if (heroX() < transform().position().x)
        faceLeft();
    else
        faceRight();
    // The limit is tested before adding: 2 goes to 3, 4, 5 and stays there, but 4.5 would end at
    // 5.5.
    if (ilkSpeed < kFastest) ilkSpeed += 1;
    oldumu = true;
    speed = ilkSpeed;
}

}  // namespace hop
