#pragma once
// The enemy galleries (tests/maps/ranged.tmj, jumpers.tmj) on the object galleries' fixture,
// with what the enemy tests share: a hero that can be moved out of everything's way.
#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "support/gallery_fixture.h"

namespace hop::testing {

class EnemyGallery : public GalleryFixture {
  protected:
    /// The hero floats and nothing touches it: missiles fly through it, it cannot be hurt.
    void ghostHero(Vec3 at) {
        heroBody().setGravityScale(0);
        heroBody().setVelocity({0, 0});
        hero->gameObject().getComponent<BoxCollider2D>()->setEnabled(false);
        moveHero(at);
    }
    void moveHero(Vec3 at) { hero->gameObject().transform().setPosition(at); }
};

}  // namespace hop::testing
