/*
 * Supplies the building blocks that enemy families assemble into their own behaviour. onStart
 * looks up the hero, the level manager and the enemy's own components once, and the other methods
 * work from those cached pointers, so it has to run first. Per-frame code asks about range and
 * ground and moves the enemy; contact handlers classify a collision with the static tests, then
 * switch off colliders, push or stop the body and start a routine that ends in destruction.
 * Missing components are tolerated: the piece that needs one does nothing.
 */
#include "game/enemies/enemy.h"

#include <cmath>
#include <vector>

#include "game/animation_parameters.h"
#include "game/control/level_manager.h"
#include "game/control/sound_effects.h"
#include "game/object_names.h"
#include "game/physics_layers.h"
#include "game/tags.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/animator.h"

namespace hop {

void Enemy::onStart() {
    krkt = nullptr;
    if (GameObject* hero = engine()->find(names::Hero)) krkt = hero->getComponent<Rigidbody2D>();
    oy = OyunYoneticisi::find(*engine(), gameObject().name());
    body_ = gameObject().getComponent<Rigidbody2D>();
    animator_ = gameObject().getComponent<Animator>();
    voice_ = gameObject().getComponent<AudioSource>();
    // This is set for the pair of layers, not for this enemy alone, so each enemy that starts sets
    // the same value again.
    Physics2D::ignoreLayerCollision(*engine(), layers::Enemies, layers::Layer10, true);
}

float Enemy::heroX() const {
    return krkt ? krkt->gameObject().transform().position().x : transform().position().x;
}

bool Enemy::heroInRange() const {
    // Needed before the distance test: without a hero heroX() returns the enemy's own x, the
    // distance would be 0 and the enemy would count as in range.
    if (!krkt) return false;
    return std::fabs(transform().position().x - heroX()) < activationRange;
}

bool Enemy::groundUnder(const Transform* probe, float length) const {
    if (!probe) return false;
    return static_cast<bool>(
        Physics2D::raycast(*engine(), probe->position().xy(), {0, -1}, length));
}

void Enemy::carryProbe(Transform* probe) {
    if (!probe) return;
    // The walk starts at the probe's own object and climbs through its parents, so a probe nested
    // several levels below the enemy is also left alone.
    for (const GameObject* o = &probe->gameObject(); o; o = o->parent())
        if (o == &gameObject()) return;
    probe->setParent(&transform());
}

void Enemy::faceSide(bool right) {
    if (transform().worldMirrored() != right)
        transform().setEulerAngles({0, right ? -180.f : 0.f, 0});
}

void Enemy::paceBetween(const GameObject* left, const GameObject* right, bool facingRight,
                        bool& yon, bool& movingRight, float speed) {
    const float x = transform().position().x;
    // The flag is in the turned frame. Facing left (rotation 0), heading for +x is true; facing
    // right (turned by 180), the same heading is false, hence !facingRight.
    if (left && left->transform().position().x > x) movingRight = !facingRight;
    if (right && right->transform().position().x < x) movingRight = facingRight;
    const float step = (movingRight ? 1.f : -1.f) * speed * engine()->time().deltaTime();
    transform().translate({step, 0, 0});
    if (facingRight != yon) {
        yon = facingRight;
        movingRight = !movingRight;
    }
}

// `ready` is held by reference across the wait, so it must outlive the routine; a member of the
// enemy fits, a local of the caller does not.
Routine Enemy::coolDown(bool& ready, float seconds) {
    ready = false;
    co_await WaitSeconds(seconds);
    ready = true;
}

bool Enemy::touchesPit(const Collision& c) {
    return c.gameObject && c.gameObject->compareTag(tags::Pit);
}

bool Enemy::touchesHero(const Collision& c) {
    return c.gameObject && c.gameObject->compareTag(tags::Hero);
}

// A tilted landing can pass this and stompedBy together: a normal of (0.1, -0.99) meets both, so a
// handler that tests them one after the other runs both branches.
bool Enemy::heroFromSide(const Collision& c) {
    return touchesHero(c) && c.normal().x != 0;
}

bool Enemy::stompedBy(const Collision& c) {
    return touchesHero(c) && c.normal().y < kStompNormalY;
}

bool Enemy::hitByStoneOrShell(const Collision& c) {
    return c.gameObject &&
           (c.gameObject->compareTag(tags::Stone) || c.gameObject->compareTag(tags::MovingShell));
}

bool Enemy::touchesBox(const Collision& c) {
    return c.collider && c.collider->kind() == ColliderKind::Box;
}

bool Enemy::touchesBlock(const Collision& c) {
    return c.gameObject && c.gameObject->compareTag(tags::Block);
}

void Enemy::switchOffBoxColliders(int count) {
    int seen = 0;
    for (const auto& component : gameObject().components()) {
        // Boxes already switched off are counted too, so calling this twice with 1 reaches the
        // same first box and never the second.
        if (seen >= count) break;
        if (auto* box = dynamic_cast<BoxCollider2D*>(component.get())) {
            box->setEnabled(false);
            ++seen;
        }
    }
}

void Enemy::switchOnFirstBoxCollider() {
    if (auto* box = gameObject().getComponent<BoxCollider2D>()) box->setEnabled(true);
}

void Enemy::becomeStill() {
    if (!body_) return;
    body_->setKinematic(true);
    body_->setVelocity({0, 0});
}

void Enemy::setVelocity(Vec2 v) {
    if (body_) body_->setVelocity(v);
}

Vec2 Enemy::velocity() const {
    return body_ ? body_->velocity() : Vec2{};
}

// Later calls return at once, so a velocity changed by a push never replaces the one
// restoreVelocity() hands back.
void Enemy::keepFirstVelocity() {
    if (veloBelli) return;
    veloBelli = true;
    velo = velocity();
}

void Enemy::knockUp(Vec2 force) {
    if (body_) body_->addForce(force);
}

void Enemy::showDeath() {
    if (animator_) animator_->setTrigger(anim::Dead);
}

void Enemy::sound(AudioSource* source) const {
    playIfSoundOn(oy, source);
}

void Enemy::removeNow() {
    engine()->destroy(gameObject());
}

Routine Enemy::removeAfter(float seconds) {
    co_await WaitSeconds(seconds);
    engine()->destroy(gameObject());
}

// `dead` is set before the wait, so the enemy's other checks can see it while the death look
// plays. It is a reference and must live as long as the enemy.
Routine Enemy::dieAfter(bool& dead, float seconds) {
    dead = true;
    showDeath();
    co_await WaitSeconds(seconds);
    engine()->destroy(gameObject());
}

Routine Enemy::knockOutAfter(bool& dead, float seconds, bool look) {
    dead = true;
    // Clears only the present motion: a push from knockUp() just before acts on the next physics
    // step, so it still lifts the enemy.
    setVelocity({0, 0});
    if (look) showDeath();
    co_await WaitSeconds(seconds);
    engine()->destroy(gameObject());
}

}  // namespace hop
