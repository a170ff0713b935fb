#pragma once
// A plain brick. A small hero striking it from below only bumps it; a big hero breaks it:
// it vanishes at once, stays solid for 0.1 s (long enough for an enemy standing on it to
// see `kirdi`), throws its shards and is gone when they have died out. The tag "Tugla"
// comes from the level (its prefab), never from the brick itself.
#include "game/objects/struck_block.h"

namespace hop {

class Animator;
class OyunYoneticisi;
class ParticleSystem;
class SpriteRenderer;

class Brick : public Cloneable<Brick, StruckBlock> {
  public:
    void onStart() override;
    void onContactBegin(const Collision& collision) override;
    void remapReferences(const ReferenceMap& map) override { brick = map.remap(brick); }

    /// The brick's visible sprite: its own unless the level names another.
    SpriteRenderer* brick = nullptr;
    /// Set once the brick is broken; never cleared.
    bool kirdi = false;

  private:
    void Break();
    Routine collidersil();
    Routine BrickKaybet();

    Animator* BrickAnim = nullptr;
    OyunYoneticisi* oy = nullptr;
    ParticleSystem* particle = nullptr;
};

}  // namespace hop
