/*
 * Spins each missile in flight and ends it on contact or after its lifetime, following the traits
 * row its constructor picks. A thrower takes a missile from its quiver, may set a velocity, then
 * calls `launch`, which plays the sound and sets the timer. The aimed kinds work out their own
 * velocity first, replacing what the body had.
 */
#include "game/enemies/missiles.h"

#include <cmath>

#include "game/control/level_manager.h"
#include "game/control/sound_effects.h"
#include "game/object_names.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/physics/rigidbody.h"

namespace hop {

namespace {

constexpr MissileTraits kArrow{.slowSpin = 50, .fastSpin = 10, .fastSpeed = 6};
// `fastSpeed` stays 0, so every speed counts as fast; equal spins make that choice irrelevant.
constexpr MissileTraits kMagicBall{
    .slowSpin = 200, .fastSpin = 200, .lifetime = 4, .aimsAtHero = true, .aimedSpeed = 5};
constexpr MissileTraits kSnowball{
    .slowSpin = 200, .fastSpin = 200, .lifetime = 3, .aimsAtHero = true, .aimedSpeed = 6};
constexpr MissileTraits kBanana{.slowSpin = 200, .fastSpin = 200, .lifetime = 3};
constexpr MissileTraits kDropping{};

}  // namespace

// The base keeps a pointer to its traits, not a copy, so a row must outlive the missiles using it;
// these constants last for the whole program.
Ok::Ok() : Cloneable(kArrow) {}
MagicBall::MagicBall() : Cloneable(kMagicBall) {}
Snowball::Snowball() : Cloneable(kSnowball) {}
Muz::Muz() : Cloneable(kBanana) {}
Bok::Bok() : Cloneable(kDropping) {}

// --- Missile -------------------------------------------------------------------------------

Rigidbody2D* Missile::body() const {
    return gameObject().getComponent<Rigidbody2D>();
}

void Missile::launch() {
    PooledShot::launch();
    // Looked up while the pointer is empty, then kept for later launches of the same missile.
    if (!*oy_) *oy_ = OyunYoneticisi::find(*engine(), gameObject().name());
    playIfSoundOn(*oy_, gameObject().getComponent<AudioSource>());
    if (traits_->lifetime > 0) endIn(traits_->lifetime);
}

void Missile::onFrame() {
    const Rigidbody2D* b = body();
    const float vx = b ? b->velocity().x : 0;
    // Both directions count: for the arrow, -7 is fast and 5 is not.
    const bool fast = vx >= traits_->fastSpeed || vx <= -traits_->fastSpeed;
    const float spin = fast ? traits_->fastSpin : traits_->slowSpin;
    if (spin != 0) transform().rotateZ(spin * engine()->time().deltaTime());
}

void Missile::onContactBegin(const Collision& /*collision*/) {
    end();
}

// --- MagicBall -----------------------------------------------------------------------------

void MagicBall::launch() {
    Rigidbody2D* b = body();
    if (b) b->setVelocity({0, 0});
    speed = flightSpeed();
    const GameObject* hero = engine()->find(names::Hero);
    const Vec3 own = transform().position();
    const Vec3 aim = hero ? hero->transform().position() : own;
    target = {aim.x, aim.y};
    // Dividing by the length gives a direction, which `speed` then scales: dx 3, dy 4, dz 0 at
    // speed 5 has length 5 and velocity (3, 4). A difference in z also counts in the length.
    const float dx = aim.x - own.x, dy = aim.y - own.y, dz = aim.z - own.z;
    const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
    // Thrown from the hero's very position there is no direction: a zero velocity rather
    // than the not-a-number a division by zero would give the body.
    target = length > 0 ? Vec2{dx / length * speed, dy / length * speed} : Vec2{0, 0};
    if (b) b->setVelocity(target);
    // Runs even when no direction was found, so a motionless ball still gets its timer.
    Missile::launch();
}

// --- MissileQuiver -------------------------------------------------------------------------

Missile* MissileQuiver::latest() const {
    GameObject* object = ShotPool::latest();
    return object ? object->getComponent<Missile>() : nullptr;
}

}  // namespace hop
