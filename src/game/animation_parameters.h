#pragma once
// Animator parameters that several behaviours set, so that every animator controller of
// the game offers them under one spelling. Parameters that only one behaviour sets live
// with that behaviour.
#include <string_view>

namespace hop::anim {

/// Trigger: the object dies (the hero, walkers, ranged enemies, jumpers, kings).
inline constexpr std::string_view Dead = "isDead";
/// Trigger: the object attacks (walkers, ranged enemies, kings).
inline constexpr std::string_view Attack = "isAttack";
/// Trigger: back to life (the revived hero, a walker that gets up again).
inline constexpr std::string_view Revive = "isCanlan";

}  // namespace hop::anim
