/*
 * Resets layer collisions for a level start; the order matters because later rules overwrite
 * earlier ones for the same pair.
 */
#include "game/physics_layers.h"

#include <string>

#include "game/layer_pair_holds.h"
#include "platform/physics/physics2d.h"

namespace hop::layers {

void applyLevelStartRules(Engine& engine) {
    if (Physics2D::nameToLayer(engine, ShellName) != Shell)
        Physics2D::setLayerName(engine, Shell, std::string(ShellName));
    // Held pairs are let go before the tables are written, so the tables have the last word.
    releaseAll(engine);
    for (const PairRule& rule : kProjectRules)
        Physics2D::ignoreLayerCollision(engine, rule.a, rule.b, rule.ignore);
    for (const PairRule& rule : kHeldPairsRestored)
        Physics2D::ignoreLayerCollision(engine, rule.a, rule.b, rule.ignore);
    for (const PairRule& rule : kLevelStartRules)
        Physics2D::ignoreLayerCollision(engine, rule.a, rule.b, rule.ignore);
}

}  // namespace hop::layers
