/*
 * Moves an object back and forth along one axis and rotates it if its kind has a spin rate. The
 * subclasses' onStart fills ilkSpeed, the cruising speed; onFrame tests the markers against the
 * heading, and reaching an end zeroes speed until Donus copies ilkSpeed back.
 */
#include "game/objects/shuttle.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace hop {

namespace {
// Every moving platform cruises at this speed; only saws are set per object.
constexpr float kPlatformSpeed = 2;
}  // namespace

void MovingPlatform::onStart() {
    speed = kPlatformSpeed;
    ilkSpeed = kPlatformSpeed;
}

void Testere::onStart() {
    // Keeps the per-object speed before the first stop zeroes it; Donus has nothing else to
    // restore from.
    ilkSpeed = speed;
}

const char* Shuttle::missingMarker() const {
    if (yatay) {
        if (!Ydurak1) return "Ydurak1";
        if (!Ydurak2) return "Ydurak2";
    } else {
        if (!Ddurak1) return "Ddurak1";
        if (!Ddurak2) return "Ddurak2";
    }
    return nullptr;
}

void Shuttle::stopAtEnd() {
    speed = 0;
    startRoutine("Donus", Donus());
}

void Shuttle::onFrame() {
    const float dt = engine()->time().deltaTime();
    if (kind_.spinPerSpeed != 0) transform().rotateZ(speed * kind_.spinPerSpeed * dt);
    // An object built without its markers stays where it is rather than run off.
    if (missingMarker()) return;
    Vec3 p = transform().position();
    if (yatay) {
        // The heading is part of the test, so an object standing past its marker during the pause
        // starts only one stop: once SagaGit flips, the condition fails.
        if (p.x < Ydurak1->transform().position().x && !SagaGit) {
            SagaGit = true;
            stopAtEnd();
        }
        if (p.x > Ydurak2->transform().position().x && SagaGit) {
            SagaGit = false;
            stopAtEnd();
        }
        p.x += SagaGit ? speed * dt : -speed * dt;
    } else {
        if (p.y > Ddurak1->transform().position().y && YukariGit) {
            YukariGit = false;
            stopAtEnd();
        }
        if (p.y < Ddurak2->transform().position().y && !YukariGit) {
            YukariGit = true;
            stopAtEnd();
        }
        p.y += YukariGit ? speed * dt : -speed * dt;
    }
    transform().setPosition({p.x, p.y, 0});
}

Routine Shuttle::Donus() {
    co_await WaitSeconds(kind_.pauseSeconds);
    speed = ilkSpeed;
}

}  // namespace hop
