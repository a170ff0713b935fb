/*
 * The stay handler only ever sets uzerinde; clearing it waits until contact with the hero ends.
 */
#include "game/objects/snake_log.h"

#include "game/objects/hero_checks.h"

namespace hop {

void YilanliKutuk::onContactStay(const Collision& collision) {
    if (heroLandedOnTop(collision)) uzerinde = true;
}

void YilanliKutuk::onContactEnd(const Collision& collision) {
    if (touchesHero(collision)) uzerinde = false;
}

}  // namespace hop
