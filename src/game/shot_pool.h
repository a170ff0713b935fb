#pragma once
// Things thrown or fired again and again (the hero's stones, a cannon's bullets, the enemies'
// missiles) come from their thrower's `ShotPool`: a shot whose flight has ended waits hidden
// for the next throw, so a thrower busy all level long makes only as many copies as are in
// the air at one time, and a throw of a warm pool allocates nothing.
//
// A shot's behaviour derives from `PooledShot`, which knows whether a pool keeps it: ending
// the flight hides a kept shot at the end of the frame (so it keeps its hooks and this
// frame's callbacks, as a destroyed one would) and destroys any other one. A pooled shot's
// end is therefore not a destroy: no destroy listener hears of it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/reset_on_copy.h"

namespace hop {

class PooledShot : public Behaviour {
  public:
    PooledShot() = default;
    PooledShot(const PooledShot&) = default;

    /// A shot no pool launched (placed by a map or a test) starts its flight here.
    void onStart() override;
    void onBeforeCulling() override;

    /// The steps of a throw; a kept shot thrown again runs them again. Members add their
    /// own steps and call this one.
    virtual void launch();

    /// Between its throw and its end (a hidden, kept shot is not).
    bool inFlight() const { return run_->inFlight; }
    /// Kept by a pool for later throws.
    bool kept() const { return run_->kept; }

  protected:
    /// Ends the flight: a kept shot is hidden at the end of this frame, any other is
    /// destroyed. Ending a shot that is not in flight does nothing.
    void end();
    /// Ends the flight `seconds` of game time from now (each call its own count).
    void endIn(float seconds);

  private:
    friend class ShotPool;
    Routine endLater(float seconds);

    struct Run {
        bool kept = false;
        bool inFlight = false;
        bool hideThisFrame = false;
    };
    ResetOnCopy<Run> run_;
};

/// The shots one thrower made. Taking one reuses a copy that is no longer in flight, or
/// makes a new copy of the template (adding the thrower's behaviour `Added` when the
/// template has no `Shot`). With a cap, once that many copies are in the air the oldest
/// throw is taken back, so a shot that never meets anything cannot pile up copies.
class ShotPool {
  public:
    /// 0: no cap (the shot's own lifetime bounds the copies).
    explicit ShotPool(size_t cap = 0) : cap_(cap) {}

    /// A shot placed at `at`, unrotated, still and visible, not yet launched; nullptr
    /// without a template. A reused one has started: its thrower launches it. A new copy
    /// starts (and launches itself) with the next pending starts unless launched first.
    template <class Shot, class Added = Shot>
    Shot* take(Engine& engine, const GameObject* templ, Vec3 at) {
        if (PooledShot* reused = reuse(at)) return static_cast<Shot*>(reused);
        GameObject* copy = copyOf(engine, templ, at);
        if (!copy) return nullptr;
        Shot* shot = copy->getComponent<Shot>();
        if (!shot) shot = &copy->addComponent<Added>();
        keep(*shot);
        return shot;
    }

    /// Copies made so far (the scene's own removals forgotten at the next new copy), shots
    /// taken so far and the latest one's object (tests, the benchmarks).
    size_t made() const { return kept_->size(); }
    uint64_t thrown() const { return *throws_; }
    GameObject* latest() const { return latest_->get(); }

  private:
    PooledShot* reuse(Vec3 at);
    static GameObject* copyOf(Engine& engine, const GameObject* templ, Vec3 at);
    void keep(PooledShot& shot);

    struct Slot {
        Ref<GameObject> object;
        PooledShot* shot = nullptr;
        uint64_t thrownAt = 0;
    };
    size_t cap_;
    ResetOnCopy<std::vector<Slot>> kept_;
    ResetOnCopy<uint64_t> throws_;
    ResetOnCopy<Ref<GameObject>> latest_;
};

}  // namespace hop
