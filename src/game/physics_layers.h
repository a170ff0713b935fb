#pragma once
// The physics layers the game's rules name, and the layer-pair rules a level sets when it
// starts. What lies on a layer is scene data; the numbers are fixed here.
#include <array>
#include <string_view>

namespace hop {
class Engine;
}  // namespace hop

namespace hop::layers {

/// The layer ray casts skip (the hero's ground probes among them).
inline constexpr int IgnoreRaycast = 2;
/// The hero's layer.
inline constexpr int Hero = 8;
/// The enemies' layer, the kings included.
inline constexpr int Enemies = 9;

// Layers that only the level-start rules (and the hero's death and invulnerability) name,
// by number.
inline constexpr int Layer0 = 0;
inline constexpr int Layer4 = 4;
inline constexpr int Layer10 = 10;
inline constexpr int Layer11 = 11;
inline constexpr int Layer12 = 12;
inline constexpr int Layer15 = 15;

/// The layer a kicked snail shell moves to, found by its name.
inline constexpr std::string_view ShellName = "Salyangoz";
/// Where that name lives: a layer no rule names, so a kicked shell meets everything.
inline constexpr int Shell = 13;

/// Thrown stones. A stone starts inside the thrower, so stones and the hero never meet;
/// the screen edges (on the camera) stop nothing but stones.
inline constexpr int Stones = 14;

/// One layer-pair switch: `ignore` false lets the pair collide again.
struct PairRule {
    int a, b;
    bool ignore;
};

/// The project's own pairs, set before the level-start rules (no death or revival touches
/// them).
inline constexpr std::array<PairRule, 1> kProjectRules{{{Hero, Stones, true}}};

/// Set by every level start, in this order. The two "collide" pairs undo what a death in an
/// earlier level may have left switched off.
inline constexpr std::array<PairRule, 15> kLevelStartRules{{
    {Enemies, Enemies, true},
    {Layer4, Layer4, true},
    {Layer10, Layer11, true},
    {Hero, Layer11, false},
    {Layer12, Layer11, true},
    {Layer12, Layer10, true},
    {Layer12, Enemies, true},
    {IgnoreRaycast, Layer0, true},
    {IgnoreRaycast, Enemies, true},
    {IgnoreRaycast, Layer10, true},
    {IgnoreRaycast, Layer11, true},
    {IgnoreRaycast, Layer12, true},
    {IgnoreRaycast, IgnoreRaycast, true},
    {Hero, Layer12, false},
    {Layer10, Layer15, true},
}};

/// The pairs the hero's invulnerability and death and a king's flinch switch off for a
/// while. A level left while one of those routines ran would leave them off for good, so
/// every level start lets them collide again, before kLevelStartRules.
inline constexpr std::array<PairRule, 4> kHeldPairsRestored{{
    {Hero, Enemies, false},
    {Hero, IgnoreRaycast, false},
    {Enemies, Layer4, false},
    {Hero, Layer12, false},
}};

/// Names the layers the game finds by name ("Salyangoz"), lets go of every pair a routine
/// still held (layer_pair_holds.h), and applies kProjectRules, kHeldPairsRestored, then
/// kLevelStartRules.
void applyLevelStartRules(Engine& engine);

}  // namespace hop::layers
