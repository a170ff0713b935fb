#pragma once
// The grasshopper `Cekirge`: hops along while the hero is near, jumping again 0.1 s after
// each landing and turning back at walls; dies by the common enemy rules.
#include <string_view>

#include "game/enemies/enemy.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"

namespace hop {

class Cekirge : public Cloneable<Cekirge, Enemy> {
  public:
    static constexpr float kJumpForce = 500;
    static constexpr float kGravityScale = 2;
    static constexpr float kJumpDelay = 0.1f;
    static constexpr float kStompedSeconds = 0.2f;
    static constexpr float kHitSeconds = 0.5f;
    /// Animator boolean: in the air.
    static constexpr std::string_view kInAir = "isZipla";

    void onStart() override;
    void onFrame() override;
    void onContactBegin(const Collision& collision) override;
    void onContactStay(const Collision& collision) override;

    /// Jump force; 500 from start, 0 when stomped. A jump adds a tenth of it sideways.
    float speed = kJumpForce;
    /// Kept for the levels' sake; no rule reads them.
    Transform* groundDetection = nullptr;
    float mesafe = 0;
    bool devriye = false;
    /// Two box colliders, both switched off by a stomp.
    bool cokCollider = false;
    /// Has landed and may jump again.
    bool yerde = false;

    bool movesRight() const { return movingRight; }
    bool dead() const { return dead_; }

  private:
    Routine Ziplat();
    Routine cekirgekDead();
    Routine cekirgeVuruldu();
    void setInAir(bool inAir);

    bool movingRight = false;
    bool dead_ = false;
};

}  // namespace hop
