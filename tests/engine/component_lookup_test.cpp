// Finding components by type: a final class is told apart by its type key, every other
// class by its place in the class tree, and behaviours by the flag they carry, on templates
// and on their copies alike.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite_renderer.h"
#include "support/scene_fixture.h"

namespace hop {
namespace {

// Not final, so a subclass could also answer to this type and an exact key match would not be
// enough.
struct Plain : Cloneable<Plain> {};
struct Marker final : Cloneable<Marker> {
    int mark = 0;
};
/// Final, but its clone() and type key come from its base: found by the class tree.
struct Tinted : Cloneable<Tinted> {};
struct DeepTinted final : Tinted {
    // Copies the whole DeepTinted, where the inherited clone() is written for Tinted.
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<DeepTinted>(*this);
    }
};
struct Counter : Cloneable<Counter, Behaviour> {
    // Points at a counter outside the component, so a copy adds to the same number as its
    // template. It must be set before the first frame, since onFrame() does not check it.
    int* frames = nullptr;
    void onFrame() override { ++*frames; }
};

class ComponentLookupTest : public testing::SceneFixture {};

TEST_F(ComponentLookupTest, EachTypeFindsItsOwnComponentsInOrder) {
    GameObject o("template");
    auto& plain = o.addComponent<Plain>();
    auto& first = o.addComponent<Marker>();
    auto& sprite = o.addComponent<SpriteRenderer>();
    auto& deep = o.addComponent<DeepTinted>();
    auto& box = o.addComponent<BoxCollider2D>();
    // A second Marker, with other types in between, shows that the single lookup returns the
    // earliest one and the list keeps the order of adding.
    auto& second = o.addComponent<Marker>();
    auto& circle = o.addComponent<CircleCollider2D>();

    EXPECT_EQ(o.getComponent<Plain>(), &plain);
    EXPECT_EQ(o.getComponent<Marker>(), &first);
    EXPECT_EQ(o.getComponents<Marker>(), (std::vector<Marker*>{&first, &second}));
    EXPECT_EQ(o.getComponent<SpriteRenderer>(), &sprite);
    EXPECT_EQ(o.getComponent<DeepTinted>(), &deep);
    EXPECT_EQ(o.getComponent<Tinted>(), &deep);
    // No plain Collider2D was added; the box and the circle both match through their base, and the
    // box came first.
    EXPECT_EQ(o.getComponent<Collider2D>(), &box);
    EXPECT_EQ(o.getComponents<Collider2D>(), (std::vector<Collider2D*>{&box, &circle}));
    EXPECT_EQ(o.getComponent<CircleCollider2D>(), &circle);
    EXPECT_EQ(o.getComponent<Counter>(), nullptr);
    EXPECT_EQ(o.getComponent<Behaviour>(), nullptr);

    // Holds one unrelated component, so each lookup has something to reject instead of an empty
    // list.
    GameObject bare("bare");
    bare.addComponent<Plain>();
    EXPECT_EQ(bare.getComponent<Marker>(), nullptr);
    EXPECT_EQ(bare.getComponent<SpriteRenderer>(), nullptr);
}

TEST_F(ComponentLookupTest, CopiesKeepTheirTypesAndBehavioursStillRun) {
    int frames = 0;
    GameObject prefab("prefab");
    prefab.addComponent<Plain>();
    prefab.addComponent<Marker>().mark = 7;
    prefab.addComponent<Counter>().frames = &frames;
    GameObject& inner = prefab.createChild("inner");
    inner.addComponent<SpriteRenderer>();

    GameObject& copy = engine.instantiate(prefab, {});
    ASSERT_NE(copy.getComponent<Marker>(), nullptr);
    EXPECT_EQ(copy.getComponent<Marker>()->mark, 7);
    // The sprite sits on the child, so a lookup on the object itself misses it and only the search
    // through children finds it.
    EXPECT_EQ(copy.getComponent<SpriteRenderer>(), nullptr);
    EXPECT_NE(copy.getComponentInChildren<SpriteRenderer>(), nullptr);
    EXPECT_EQ(copy.findChild("inner")->getComponentInParent<Marker>(), copy.getComponent<Marker>());

    // Components keep their order in the copy: 0 is Plain, 1 is Marker and 2 is Counter.
    EXPECT_EQ(asBehaviour(copy.components()[0].get()), nullptr);
    EXPECT_EQ(asBehaviour(copy.components()[2].get()), copy.getComponent<Counter>());
    EXPECT_EQ(asBehaviour(nullptr), nullptr);
    step(3);
    // Three steps give three counts, so only the copy ran; the prefab shares the counter and would
    // have made it six.
    EXPECT_EQ(frames, 3);
}

}  // namespace
}  // namespace hop
