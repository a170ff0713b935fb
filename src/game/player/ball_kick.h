#pragma once
// A ball the hero can kick: touching the ball (or a zone around it) arms one kick, and the
// kick button (`SutBtn`) then pushes the ball. Walking away does not disarm it.
#include "platform/engine/behaviour.h"

namespace hop {

class Rigidbody2D;

class VurScript : public Cloneable<VurScript, Behaviour> {
  public:
    void onStart() override;
    void onContactBegin(const Collision& collision) override;

    /// The kick button's click.
    void SutBtn();

    /// The ball's body: the body of this object unless the level names another.
    Rigidbody2D* top = nullptr;
    /// The hero's body: found on "karakter" unless the level names it.
    Rigidbody2D* karakter = nullptr;
    /// Added to the kick's horizontal force.
    float speed = 0;

    bool armed() const { return temas; }

  private:
    bool temas = false;
};

}  // namespace hop
