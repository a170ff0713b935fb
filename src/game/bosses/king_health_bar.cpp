/*
 * Each frame writes the king's health into x, keeping the placed y and z.
 */
#include "game/bosses/king_health_bar.h"

namespace hop {

void KingHealthBar::onStart() {
    localscale = transform().localScale();
}

void KingHealthBar::onFrame() {
    localscale.x = health();
    transform().setLocalScale(localscale);
}

}  // namespace hop
