/*
 * Runs a hop cycle: a landing contact sets `yerde`, the next frame with the hero in range uses it
 * up and starts `Ziplat`, which waits and then pushes the body up and sideways. Box contacts
 * reverse the heading for later jumps. A stomp, a hit or a block knock sets `dead_`, which bars
 * new jumps and cancels a waiting one, and a death routine destroys the object after its wait.
 */
#include "game/enemies/grasshopper.h"

#include "platform/engine/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/animator.h"

namespace hop {

namespace {
/// A landing: the other body is below (normal y above this) and is not the hero.
constexpr float kLandingNormalY = 0.5f;
}  // namespace

void Cekirge::onStart() {
    Enemy::onStart();
    dead_ = false;
    speed = kJumpForce;
    if (body()) body()->setGravityScale(kGravityScale);
}

void Cekirge::setInAir(bool inAir) {
    if (animator()) animator()->setBool(kInAir, inAir);
}

void Cekirge::onFrame() {
    if (!heroInRange()) return;
    keepFirstVelocity();
    // Clearing `yerde` here gives one jump per landing; left set, it would start the routine again
    // on each frame of the 0.1 s wait.
    if (yerde && !dead_) {
        setVelocity({0, 0});
        startRoutine("Ziplat", Ziplat());
        yerde = false;
    }
}

Routine Cekirge::Ziplat() {
    co_await WaitSeconds(kJumpDelay);
    // Death may come during the wait, so it is tested again before the body is pushed.
    if (dead_) co_return;
    setInAir(true);
    knockUp({0, speed});
    // At `speed` 500 the sideways push is 50, negative (to the left) unless `movingRight`.
    knockUp({movingRight ? speed / 10 : -speed / 10, 0});
}

void Cekirge::onContactBegin(const Collision& c) {
    const Vec2 n = c.normal();
    if (n.y > kLandingNormalY && !touchesHero(c)) {
        setInAir(false);
        yerde = true;
    }
    if (touchesPit(c)) removeNow();
    // A box met squarely from above has normal x 0 and does not turn it.
    if (touchesBox(c) && n.x != 0) {
        // The sprite faces left unturned: a grasshopper heading right turns to face left.
        transform().setEulerAngles(movingRight ? Vec3{0, 0, 0} : Vec3{0, -180, 0});
        movingRight = !movingRight;
    }
    if (heroFromSide(c)) restoreVelocity();
    if (stompedBy(c)) {
        dead_ = true;
        setInAir(false);
        switchOffBoxColliders(cokCollider ? 2 : 1);
        speed = 0;
        setVelocity({0, 0});
        startRoutine("cekirgekDead", cekirgekDead());
        sound();
    }
    if (hitByStoneOrShell(c)) {
        dead_ = true;
        switchOffBoxColliders(1);
        knockUp(kKnockForce);
        startRoutine("cekirgeVuruldu", cekirgeVuruldu());
        sound();
    }
}

void Cekirge::onContactStay(const Collision& c) {
    forEachBlockKnock(c, [&](Vec2 force) {
        dead_ = true;
        knockUp(force);
        startRoutine("cekirgeVuruldu", cekirgeVuruldu());
    });
}

Routine Cekirge::cekirgekDead() {
    showDeath();
    co_await WaitSeconds(kStompedSeconds);
    engine()->destroy(gameObject());
}

Routine Cekirge::cekirgeVuruldu() {
    showDeath();
    if (body()) body()->setGravityScale(1);
    setVelocity({0, 0});
    co_await WaitSeconds(kHitSeconds);
    engine()->destroy(gameObject());
}

}  // namespace hop
