#pragma once
// The game's fixed vocabulary of object tags. The hero decides its own damage, and every
// enemy its own defeat, from the tag of what it touches, so a tag spelt differently in one
// place silently changes a rule: behaviours name tags only through these constants.
#include <array>
#include <string_view>

namespace hop::tags {

/// The hero (also its object name): the only object that strikes blocks, collects pickups
/// and stomps.
inline constexpr std::string_view Hero = "karakter";
/// Hurts the hero on contact and bounces a hero landing on it.
inline constexpr std::string_view Enemy = "enemy";
/// The snake: hurts the hero on any contact or trigger, never stomped.
inline constexpr std::string_view Snake = "yilan";
/// A moving snail shell: hurts the hero, kills enemies it touches, bounces a landing hero.
inline constexpr std::string_view MovingShell = "SalyangozTop";
/// A resting snail shell: harmless, bounces a landing hero.
inline constexpr std::string_view RestingShell = "SalyangozVurmadan";
/// A thrown stone: kills enemies and bullets it touches.
inline constexpr std::string_view Stone = "ates";
/// Boxes and bricks: blocks whose strike flags enemies standing on them poll.
inline constexpr std::string_view Block = "Tugla";
/// No tag: an emptied box is inert.
inline constexpr std::string_view Untagged = "Untagged";
/// Pits at the bottom of gaps: kill the hero, remove enemies.
inline constexpr std::string_view Pit = "bosluk";
/// Springs: launch a hero landing on them.
inline constexpr std::string_view Spring = "Yay";
/// Checkpoint triggers: the hero's revival point.
inline constexpr std::string_view CheckPoint = "CheckPoint";
/// The grow item and the saviour item, left out of the hero's head-bump and landing rules.
inline constexpr std::string_view GrowItem = "buyutucu";
inline constexpr std::string_view Saviour = "Kurtarici";
/// The camera's object: stones and bullets touching it are removed.
inline constexpr std::string_view MainCamera = "MainCamera";

/// Every tag the game knows, in the order above.
inline constexpr std::array<std::string_view, 14> kAll{
    Hero,     Enemy, Snake,  Stone,      MovingShell, RestingShell, Block,
    Untagged, Pit,   Spring, CheckPoint, GrowItem,    Saviour,      MainCamera,
};

/// Whether `tag` is one of the game's tags.
constexpr bool known(std::string_view tag) {
    for (std::string_view t : kAll)
        if (t == tag) return true;
    return false;
}

/// Whether `tag` is one of `set` (the hero's contact rules test groups of tags).
template <size_t N>
constexpr bool isOneOf(std::string_view tag, const std::array<std::string_view, N>& set) {
    for (std::string_view t : set)
        if (t == tag) return true;
    return false;
}

}  // namespace hop::tags
