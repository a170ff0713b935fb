#pragma once
// A spring. The launch belongs to the hero (it bounces off anything tagged "Yay"); the
// spring only squashes and sounds when the hero comes down squarely on it.
#include "platform/engine/behaviour.h"

namespace hop {

class AudioSource;
class OyunYoneticisi;

class YayScript : public Cloneable<YayScript, Behaviour> {
  public:
    void onStart() override;
    void onContactBegin(const Collision& collision) override;

  private:
    AudioSource* YaySes = nullptr;
    OyunYoneticisi* oy = nullptr;
};

}  // namespace hop
