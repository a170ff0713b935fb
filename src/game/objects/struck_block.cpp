#include "game/objects/struck_block.h"

#include "game/tags.h"
#include "platform/engine/game_object.h"

namespace hop {

namespace {
constexpr float kFromBelow = 0.5f;
}  // namespace

bool isStrikeFromBelow(const Collision& collision) {
    return collision.gameObject && collision.gameObject->compareTag(tags::Hero) &&
           collision.normal().y > kFromBelow;
}

void StruckBlock::onContactStay(const Collision& collision) {
    if (isStrikeFromBelow(collision) && mayFlagStrike()) carpti = true;
}

void StruckBlock::onContactEnd(const Collision& collision) {
    // Whatever the direction the hero leaves in: standing on the block and walking off
    // clears the flag as well.
    if (collision.gameObject && collision.gameObject->compareTag(tags::Hero)) carpti = false;
}

}  // namespace hop
