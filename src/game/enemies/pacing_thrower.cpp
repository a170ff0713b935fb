/*
 * Holds the facing, the pacing between markers and the rest after a burst for enemies that throw.
 */
#include "game/enemies/pacing_thrower.h"

namespace hop {

void PacingThrower::face(bool right) {
    faceSide(right);
    SagaBakiyo = right;
}

void PacingThrower::paceMarkers() {
    keepFirstVelocity();
    paceBetween(ElfPoint, ElfPoint2, SagaBakiyo, yon, movingRight, speed);
}

Routine PacingThrower::Bekle() {
    Firlatabilir = false;
    co_await WaitSeconds(kRestSeconds);
    // Without this reset the next throw would find the burst still full.
    seri = 0;
    Firlatabilir = true;
}

}  // namespace hop
