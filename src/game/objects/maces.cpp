/*
 * Drives two independent hazards: one turns its transform directly each frame, the other has its
 * body's velocity replaced on contact.
 */
#include "game/objects/maces.h"

#include "game/tags.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/animator.h"

namespace hop {

namespace {
constexpr float kBounceSpeed = 15;
// Trigger of the bouncing mace's animator: the squash of a bounce.
constexpr std::string_view kBounced = "isBounce";
}  // namespace

void Gurz::onFrame() {
    // Scaling by the frame time keeps the rate steady: at speed 90, a 0.02 s frame turns it 1.8
    // degrees.
    transform().rotateZ(speed * engine()->time().deltaTime());
}

void SekenGurz::onFrame() {
    if (veloBelli) return;
    if (auto* body = gameObject().getComponent<Rigidbody2D>()) {
        const Vec2 v = body->velocity();
        velo = {v.x, v.y, 0};
    }
    veloBelli = true;
}

void SekenGurz::onContactBegin(const Collision& collision) {
    if (!collision.gameObject) return;
    const GameObject& other = *collision.gameObject;
    if (other.compareTag(tags::Hero) || other.compareTag(tags::Stone)) return;
    // Replaces the velocity instead of adding to it, so the fall speed does not matter and
    // sideways motion is lost.
    if (auto* body = gameObject().getComponent<Rigidbody2D>()) body->setVelocity({0, kBounceSpeed});
    if (auto* animator = gameObject().getComponent<Animator>()) animator->setTrigger(kBounced);
}

}  // namespace hop
