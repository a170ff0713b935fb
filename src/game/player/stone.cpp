#include "game/player/stone.h"

#include <array>

#include "game/tags.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace hop {

namespace {
constexpr float kLifetime = 1.8f;
// What a stone dies on: enemies, shells, the snake, and the screen's edges (the camera).
constexpr std::array<std::string_view, 5> kStoppers{
    tags::Enemy, tags::MovingShell, tags::RestingShell, tags::Snake, tags::MainCamera};
}  // namespace

void TasScript::launch() {
    launchFor(kLifetime);
}

void TasScript::throwAgain() {
    launchFor(kLifetime + engine()->time().deltaTime());
}

void TasScript::launchFor(float lifetime) {
    PooledShot::launch();
    endIn(lifetime);
    rb = gameObject().getComponent<Rigidbody2D>();
    if (rb) velocity = rb->velocity();
}

void TasScript::onFrame() {
    // Never faster downwards than the launch; the forward speed comes back with it.
    if (rb && rb->velocity().y < velocity.y) rb->setVelocity(velocity);
}

void TasScript::onContactBegin(const Collision& collision) {
    GameObject* other = collision.gameObject;
    if (other && tags::isOneOf(other->tag(), kStoppers)) end();
    if (collision.collider && collision.collider->kind() == ColliderKind::Box &&
        collision.normal().x != 0)
        end();
    // The stone stays until the end of the frame, so the bounce is set in every case.
    if (rb) rb->setVelocity({velocity.x, -velocity.y});
}

}  // namespace hop
