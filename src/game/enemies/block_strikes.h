#pragma once
// What an enemy standing on a block reads from it: whether the big hero has broken the brick
// and how many of the block's strike flags are up. Boxes and bricks publish the flags; the
// enemy on top decides its own knock from them.
namespace hop {

class GameObject;

struct BlockStrikes {
    /// A brick whose `kirdi` is set.
    bool brokenBrick = false;
    /// How many of these are set, each counted once: a brick's, a coin box's, a grow box's
    /// and a saviour box's `carpti`.
    int struck = 0;
};

/// The strike flags of the block behaviours on `block` (none for any other object).
BlockStrikes readBlockStrikes(const GameObject& block);

}  // namespace hop
