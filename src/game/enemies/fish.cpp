#include "game/enemies/fish.h"

#include "platform/engine/engine.h"

namespace hop {

void Balik::onStart() {
    Enemy::onStart();
    speed = kLeapSpeed;
}

void Balik::onFrame() {
    if (!heroInRange()) return;
    keepFirstVelocity();
    // A leap is started on every frame the fish may leap, so those started during its rest
    // end one a frame during the next second: each sets the climb again, and the fish rises
    // steadily for about a second before its free arc.
    if (!dead_ && ziplayabilir) startRoutine("Ziplat", Ziplat());
}

Routine Balik::Ziplat() {
    co_await WaitSeconds(kRestSeconds);
    if (dead_) co_return;
    setVelocity({0, speed});
    ziplayabilir = false;
}

void Balik::onContactBegin(const Collision& c) {
    if (touchesPit(c)) {
        setVelocity({0, 0});
        ziplayabilir = true;
    }
    if (heroFromSide(c)) restoreVelocity();
    if (stompedBy(c)) {
        startRoutine("BalikDead", BalikDead());
        sound();
    }
    if (hitByStoneOrShell(c)) {
        startRoutine("BalikDead", BalikDead());
        sound();
    }
}

Routine Balik::BalikDead() {
    dead_ = true;
    Vec3 s = transform().localScale();
    s.y = -s.y;
    transform().setLocalScale(s);
    switchOffBoxColliders(1);
    speed = 0;
    setVelocity({0, 0});
    co_await WaitSeconds(kDyingSeconds);
    engine()->destroy(gameObject());
}

}  // namespace hop
