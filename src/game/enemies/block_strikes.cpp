#include "game/enemies/block_strikes.h"

namespace hop {

// The boxes and bricks are not part of the game yet: no object carries a strike flag.
BlockStrikes readBlockStrikes(const GameObject& /*block*/) {
    return {};
}

}  // namespace hop
