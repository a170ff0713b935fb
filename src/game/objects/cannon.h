#pragma once
// A stationary cannon that fires a bullet level towards the hero every 4 s while the hero
// is within range, and the bullet it fires: it flies without gravity, dies and drops when
// the hero lands on it or a stone or moving shell hits it, vanishes when it meets the hero
// from the side or from above, and is gone after 10 s in any case.
//
// A cannon keeps the bullets it fired in its shot pool: one that is gone waits hidden for
// the next shot, so a cannon firing all level long makes only as many bullets as fly at
// one time.
#include "game/shot_pool.h"
#include "game/types/field_value.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/math.h"

namespace hop {

class OyunYoneticisi;
class Bullet;

class Cannon : public Cloneable<Cannon, Behaviour> {
  public:
    void onStart() override;
    void onFrame() override;

    /// Muzzle position relative to the cannon, before its x scale.
    Vec2 offset;
    /// What each shot copies: a body, a box collider, an audio source and a Bullet.
    PrefabRef projectile;
    /// Bullet speed before the x scale, units per second.
    float speed = 5;

    bool mayFire() const { return AtesEdebilir; }
    /// Bullets this cannon has made so far (fired ones that are gone are fired again).
    size_t bulletsMade() const { return shots_.made(); }

  private:
    void Ates();
    Routine Bekle();
    bool AtesEdebilir = false;
    GameObject* krkt = nullptr;
    ShotPool shots_;
};

class Bullet : public Cloneable<Bullet, PooledShot> {
  public:
    void onStart() override;
    void onContactBegin(const Collision& collision) override;
    void launch() override;

    /// Whether the bullet was shot down or stomped and is falling away.
    bool dying() const { return dying_; }

  private:
    Routine BulletDead();

    OyunYoneticisi* oy = nullptr;
    /// The x scale of the template, which faces left.
    float templateScaleX_ = 1;
    bool dying_ = false;
};

}  // namespace hop
