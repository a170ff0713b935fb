/*
 * Sums up the flags of whatever block behaviours an object carries by asking for each behaviour
 * type in turn.
 */
#include "game/enemies/block_strikes.h"

#include "game/objects/boxes.h"
#include "game/objects/brick.h"
#include "platform/engine/game_object.h"

namespace hop {

namespace {

template <class Block>
int struck(const GameObject& block) {
    // A block type the object lacks counts as 0, so a struck coin box alone sums to 0 + 1 + 0 + 0
    // = 1.
    const Block* b = block.getComponent<Block>();
    return b && b->carpti ? 1 : 0;
}

}  // namespace

BlockStrikes readBlockStrikes(const GameObject& block) {
    BlockStrikes s;
    // Independent of the count below: a brick with both flags up gives brokenBrick and struck = 1,
    // so forEachBlockKnock knocks twice, with 50 and then 200.
    if (const Brick* brick = block.getComponent<Brick>()) s.brokenBrick = brick->kirdi;
    s.struck = struck<Brick>(block) + struck<CoinBox>(block) + struck<BuyuKutu>(block) +
               struck<KurtarBox>(block);
    return s;
}

}  // namespace hop
