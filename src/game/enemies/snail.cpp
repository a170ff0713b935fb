/*
 * Takes a snail from walking, through a stomp, to a resting shell, and through a kick to a sliding
 * one. `sagGit` and `solGit` hold the heading, which `onFrame` turns into a rotation before the
 * shared patrol step moves it along its own left. `TopOldu` marks a shell that can be kicked.
 * Short routines change the tag and layer a moment after the contact, and other rules tell the
 * states apart by the tag.
 */
#include "game/enemies/snail.h"

#include <cmath>

#include "game/physics_layers.h"
#include "game/tags.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics2d.h"
#include "platform/render/animator.h"

namespace hop {

namespace {

constexpr std::string_view kCurl = "isTop";
constexpr Vec3 kFacingRight{0, -180, 0};
constexpr Vec3 kFacingLeft{0, 0, 0};
constexpr float kCurlSeconds = 0.1f;
constexpr float kKickBlinkSeconds = 0.001f;
constexpr float kDyingSeconds = 0.5f;

}  // namespace

void Salyangoz::onStart() {
    LedgePatroller::onStart();
    sesler = gameObject().getComponents<AudioSource>();
    // With fewer than two audio sources the missing ones stay null.
    enemy = sesler.size() > 0 ? sesler[0] : nullptr;
    topSes = sesler.size() > 1 ? sesler[1] : nullptr;
    sagGit = false;
    solGit = false;
    TopOldu = false;
    gameObject().setTag(std::string(tags::Enemy));
}

void Salyangoz::onFrame() {
    // With neither flag set the rotation is left alone. A heading chosen at a ledge below takes
    // effect on the next frame.
    if (sagGit) transform().setEulerAngles(kFacingRight);
    if (solGit) transform().setEulerAngles(kFacingLeft);
    if (patrolStep() != Footing::Ledge) return;
    // A snail that has not turned yet walks left with both flags false, so its first ledge sends
    // it right.
    if (!sagGit) {
        sagGit = true;
        solGit = false;
    } else {
        sagGit = false;
        solGit = true;
    }
}

void Salyangoz::kickTowards(bool right) {
    speed = kKickSpeed;
    startRoutine("TagDegistir", TagDegistir());
    startRoutine("Vuruldu", Vuruldu());
    sagGit = right;
    solGit = !right;
}

void Salyangoz::onContactBegin(const Collision& c) {
    if (touchesPit(c)) removeNow();
    const Vec2 n = c.normal();
    const std::string& otherTag = c.gameObject ? c.gameObject->tag() : std::string();
    if (touchesBox(c) && otherTag != tags::Enemy && otherTag != tags::Snake) {
        if (touchesHero(c) && n.x != 0) {
            restoreVelocity();
        } else {
            // The normal points away from the other body: a wall on the left gives a positive x
            // and sends the snail right.
            if (n.x > kSideNormalX) {
                sagGit = true;
                solGit = false;
            }
            if (n.x < -kSideNormalX) {
                sagGit = false;
                solGit = true;
            }
        }
    }
    if (stompedBy(c)) {
        speed = kStompedSpeed;
        // Clearing both flags keeps the shell in the rotation it had when stomped.
        sagGit = false;
        solGit = false;
        setVelocity({0, 0});
        if (animator()) animator()->setTrigger(kCurl);
        // `TopOldu` is set 0.1 s later, so the first stomp cannot also count as a kick.
        startRoutine("TopOlsun", TopOlsun());
        sound(enemy);
    }
    if (touchesHero(c) && TopOldu && n.x != 0) {
        sound(topSes);
        const float snailX = transform().position().x;
        // At `kKickDistance` or nearer the sound plays but the shell is not kicked.
        if (std::fabs(snailX - heroX()) > kKickDistance) {
            // Tested one after the other, as the shell's own rule has it: away from the hero.
            if (heroX() < snailX) kickTowards(true);
            if (heroX() > snailX) kickTowards(false);
        }
    }
    if (hitByStoneOrShell(c)) {
        switchOffBoxColliders(1);
        knockUp(kKnockForce);
        startRoutine("SalyangozVuruldu", SalyangozVuruldu());
        sound(enemy);
    }
}

void Salyangoz::onContactStay(const Collision& c) {
    forEachBlockKnock(c, [this](Vec2 force) {
        knockUp(force);
        startRoutine("SalyangozVuruldu", SalyangozVuruldu());
    });
}

Routine Salyangoz::TopOlsun() {
    co_await WaitSeconds(kCurlSeconds);
    gameObject().setTag(std::string(tags::RestingShell));
    TopOldu = true;
    // With the probes off, `patrolStep` reports no footing, so a shell neither turns at ledges nor
    // slows to the air creep.
    devriye = false;
}

Routine Salyangoz::TagDegistir() {
    // For 0.1 s after the first kick the shell keeps its resting tag, so rules that look for a
    // moving shell do not match it yet.
    co_await WaitSeconds(kCurlSeconds);
    gameObject().setTag(std::string(tags::MovingShell));
    const int shellLayer = Physics2D::nameToLayer(*engine(), layers::ShellName);
    // A negative index means the layer name is unknown; the old layer then stays.
    if (shellLayer >= 0) gameObject().setLayer(shellLayer);
}

Routine Salyangoz::Vuruldu() {
    // Taking the collider away briefly breaks the contact with the hero who kicked it.
    switchOffBoxColliders(1);
    co_await WaitSeconds(kKickBlinkSeconds);
    switchOnFirstBoxCollider();
}

Routine Salyangoz::SalyangozVuruldu() {
    setVelocity({0, 0});
    if (animator()) animator()->setTrigger(kCurl);
    co_await WaitSeconds(kDyingSeconds);
    engine()->destroy(gameObject());
}

}  // namespace hop
