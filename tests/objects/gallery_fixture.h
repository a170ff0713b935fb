#pragma once
// The object galleries (tests/maps/*.tmj) loaded through the real level loader, with the
// real prefabs and the game's type table, stepped frame by frame. A test moves the hero to
// where it needs it and plays the jump key, so boxes are struck by a real jump.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "game/control/level_manager.h"
#include "game/player/character.h"
#include "platform/engine/game_object.h"
#include "support/scene_fixture.h"

namespace hop {
class AudioSystem;
class Rigidbody2D;
class UiSystem;
}  // namespace hop

namespace hop::testing {

class GalleryFixture : public SceneFixture {
  protected:
    void SetUp() override;

    /// Loads tests/maps/<file> as level 7 and runs its first frame (every start).
    void load(const std::string& file);

    /// The first object of that name, shown or hidden; fails the test when there is none.
    GameObject& object(std::string_view name) const;
    /// Whether an object of that name still exists.
    bool exists(std::string_view name) const;
    template <class T>
    T& behaviourOf(std::string_view name) const {
        T* b = object(name).getComponent<T>();
        if (!b) throw std::runtime_error("no such behaviour on " + std::string(name));
        return *b;
    }

    /// Puts the hero, at rest, with its feet at (x, ground).
    void placeHero(float x);
    /// A tap of the jump key (held for `frames` frames), then frames until the hero stands
    /// again or `settle` frames ran.
    void jump(int frames = 4, int settle = 150);
    /// Makes the hero big the way a grow item does (one more health point, two stones).
    void growHero();
    Rigidbody2D& heroBody() const;
    Vec3 heroFeet() const { return hero->gameObject().transform().position(); }

    bool click(std::string_view button);
    /// Plays recorded for a clip (its file name as the prefab gives it).
    int plays(std::string_view clip) const;

    /// The ground's top in the galleries (wide ones are taller).
    float ground = 0;
    OyunYoneticisi* manager = nullptr;
    Character* hero = nullptr;
    UiSystem* ui = nullptr;
    AudioSystem* audio = nullptr;
};

}  // namespace hop::testing
