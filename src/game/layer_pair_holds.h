#pragma once
// Layer pairs switched off for a while by routines that may overlap: the hero's
// invulnerability and death, a king's flinch. Each routine holds the pairs it needs and
// lets go of them when it ends; a pair collides again only when nobody holds it any more,
// so the routine that ends first cannot hand the still-flashing hero back to the enemies.
// The holds live with the engine's layer matrix, across scene loads; a level start lets go
// of them all (a routine ended by leaving the level never let go of its pairs).
#include <span>
#include <utility>

namespace hop {
class Engine;
}  // namespace hop

namespace hop::layers {

using Pair = std::pair<int, int>;

/// Switches each pair off and counts one more hold on it.
void hold(Engine& engine, std::span<const Pair> pairs);
/// Counts one hold less on each pair; a pair nobody holds any more collides again. Letting
/// go of a pair that is not held does nothing.
void release(Engine& engine, std::span<const Pair> pairs);
/// How many routines hold the pair (in either order of its layers).
int holdsOn(const Engine& engine, int a, int b);
/// Forgets every hold and lets every pair that was held collide again.
void releaseAll(Engine& engine);

}  // namespace hop::layers
