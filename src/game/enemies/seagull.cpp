#include "game/enemies/seagull.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/physics/rigidbody.h"

namespace hop {

namespace {

/// Hero below the bird: normal y above this.
constexpr float kFromBelowNormalY = 0.5f;

/// Slower the nearer the hero: more than 3 units away 6, more than 2: 4, more than 1: 3,
/// else the speed stays.
float speedFor(float distance, float current) {
    if (distance > 3) return 6;
    if (distance > 2) return 4;
    if (distance > 1) return 3;
    return current;
}

}  // namespace

void Marti::onStart() {
    Enemy::onStart();
    speed = kStartSpeed;
    if (body()) body()->setGravityScale(0);
}

void Marti::onFrame() {
    if (!heroInRange()) return;
    const float x = transform().position().x, hx = heroX();
    const float d = std::fabs(x - hx);
    transform().translate({-speed * engine()->time().deltaTime(), 0, 0});
    keepFirstVelocity();
    speed = speedFor(d, speed);
    if (d < kDropDistance && Sicabilir) Sic();
    // Within 3 units it keeps its heading, so it overflies the hero and turns back once it
    // is more than 3 units past.
    if (d > kDropDistance) {
        movingRight = x < hx;
        transform().setEulerAngles(movingRight ? Vec3{0, -180, 0} : Vec3{0, 0, 0});
    }
}

void Marti::Sic() {
    const Vec3 p = transform().position();
    const float sy = transform().localScale().y;
    const Vec3 at{p.x + offset.x * sy, p.y + offset.y * sy, 0};
    if (Missile* drop = quiver_.take<Bok>(*engine(), projectile.object.get(), at)) {
        if (auto* b = drop->gameObject().getComponent<Rigidbody2D>())
            b->setVelocity({0, -kDropSpeed});
        drop->launch();
    }
    startRoutine("SicSuresi", SicSuresi());
}

Routine Marti::SicSuresi() {
    Sicabilir = false;
    co_await WaitSeconds(cooldown);
    Sicabilir = true;
}

void Marti::onContactBegin(const Collision& c) {
    if (touchesHero(c) && (c.normal().x != 0 || c.normal().y > kFromBelowNormalY))
        restoreVelocity();
    if (stompedBy(c)) {
        switchOffBoxColliders(1);
        speed = 0;
        setVelocity({0, 0});
        startRoutine("martiDead", martiDead());
        sound();
    }
    if (hitByStoneOrShell(c)) {
        switchOffBoxColliders(1);
        knockUp(kKnockForce);
        startRoutine("martiVuruldu", martiVuruldu());
        sound();
    }
}

Routine Marti::martiDead() {
    if (body()) body()->setGravityScale(1);
    showDeath();
    co_await WaitSeconds(kDyingSeconds);
    engine()->destroy(gameObject());
}

Routine Marti::martiVuruldu() {
    if (body()) body()->setGravityScale(1);
    setVelocity({0, 0});
    showDeath();
    co_await WaitSeconds(kDyingSeconds);
    engine()->destroy(gameObject());
}

}  // namespace hop
