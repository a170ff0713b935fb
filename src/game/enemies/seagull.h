#pragma once
// The seagull `Marti`: flies level towards the hero while it is near, slowing down as it
// closes in, and drops `Bok` on the hero every `cooldown` seconds while within 3 units.
#include "game/enemies/enemy.h"
#include "game/enemies/missiles.h"
#include "game/types/field_value.h"
#include "platform/engine/math.h"

namespace hop {

class Marti : public Cloneable<Marti, Enemy> {
  public:
    static constexpr float kStartSpeed = 7;
    static constexpr float kDropSpeed = 5;
    static constexpr float kDropDistance = 3;
    static constexpr float kDyingSeconds = 0.3f;

    void onStart() override;
    void onFrame() override;
    void onContactBegin(const Collision& collision) override;

    /// Flying speed; 7 from start, then chosen by the distance to the hero.
    float speed = kStartSpeed;
    /// What each drop copies (a body and the `Bok` behaviour, added when it has none).
    PrefabRef projectile;
    /// Kept for the levels' sake; no rule reads it.
    Vec2 velocity;
    /// May drop now.
    bool Sicabilir = true;
    /// Drop point relative to the bird, scaled by its y scale.
    Vec2 offset{0.1f, -0.4f};
    /// Seconds between drops.
    float cooldown = 1;

    bool movesRight() const { return movingRight; }
    const MissileQuiver& quiver() const { return quiver_; }

  private:
    void Sic();
    Routine SicSuresi();
    Routine martiDead();
    Routine martiVuruldu();

    bool movingRight = false;
    // Kept for the levels' sake; no rule reads them.
    [[maybe_unused]] bool birakan = false;
    [[maybe_unused]] bool sican = false;
    MissileQuiver quiver_;
};

}  // namespace hop
