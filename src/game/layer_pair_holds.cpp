/*
 * Counts holds per layer pair and tells the physics layer matrix to ignore a pair or let it
 * collide again. All functions share one table per engine, created on first use by those that
 * change it. Each hold needs one matching release, unless releaseAll clears the table.
 */
#include "game/layer_pair_holds.h"

#include <algorithm>
#include <map>
#include <memory>

#include "platform/engine/engine.h"
#include "platform/engine/engine_system.h"
#include "platform/physics/physics2d.h"

namespace hop::layers {

namespace {

/// The counts, kept as an engine system so that two engines count apart.
class PairHolds : public EngineSystem {
  public:
    std::map<Pair, int> counts;
};

// Gives both orders one key: (9, 3) and (3, 9) count together.
Pair ordered(int a, int b) {
    return {std::min(a, b), std::max(a, b)};
}

PairHolds& holdsOf(Engine& engine) {
    if (auto* holds = engine.system<PairHolds>()) return *holds;
    return engine.addSystem(std::make_unique<PairHolds>());
}

}  // namespace

void hold(Engine& engine, std::span<const Pair> pairs) {
    PairHolds& holds = holdsOf(engine);
    for (const Pair& p : pairs) {
        ++holds.counts[ordered(p.first, p.second)];
        Physics2D::ignoreLayerCollision(engine, p.first, p.second, true);
    }
}

void release(Engine& engine, std::span<const Pair> pairs) {
    PairHolds& holds = holdsOf(engine);
    for (const Pair& p : pairs) {
        auto it = holds.counts.find(ordered(p.first, p.second));
        if (it == holds.counts.end()) continue;
        // With two holds the first release leaves 1 and the pair stays off; the second reaches 0,
        // drops the entry and restores collision.
        if (--it->second > 0) continue;
        holds.counts.erase(it);
        Physics2D::ignoreLayerCollision(engine, p.first, p.second, false);
    }
}

int holdsOn(const Engine& engine, int a, int b) {
    // Looks without creating the table, as the engine is const here.
    const auto* holds = engine.system<PairHolds>();
    if (!holds) return 0;
    auto it = holds->counts.find(ordered(a, b));
    return it == holds->counts.end() ? 0 : it->second;
}

void releaseAll(Engine& engine) {
    PairHolds& holds = holdsOf(engine);
    for (const auto& [pair, count] : holds.counts)
        Physics2D::ignoreLayerCollision(engine, pair.first, pair.second, false);
    holds.counts.clear();
}

}  // namespace hop::layers
