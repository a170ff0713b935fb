#pragma once
// Scrolls the level camera after the hero: forward only, up to the level's end marker, and
// back to the start when the hero runs back past it.
#include "platform/engine/behaviour.h"

namespace hop {

class GameObject;
class Rigidbody2D;

class Kamera : public Cloneable<Kamera, Behaviour> {
  public:
    /// The hero's body; its position is what the camera follows.
    Rigidbody2D* krktr = nullptr;
    /// The level's end: the camera stops following once its x has reached this object's x.
    GameObject* bitis = nullptr;

    void onAwake() override;
    void onFrame() override;

    /// Puts the camera at x = yer, keeping its y and z (a revive at a checkpoint).
    void kameraTasi(float yer);

    /// The hero has been seen right of x = 4 since the last reset.
    bool passedStart() const { return gecti; }

  private:
    bool gecti = false;
};

}  // namespace hop
