#pragma once
// A stone whose electricity switches on and off on a timer: while on, its sprite shows
// and its box collider (tagged harmful by the level) is there; it hums only when the
// hero was within range and sounds were on the frame before a phase begins.
#include "platform/engine/behaviour.h"

namespace hop {

class GameObject;
class OyunYoneticisi;

class ElektrikTas : public Cloneable<ElektrikTas, Behaviour> {
  public:
    void onStart() override;
    void onFrame() override;

    /// Seconds the electricity is on; 0 means 2.
    float elekVarSure = 0;
    /// Seconds it is off; 0 means 2.
    float elekYokSure = 0;

    /// The next on phase may sound.
    bool willSound() const { return ses; }

  private:
    Routine ElektrikBasla();
    Routine ElektrikBekle();

    bool bekle = false;
    bool basla = false;
    bool ses = false;
    GameObject* krkt = nullptr;
    OyunYoneticisi* oy = nullptr;
};

}  // namespace hop
