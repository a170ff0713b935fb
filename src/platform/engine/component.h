#pragma once
// Base of everything that can sit on a GameObject: behaviours, bodies, colliders,
// renderers, audio sources, UI widgets.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/engine/reset_on_copy.h"

namespace hop {

class GameObject;
class Engine;
class Transform;

/// Maps originals to their copies while a template is being copied, so that a copy's
/// references to objects inside the same template point at the new copies.
class ReferenceMap {
  public:
    void add(const void* original, void* copy) { map_[original] = copy; }
    /// The copy of `original` when it was part of the copied tree, else `original` itself.
    template <class T>
    T* remap(T* original) const {
        auto it = map_.find(original);
        return it == map_.end() ? original : static_cast<T*>(it->second);
    }

  private:
    std::unordered_map<const void*, void*> map_;
};

/// One address per component class: `&kComponentType<T>` names the class T exactly, so
/// that looking a component up compares two pointers instead of walking type names.
template <class T>
inline constexpr char kComponentType = 0;

class Component {
  public:
    Component() = default;
    /// Copies carry the settings only; the copy belongs to no object yet.
    Component(const Component&) = default;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& gameObject() const { return *live_->owner; }
    Transform& transform() const;
    Engine* engine() const;
    /// Writes a line to the log of the game this component lives in; a template's, which
    /// belongs to no game, goes to the platform's sink alone.
    void logLine(std::string_view text) const;
    /// The name of the object this component is on, for log lines; "(template)" for one
    /// that belongs to no object yet.
    std::string ownerName() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    /// Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    /// A copy of this component with the same public settings (used by instantiate).
    virtual std::unique_ptr<Component> clone() const = 0;
    /// After a whole template was copied: point references into the template at the copies.
    virtual void remapReferences(const ReferenceMap&) {}

    // Engine-internal notifications; subsystems (physics, rendering, UI) override them to
    // register and unregister their components.
    virtual void onAttach() {}
    virtual void onDetach() {}
    virtual void onActiveChanged(bool /*activeAndEnabled*/) {}

    bool attached() const { return live_->attached; }
    bool markedForDestroy() const { return live_->markedForDestroy; }

    /// What the physics system follows when the object moves. Every transform write asks
    /// this of every component below the object, so it is a stored byte, not a type test.
    enum class PhysicsRole : uint8_t { None, Body, Collider };
    PhysicsRole physicsRole() const { return physicsRole_; }

    /// Whether this is a Behaviour. Every contact asks it of every component of both
    /// objects, so it is a stored flag, not a type test.
    bool isBehaviour() const { return behaviour_; }
    /// `&kComponentType<C>` for the class C this component is exactly, when that class is
    /// made through Cloneable; null otherwise.
    virtual const void* typeKey() const { return nullptr; }

  protected:
    struct BehaviourKind {};
    explicit Component(BehaviourKind) : behaviour_(true) {}
    void setPhysicsRole(PhysicsRole role) { physicsRole_ = role; }

  private:
    friend class GameObject;
    friend class Engine;
    struct Membership {
        GameObject* owner = nullptr;
        bool attached = false;
        bool markedForDestroy = false;
    };
    bool enabled_ = true;
    bool behaviour_ = false;
    PhysicsRole physicsRole_ = PhysicsRole::None;
    ResetOnCopy<Membership> live_;
};

/// Implements clone() through the derived class's copy constructor, and names Derived as
/// the exact type of the component.
template <class Derived, class Base = Component>
class Cloneable : public Base {
  public:
    using Base::Base;
    /// The class whose typeKey() this is; a final class that is its own KeyedType is found
    /// by GameObject::getComponent through its key alone.
    using KeyedType = Derived;
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    const void* typeKey() const override { return &kComponentType<Derived>; }
};

}  // namespace hop
