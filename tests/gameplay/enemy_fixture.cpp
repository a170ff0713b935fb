/*
 * Puts enemies from prefabs into a test level and builds contacts by hand, so that enemy code can
 * be driven without waiting for the physics. Two counters then read the outcome back from the
 * sound log and from the colliders.
 */
#include "enemy_fixture.h"

#include <stdexcept>

#include "platform/audio/audio_log.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/render/animator.h"
#include "platform/services/services.h"
#include "scenes/prefab_loader.h"

namespace hop::testing {

GameObject& EnemyFixture::instantiatePrefab(Engine& e, std::string_view prefab, Vec3 at) {
    PrefabResult r = Prefabs::load(prefab, e.services().assets());
    // An unknown or broken prefab ends the test with the loader's message.
    if (!r.ok()) throw std::runtime_error(r.error);
    GameObject& o = e.instantiate(*r.prefab->object, at);
    // Built on the first call and shared by all later enemies.
    static const auto controller =
        testController({"isKos"}, {"isDead", "isAttack", "isCanlan", "isTop"}, "enemy");
    if (auto* animator = o.getComponent<Animator>()) animator->setController(controller);
    return o;
}

void EnemyFixture::addProbes(Engine& e, GameObject& o, Transform*& front, Transform*& back,
                             float ahead) {
    // Children of the enemy, so they move and flip with it. Ahead is negative x.
    GameObject& a = e.createObject("probe ahead", &o);
    a.transform().setLocalPosition({-ahead, 0.1f, 0});
    GameObject& b = e.createObject("probe behind", &o);
    b.transform().setLocalPosition({ahead, 0.1f, 0});
    front = &a.transform();
    back = &b.transform();
}

Collision EnemyFixture::contactWith(GameObject& other, Vec2 normal, Collider2D* otherCollider) {
    Collision c;
    c.gameObject = &other;
    // Falls back to the object's own collider.
    c.collider = otherCollider ? otherCollider : other.getComponent<Collider2D>();
    c.contactCount = 1;
    c.contacts[0].normal = normal;
    return c;
}

GameObject& EnemyFixture::toucher(std::string_view tag, std::string name) {
    GameObject& o = engine.createObject(std::move(name));
    o.setTag(std::string(tag));
    // High up, out of the level's way.
    o.transform().setPosition({0, 50, 0});
    o.addComponent<BoxCollider2D>();
    return o;
}

int EnemyFixture::soundsOf(const GameObject& o) const {
    int n = 0;
    for (const AudioLogEntry& e : audio->log().entries())
        if (e.action == AudioAction::Play && e.object == o.name()) ++n;
    return n;
}

int EnemyFixture::enabledBoxes(const GameObject& o) {
    int n = 0;
    for (BoxCollider2D* box : o.getComponents<BoxCollider2D>()) n += box->enabled() ? 1 : 0;
    return n;
}

}  // namespace hop::testing
