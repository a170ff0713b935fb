#pragma once
// Little physics scenes: a floor, boxes, and a behaviour that writes down every contact
// hook it receives, stepped one 0.02 s physics step at a time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/platform_effector.h"
#include "platform/physics/rigidbody.h"
#include "support/scene_fixture.h"

namespace hop::testing {

struct ContactEntry {
    std::string kind;   // "begin", "stay", "end", "trigger"
    std::string other;  // name of the other object (trigger: the other collider's object)
    Vec2 normal;
    bool enabled = true;
    int points = 0;
    int step = 0;  // physics step in which it arrived
};

/// Records every contact hook of its object.
struct ContactLog : Cloneable<ContactLog, Behaviour> {
    std::vector<ContactEntry> entries;
    const int* stepCounter = nullptr;
    Collision last;

    void note(const char* kind, const Collision& c) {
        last = c;
        entries.push_back({kind, c.gameObject ? c.gameObject->name() : std::string("?"), c.normal(),
                           c.enabled, c.contactCount, stepCounter ? *stepCounter : 0});
    }
    void onContactBegin(const Collision& c) override { note("begin", c); }
    void onContactStay(const Collision& c) override { note("stay", c); }
    void onContactEnd(const Collision& c) override { note("end", c); }
    void onTriggerEntry(Collider2D& other) override {
        entries.push_back(
            {"trigger", other.gameObject().name(), {}, true, 0, stepCounter ? *stepCounter : 0});
    }

    int count(const std::string& kind) const {
        int n = 0;
        for (auto& e : entries) n += e.kind == kind;
        return n;
    }
    /// Kinds in arrival order, e.g. "begin stay stay end".
    std::string kinds() const {
        std::string s;
        for (auto& e : entries) s += (s.empty() ? "" : " ") + e.kind;
        return s;
    }
    const ContactEntry* first(const std::string& kind) const {
        for (auto& e : entries)
            if (e.kind == kind) return &e;
        return nullptr;
    }
};

class PhysicsFixture : public SceneFixture {
  protected:
    int physicsSteps = 0;

    /// Runs exactly `n` physics steps (two 0.01 s frames each).
    void stepPhysics(int n = 1) {
        for (int i = 0; i < n; ++i) {
            ++physicsSteps;
            step(2);
        }
    }

    /// A static floor whose top face lies at y = top.
    GameObject& floor(float top = 0, float width = 40, std::string name = "floor") {
        GameObject& f = make(name, {0, top - 0.5f, 0});
        f.addComponent<BoxCollider2D>().setSize({width, 1});
        return f;
    }

    /// A dynamic 1 x 1 box centred at `position`.
    GameObject& box(std::string name, Vec2 position, Rigidbody2D** body = nullptr) {
        GameObject& o = make(name, {position.x, position.y, 0});
        auto& rb = o.addComponent<Rigidbody2D>();
        o.addComponent<BoxCollider2D>();
        if (body) *body = &rb;
        return o;
    }

    using SceneFixture::log;
    ContactLog& log(GameObject& o) {
        auto& l = o.addComponent<ContactLog>();
        l.stepCounter = &physicsSteps;
        return l;
    }

    /// A box resting on the floor at y = 0: its centre sits just above 0.5.
    GameObject& restingBox(std::string name, float x = 0) {
        GameObject& b = box(std::move(name), {x, 0.52f});
        stepPhysics(10);
        return b;
    }
};

}  // namespace hop::testing
