#pragma once
// A level with enemies made from the game's own prefabs: the walker or snail behaviour on its
// prefab, the two ground probes as children at its feet (ahead and behind, outside its
// collider), and an animator whose controller has every parameter the enemies set and no
// transitions, so a fired trigger stays visible. Contacts can be told to an enemy directly,
// with any normal, to test the exact thresholds.
#include <string>
#include <string_view>

#include "level_fixture.h"
#include "platform/engine/contact.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"

namespace hop {
class BoxCollider2D;
class Collider2D;
}  // namespace hop

namespace hop::testing {

class EnemyFixture : public LevelFixture {
  protected:
    /// An object of `prefab` with behaviour B at `at` (its feet), probes `probeAhead` units
    /// (local) in front and behind at foot height. Call from `extras` or during play.
    template <class B>
    B& place(Engine& e, std::string_view prefab, Vec3 at, float probeAhead = 0.75f) {
        B& behaviour = placeObject<B>(e, prefab, at);
        addProbes(e, behaviour.gameObject(), behaviour.groundDetection, behaviour.groundDetection2,
                  probeAhead);
        return behaviour;
    }
    /// Any object of the game made from `prefab` with behaviour B (a block, a stone).
    template <class B>
    B& placeObject(Engine& e, std::string_view prefab, Vec3 at) {
        return instantiatePrefab(e, prefab, at).template addComponent<B>();
    }

    /// Tells `receiver` it began touching `other` with the first contact normal `normal`
    /// (as the receiver sees it) through `otherCollider` (the other's first collider when null).
    static Collision contactWith(GameObject& other, Vec2 normal,
                                 Collider2D* otherCollider = nullptr);

    /// A bare object of `tag` with a box collider, for contacts told directly.
    GameObject& toucher(std::string_view tag, std::string name = "Toucher");

    /// Whether `object` was destroyed (gone from the scene).
    bool gone(const Ref<GameObject>& object) const { return !object; }

    /// Sounds played by the audio sources of `o`.
    int soundsOf(const GameObject& o) const;

    /// How many of the box colliders on `o` are switched on.
    static int enabledBoxes(const GameObject& o);

  private:
    GameObject& instantiatePrefab(Engine& e, std::string_view prefab, Vec3 at);
    void addProbes(Engine& e, GameObject& o, Transform*& front, Transform*& back, float ahead);
};

}  // namespace hop::testing
