#pragma once
// What the snail and the walkers share: while the hero is near they walk along their own
// left, and two downward probes tell firm ground (the front probe hits), a ledge (only the
// rear one does) and the air (neither does). What each does at a ledge is its own.
#include <optional>

#include "game/enemies/enemy.h"
#include "platform/engine/game_object.h"

namespace hop {

class LedgePatroller : public Enemy {
  public:
    /// A patroller in the air all but stops, so that it does not sail off a ledge it missed.
    static constexpr float kAirCreep = 0.01f;

    /// The common enemy start, then the probes taken as children. Members that add steps
    /// call this first.
    void onStart() override;
    void remapReferences(const ReferenceMap& map) override;

    /// Units per second along the enemy's own left.
    float speed;
    /// Front and rear ground probes. A map names them; the enemy takes them as children so
    /// they turn with it.
    Transform* groundDetection = nullptr;
    Transform* groundDetection2 = nullptr;
    /// Length of the probes' downward rays.
    float mesafe;
    /// The ledge probes are in use.
    bool devriye;

  protected:
    LedgePatroller(float speed, float mesafe, bool devriye)
        : speed(speed), mesafe(mesafe), devriye(devriye) {}
    LedgePatroller(const LedgePatroller&) = default;

    enum class Footing { Ground, Ledge, Air };
    /// One frame of the walk. Out of the hero's range nothing happens and nothing comes
    /// back; else the enemy steps, keeps its first velocity and, with `devriye` on, reads
    /// the probes. In the air it creeps (`kAirCreep`) before saying so.
    std::optional<Footing> patrolStep();
};

}  // namespace hop
