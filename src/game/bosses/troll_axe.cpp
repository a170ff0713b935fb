/*
 * Sets up the axe as a missile aimed at the hero, with its own speed.
 */
#include "game/bosses/troll_axe.h"

namespace hop {

namespace {

// Both spins are equal, so the axe has one turning rate.
constexpr MissileTraits kAxe{.slowSpin = TrollBalta::kSpin,
                             .fastSpin = TrollBalta::kSpin,
                             .lifetime = TrollBalta::kLifetime,
                             .aimsAtHero = true,
                             .aimedSpeed = TrollBalta::kDefaultSpeed};

}  // namespace

TrollBalta::TrollBalta() : Cloneable(kAxe) {
    speed = kDefaultSpeed;
}

}  // namespace hop
