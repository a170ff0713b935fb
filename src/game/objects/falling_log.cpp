/*
 * Chains three coroutines, each waiting and then starting the next, to take a log from rest
 * through falling and hidden back to rest. The position saved in onStart is what the last one
 * restores, and the body is kinematic except during the fall.
 */
#include "game/objects/falling_log.h"

#include "game/objects/component_switch.h"
#include "game/objects/hero_checks.h"
#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/sprite_renderer.h"

namespace hop {

namespace {
constexpr float kGivesWayAfter = 0.1f;
constexpr float kFallsFor = 0.3f;
constexpr float kBackAfter = 2;
constexpr float kFallingGravity = 3;

/// Resting or gone: held in place, untouched by gravity.
void hold(Rigidbody2D* body) {
    if (!body) return;
    body->setKinematic(true);
    body->setGravityScale(0);
}
}  // namespace

void DusenOdun::onStart() {
    hold(gameObject().getComponent<Rigidbody2D>());
    const Vec3 p = transform().position();
    baslangic = {p.x, p.y};
}

void DusenOdun::onContactBegin(const Collision& collision) {
    if (heroLandedOnTop(collision)) startRoutine("adamCarpti", adamCarpti());
}

Routine DusenOdun::adamCarpti() {
    co_await WaitSeconds(kGivesWayAfter);
    if (auto* body = gameObject().getComponent<Rigidbody2D>()) {
        body->setKinematic(false);
        body->setGravityScale(kFallingGravity);
    }
    startRoutine("odunDustu", odunDustu());
}

Routine DusenOdun::odunDustu() {
    co_await WaitSeconds(kFallsFor);
    setComponentEnabled<SpriteRenderer>(gameObject(), false);
    setComponentEnabled<BoxCollider2D>(gameObject(), false);
    auto* body = gameObject().getComponent<Rigidbody2D>();
    // A kinematic body still moves by its velocity, so the fall speed is cleared or the hidden log
    // would drift on.
    if (body) body->setVelocity({0, 0});
    hold(body);
    startRoutine("odunGeldi", odunGeldi());
}

Routine DusenOdun::odunGeldi() {
    co_await WaitSeconds(kBackAfter);
    setComponentEnabled<SpriteRenderer>(gameObject(), true);
    // Position and rotation are restored before the collider returns, so the log can be landed on
    // again only at its resting place, 2.4 s after the landing (0.1 + 0.3 + 2).
    transform().setPosition({baslangic.x, baslangic.y, 0});
    transform().setEulerAngles({0, 0, 0});
    if (auto* body = gameObject().getComponent<Rigidbody2D>()) body->setAngularVelocity(0);
    setComponentEnabled<BoxCollider2D>(gameObject(), true);
}

}  // namespace hop
