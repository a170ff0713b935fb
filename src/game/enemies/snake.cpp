/*
 * Keeps a height counter going up and down and places the snake from it. onFrame moves the counter
 * while a direction flag is set, stops it past either end and starts a hold routine there. The
 * hold routines never move the snake; after their wait they set moveDown or moveUp, and onFrame
 * does the rest. Contacts act apart from this cycle, through routines that switch the box
 * collider.
 */
#include "game/enemies/snake.h"

#include "game/control/level_manager.h"
#include "game/control/sound_effects.h"
#include "game/objects/snake_log.h"
#include "game/tags.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/render/animator.h"

namespace hop {

namespace {
constexpr std::string_view kDeathTrigger = "yilanDead";
}  // namespace

void Yilan::onStart() {
    oy = OyunYoneticisi::find(*engine(), gameObject().name());
    yilanAnim = gameObject().getComponent<Animator>();
    if (!kutuk) kutuk = gameObject().getComponentInParent<YilanliKutuk>();
    base_ = transform().position();
}

void Yilan::onFrame() {
    if (moveDown && moveUp) moveUp = false;
    // The height passes 5 by a part of a step and stays above it for the whole hold, so without
    // holdingTop_ each of those frames would start asagi again.
    if (height_ > kTop) {
        moveUp = false;
        if (!holdingTop_) startRoutine("asagi", asagi());
        holdingTop_ = true;
    } else {
        holdingTop_ = false;
    }
    if (height_ < kBottom) {
        moveDown = false;
        if (!holdingBottom_) startRoutine("yukari", yukari());
        holdingBottom_ = true;
    } else {
        holdingBottom_ = false;
    }
    const float step = moveSpeed * engine()->time().deltaTime();
    if (moveUp) height_ += step;
    if (moveDown) height_ -= step;
    // Computed from base_ instead of added to the current position, so rounding does not build up
    // there: height 2.5 is 0.75 units above the start.
    if (moveUp || moveDown) transform().setPosition({base_.x, base_.y + height_ * kUnit, 0});
}

Routine Yilan::asagi() {
    co_await WaitSeconds(kHoldSeconds);
    moveDown = true;
}

// With no log found, the snake rises as soon as the hold is over.
Routine Yilan::yukari() {
    co_await WaitSeconds(kHoldSeconds);
    // Down for as long as the hero stands on the log, and up on the first frame it is off.
    while (kutuk && kutuk->uzerinde) co_await NextFrame{};
    moveUp = true;
}

void Yilan::onContactBegin(const Collision& c) {
    if (!c.gameObject) return;
    if (c.gameObject->compareTag(tags::Stone) || c.gameObject->compareTag(tags::MovingShell)) {
        startRoutine("yilanDead", yilanDead());
        playIfSoundOn(oy, gameObject().getComponent<AudioSource>());
    }
    if (c.gameObject->compareTag(tags::Hero)) startRoutine("adamaVurdu", adamaVurdu());
}

void Yilan::switchCollider(bool on) {
    if (auto* box = gameObject().getComponent<BoxCollider2D>()) box->setEnabled(on);
}

Routine Yilan::yilanDead() {
    moveUp = false;
    moveDown = false;
    switchCollider(false);
    if (yilanAnim) yilanAnim->setTrigger(kDeathTrigger);
    co_await WaitSeconds(kDyingSeconds);
    engine()->destroy(gameObject());
}

Routine Yilan::adamaVurdu() {
    switchCollider(false);
    co_await WaitSeconds(kBiteSeconds);
    switchCollider(true);
}

}  // namespace hop
