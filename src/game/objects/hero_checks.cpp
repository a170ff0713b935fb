#include "game/objects/hero_checks.h"

#include <cmath>
#include "game/tags.h"

#include "platform/engine/game_object.h"

namespace hop {

namespace {
// Strict, as every direction test of the game: a slanted landing does not count.
constexpr float kFromAbove = -0.9f;
}  // namespace

bool heroInRange(const GameObject& object, const GameObject* hero) {
    if (!hero) return false;
    const float dx = hero->transform().position().x - object.transform().position().x;
    return std::fabs(dx) < kActivationRange;
}

bool touchesHero(const Collision& collision) {
    return collision.gameObject && collision.gameObject->compareTag(tags::Hero);
}

bool heroLandedOnTop(const Collision& collision) {
    return touchesHero(collision) && collision.normal().y < kFromAbove;
}

}  // namespace hop
