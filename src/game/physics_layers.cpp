#include "game/physics_layers.h"

#include <string>

#include "platform/physics/physics2d.h"

namespace hop::layers {

void applyLevelStartRules() {
    if (Physics2D::nameToLayer(ShellName) != Shell)
        Physics2D::setLayerName(Shell, std::string(ShellName));
    for (const PairRule& rule : kLevelStartRules)
        Physics2D::ignoreLayerCollision(rule.a, rule.b, rule.ignore);
}

}  // namespace hop::layers
