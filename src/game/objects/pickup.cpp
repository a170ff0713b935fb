/*
 * Retires a taken pickup as a coroutine: a missing collider or sprite is skipped, and the object
 * is destroyed after the wait either way.
 */
#include "game/objects/pickup.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite_renderer.h"

namespace hop {

Routine Pickup::vanish() {
    if (auto* collider = gameObject().getComponent<BoxCollider2D>()) collider->setEnabled(false);
    if (auto* sprite = gameObject().getComponent<SpriteRenderer>()) sprite->setEnabled(false);
    co_await WaitSeconds(kRemoveDelay);
    engine()->destroy(gameObject());
}

}  // namespace hop
