#pragma once
// The object galleries (tests/maps/*.tmj) loaded through the real level loader, with the
// real prefabs and the game's type table, stepped frame by frame. A test moves the hero to
// where it needs it and plays the jump key, so boxes are struck by a real jump.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/control/level_manager.h"
#include "game/player/character.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/contact.h"
#include "platform/engine/game_object.h"
#include "support/scene_fixture.h"

namespace hop {
class AudioSystem;
class Rigidbody2D;
class UiSystem;
}  // namespace hop

namespace hop::testing {

/// Loads a three-row map holding the hero, the camera end, two `Marker` points (ids 10 and
/// 11) and object 3 of `type` with `properties`, in an engine of its own, and checks the
/// outcome: accepted when `refusal` is empty, else refused with a message containing it.
void expectMapOutcome(const std::string& type, const nlohmann::json& properties,
                      const std::string& refusal);

class GalleryFixture : public SceneFixture {
  protected:
    void SetUp() override;

    /// Loads tests/maps/<file> as level 7, runs its first frame (every start) and lets the
    /// hero land.
    void load(const std::string& file);
    /// The same, stopping after the first frame: for objects whose clock starts with it.
    void loadFirstFrame(const std::string& file);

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

    /// Puts the hero at rest at `position` (feet there, no longer riding anything) and
    /// runs no frame.
    void putHero(Vec3 position);

    /// Every object carrying behaviour B, left to right.
    template <class B>
    std::vector<B*> all() const;
    float x(std::string_view name) const { return object(name).transform().position().x; }
    float y(std::string_view name) const { return object(name).transform().position().y; }

    /// A contact with the hero as a receiver is told of it, `normal` as the receiver sees
    /// it (from the hero towards the receiver): for the direction rules of a behaviour.
    Collision heroContact(Vec2 normal) const;
    /// The same with any other object.
    static Collision contactWith(GameObject& other, Vec2 normal);

    /// A contact `receiver` is told of, from a passing object of `tag` with the first normal
    /// `n`: a begin, or a step of contact when `stay` is set.
    void touch(Behaviour& receiver, std::string_view tag, Vec2 n, bool stay = false);

    bool click(std::string_view button);
    /// Plays recorded for a clip (its file name as the prefab gives it), on any object or
    /// only on objects named `source`.
    int plays(std::string_view clip, std::string_view source = {}) const;

    /// The ground's top in the galleries (wide ones are taller).
    float ground = 0;
    OyunYoneticisi* manager = nullptr;
    Character* hero = nullptr;
    UiSystem* ui = nullptr;
    AudioSystem* audio = nullptr;
};

template <class B>
std::vector<B*> GalleryFixture::all() const {
    std::vector<B*> out;
    std::vector<GameObject*> open;
    for (auto& root : engine.roots()) open.push_back(root.get());
    while (!open.empty()) {
        GameObject* o = open.back();
        open.pop_back();
        if (B* b = o->getComponent<B>()) out.push_back(b);
        for (auto& child : o->children()) open.push_back(child.get());
    }
    std::sort(out.begin(), out.end(),
              [](B* a, B* b) { return a->transform().position().x < b->transform().position().x; });
    return out;
}

}  // namespace hop::testing
