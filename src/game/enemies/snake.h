#pragma once
// The snake `Yilan`: lives in its hollow log (`YilanliKutuk`), rises out of it, holds at
// the top, sinks back and holds at the bottom, and stays down while the hero stands on the
// log. It hurts the hero on any contact (the tag "yilan", the hero's rule); only a stone or
// a moving shell kills it, and after a bite it cannot touch the hero again for 2 s.
//
// Its height is counted in the log's own units from where the map placed it (the bottom of
// its cycle, inside the log): 0 is down, 5 is fully out.
#include "platform/engine/behaviour.h"
#include "platform/engine/math.h"

namespace hop {

class Animator;
class OyunYoneticisi;
class YilanliKutuk;

class Yilan : public Cloneable<Yilan, Behaviour> {
  public:
    static constexpr float kTop = 5;
    static constexpr float kBottom = 0;
    static constexpr float kHoldSeconds = 2;
    static constexpr float kDyingSeconds = 0.5f;
    static constexpr float kBiteSeconds = 2;
    /// World units per unit of height: the log's units, so a full rise is 1.5 units.
    static constexpr float kUnit = 0.3f;

    void onStart() override;
    void onFrame() override;
    void onContactBegin(const Collision& collision) override;

    /// The log the snake lives in; when a map leaves it out, the log on the snake's own
    /// object or a parent.
    YilanliKutuk* kutuk = nullptr;

    /// Height above the bottom of its cycle, in the log's units.
    float height() const { return height_; }
    bool rising() const { return moveUp; }
    bool sinking() const { return moveDown; }

  private:
    Routine yukari();
    Routine asagi();
    Routine yilanDead();
    Routine adamaVurdu();
    void switchCollider(bool on);

    Animator* yilanAnim = nullptr;
    bool moveUp = true;
    bool moveDown = false;
    float moveSpeed = 3;
    OyunYoneticisi* oy = nullptr;
    // Where the map placed it, and the height it has risen to.
    Vec3 base_;
    float height_ = 0;
    // The hold at each end is started once per visit.
    bool holdingTop_ = false;
    bool holdingBottom_ = false;
};

}  // namespace hop
