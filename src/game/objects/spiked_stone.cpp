#include "game/objects/spiked_stone.h"

#include <algorithm>
#include <cmath>

#include "game/objects/hero_checks.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace hop {

namespace {

constexpr float kQuarterTurn = 90;
constexpr float kTurnEvery = 2;       // seconds between turns
constexpr float kResumeAfter = 0.2f;  // seconds after the hero lets go
constexpr float kSnapWithin = 1;      // degrees from a right angle

float dot(const Quat& a, const Quat& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

/// Two rotations that are the same to within float noise.
bool nearlyEqual(const Quat& a, const Quat& b) {
    return dot(a, b) > 1.0f - 1e-6f;
}

/// Spherical interpolation from `a` towards `b` by `t` in [0, 1], the short way round.
Quat slerp(const Quat& a, Quat b, float t) {
    float d = dot(a, b);
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    float wa = 1 - t, wb = t;
    if (d < 0.9995f) {
        const float theta = std::acos(d);
        const float s = std::sin(theta);
        wa = std::sin((1 - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    Quat q{wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w};
    const float n = std::sqrt(dot(q, q));
    return {q.x / n, q.y / n, q.z / n, q.w / n};
}

/// The z angle, in degrees, of a rotation about z.
float zDegrees(const Quat& q) {
    return 2 * std::atan2(q.z, q.w) * kRadToDeg;
}

}  // namespace

void DikenliTas::onStart() {
    donebilir = true;
    startingRotation = transform().rotation();
}

void DikenliTas::onFrame() {
    if (!donebilir || karakterVar) return;
    stopAllRoutines();
    startRoutine("Beklet", Beklet());
    startRoutine("Rotate", Rotate(kQuarterTurn));
}

Routine DikenliTas::Beklet() {
    donebilir = false;
    co_await WaitSeconds(kTurnEvery);
    donebilir = true;
}

Routine DikenliTas::Rotate(float amount) {
    miktar += amount;
    // Absolute, so the small rest of each eased turn does not pile up.
    const Quat target = Quat::aboutZ(miktar) * startingRotation;
    while (!nearlyEqual(transform().rotation(), target)) {
        const float t = std::clamp(engine()->time().deltaTime() * speed, 0.0f, 1.0f);
        transform().setEulerAngles({0, 0, zDegrees(slerp(transform().rotation(), target, t))});
        co_await NextFrame{};
    }
}

Routine DikenliTas::indi() {
    co_await WaitSeconds(kResumeAfter);
    donebilir = true;
}

void DikenliTas::snapToRightAngle() {
    // The Euler z angle (0 to 360) is compared with the right angles, so a stone stopped
    // just short of or past a quarter turn stands square.
    const float z = transform().eulerAngles().z;
    const float nearest = std::round(z / kQuarterTurn) * kQuarterTurn;
    if (std::fabs(z - nearest) < kSnapWithin)
        transform().setEulerAngles({0, 0, std::fmod(nearest, 360.0f)});
}

void DikenliTas::onContactBegin(const Collision& collision) {
    if (!touchesHero(collision)) return;
    donebilir = false;
    karakterVar = true;
    stopAllRoutines();
    snapToRightAngle();
}

void DikenliTas::onContactEnd(const Collision& collision) {
    if (!touchesHero(collision)) return;
    karakterVar = false;
    startRoutine("indi", indi());
}

}  // namespace hop
