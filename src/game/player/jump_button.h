#pragma once
// The hold-mode jump button: while the finger stays down the hero rises at a fixed speed,
// for at most JumpTime seconds, until the finger lifts or the head hits something. While the
// button is shown, the virtual "Jump" button (the jump key) holds it too.
#include "platform/engine/behaviour.h"

namespace hop {

class Character;
class GameObject;
class Rigidbody2D;

class JumpButton : public Cloneable<JumpButton, Behaviour> {
  public:
    void onStart() override;
    void onFrame() override;

    /// Bound to the button's pointer down.
    void pointerDown();
    /// Bound to the button's pointer up.
    void pointerUp();

    /// A held jump is in progress (stays true after the time runs out until the finger lifts).
    bool jumping() const { return zipladi; }
    float timeLeft() const { return JumpTimeCounter; }

  private:
    Rigidbody2D* krktRb = nullptr;
    bool zipladi = false;

  public:
    /// The longest time in seconds a held jump keeps rising.
    float JumpTime = 0;

  private:
    float JumpTimeCounter = 0;

  public:
    /// The rising speed in units per second.
    float jumpforce = 0;

  private:
    GameObject* karakter = nullptr;
    Character* hero_ = nullptr;
};

}  // namespace hop
