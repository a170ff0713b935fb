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
constexpr MissileTraits kMagicBall{
    .slowSpin = 200, .fastSpin = 200, .lifetime = 4, .aimsAtHero = true, .aimedSpeed = 5};
constexpr MissileTraits kSnowball{
    .slowSpin = 200, .fastSpin = 200, .lifetime = 3, .aimsAtHero = true, .aimedSpeed = 6};
constexpr MissileTraits kBanana{.slowSpin = 200, .fastSpin = 200, .lifetime = 3};
constexpr MissileTraits kDropping{};

}  // namespace

Ok::Ok() : Cloneable(kArrow) {}
MagicBall::MagicBall() : Cloneable(kMagicBall) {}
Snowball::Snowball() : Cloneable(kSnowball) {}
Muz::Muz() : Cloneable(kBanana) {}
Bok::Bok() : Cloneable(kDropping) {}

// --- Missile -------------------------------------------------------------------------------

Rigidbody2D* Missile::body() const {
    return gameObject().getComponent<Rigidbody2D>();
}

void Missile::onStart() {
    // A quiver launches what it throws itself; a missile placed any other way (a map, a
    // test) starts its flight here.
    if (!run_->inFlight) launch();
}

void Missile::launch() {
    Run& run = *run_;
    run.inFlight = true;
    run.endThisFrame = false;
    stopRoutine("expire");
    if (!run.oy) run.oy = OyunYoneticisi::find(*engine(), gameObject().name());
    playIfSoundOn(run.oy, gameObject().getComponent<AudioSource>());
    if (traits_->lifetime > 0) startRoutine("expire", expire(traits_->lifetime));
}

void Missile::onFrame() {
    const Rigidbody2D* b = body();
    const float vx = b ? b->velocity().x : 0;
    const bool fast = vx >= traits_->fastSpeed || vx <= -traits_->fastSpeed;
    const float spin = fast ? traits_->fastSpin : traits_->slowSpin;
    if (spin != 0) transform().rotateZ(spin * engine()->time().deltaTime());
}

void Missile::onContactBegin(const Collision& /*collision*/) {
    end();
}

void Missile::end() {
    Run& run = *run_;
    if (!run.inFlight) return;
    run.inFlight = false;
    if (run.kept)
        run.endThisFrame = true;
    else
        engine()->destroy(gameObject());
}

Routine Missile::expire(float seconds) {
    co_await WaitSeconds(seconds);
    end();
}

void Missile::onBeforeCulling() {
    Run& run = *run_;
    if (!run.endThisFrame) return;
    run.endThisFrame = false;
    gameObject().setActive(false);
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
    const float dx = aim.x - own.x, dy = aim.y - own.y, dz = aim.z - own.z;
    const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
    // Thrown from the hero's very position there is no direction: a zero velocity rather
    // than the not-a-number a division by zero would give the body.
    target = length > 0 ? Vec2{dx / length * speed, dy / length * speed} : Vec2{0, 0};
    if (b) b->setVelocity(target);
    Missile::launch();
}

// --- MissileQuiver -------------------------------------------------------------------------

Missile* MissileQuiver::reuse(Vec3 at) {
    Slot* oldest = nullptr;
    for (Slot& slot : *kept_) {
        GameObject* object = slot.object.get();
        if (!object || object->markedForDestroy()) continue;
        const bool free = !object->activeSelf() ||
                          (!slot.missile->inFlight() && !slot.missile->run_->endThisFrame);
        if (free) {
            oldest = &slot;
            break;
        }
        if (kept_->size() >= kMaxKept && (!oldest || slot.thrownAt < oldest->thrownAt))
            oldest = &slot;
    }
    if (!oldest) return nullptr;
    GameObject& object = *oldest->object.get();
    oldest->missile->run_->endThisFrame = false;
    oldest->missile->run_->inFlight = false;
    oldest->missile->stopAllRoutines();
    object.setActive(true);
    object.transform().setPosition(at);
    object.transform().setEulerAngles({0, 0, 0});
    if (auto* b = object.getComponent<Rigidbody2D>()) {
        b->setVelocity({0, 0});
        b->setAngularVelocity(0);
    }
    oldest->thrownAt = ++*throws_;
    latest_->reset(&object);
    latestMissile_ = oldest->missile;
    return oldest->missile;
}

GameObject* MissileQuiver::copyOf(Engine& engine, const GameObject* templ, Vec3 at) {
    return templ ? &engine.instantiate(*templ, at) : nullptr;
}

Missile* MissileQuiver::keep(Missile& m) {
    // Copies the scene took away (a destroy, a scene load) are forgotten first.
    std::erase_if(*kept_, [](const Slot& s) { return !s.object.get(); });
    m.run_->kept = true;
    kept_->push_back({Ref<GameObject>(&m.gameObject()), &m, ++*throws_});
    latest_->reset(&m.gameObject());
    latestMissile_ = &m;
    return &m;
}

}  // namespace hop
