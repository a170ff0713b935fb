#include "game/player/camera_follow.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/physics/rigidbody.h"

namespace hop {

namespace {
// Past this x the hero has left the start area; back left of kResetX the level restarts
// from its left edge (the camera goes home).
constexpr float kPassedX = 4;
constexpr float kResetX = -5;
}  // namespace

void Kamera::onAwake() {
    engine()->time().setTargetFrameRate(100);
}

void Kamera::onFrame() {
    if (!krktr) return;
    const float h = krktr->gameObject().transform().position().x;
    Transform& t = transform();
    const Vec3 c = t.position();
    if (h > kPassedX) gecti = true;
    // Without an end marker the camera follows to the end of the map.
    if (h > c.x && (!bitis || c.x < bitis->transform().position().x)) t.setPosition({h, c.y, c.z});
    if (h < kResetX && gecti) {
        t.setPosition({0, 0, -10});
        gecti = false;
    }
}

void Kamera::kameraTasi(float yer) {
    const Vec3 c = transform().position();
    transform().setPosition({yer, c.y, c.z});
}

}  // namespace hop
