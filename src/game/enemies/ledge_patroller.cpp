/*
 * Moves a patroller one step per frame while the hero is in range and reports the footing its two
 * probes find; the reaction is the caller's.
 */
#include "game/enemies/ledge_patroller.h"

#include "platform/engine/engine.h"

namespace hop {

void LedgePatroller::remapReferences(const ReferenceMap& map) {
    groundDetection = map.remap(groundDetection);
    groundDetection2 = map.remap(groundDetection2);
}

void LedgePatroller::onStart() {
    Enemy::onStart();
    carryProbe(groundDetection);
    carryProbe(groundDetection2);
}

std::optional<LedgePatroller::Footing> LedgePatroller::patrolStep() {
    if (!heroInRange()) return std::nullopt;
    // The step comes before the probe tests.
    transform().translate({-speed * engine()->time().deltaTime(), 0, 0});
    keepFirstVelocity();
    if (!devriye) return std::nullopt;
    const bool front = groundUnder(groundDetection, mesafe);
    const bool back = groundUnder(groundDetection2, mesafe);
    // The front probe decides alone; the rear one matters once the front finds nothing.
    if (front) return Footing::Ground;
    if (back) return Footing::Ledge;
    speed = kAirCreep;
    return Footing::Air;
}

}  // namespace hop
