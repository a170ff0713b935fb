#pragma once
// Scene objects and their transforms.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace hop {

/// Where an object lies in the world, decomposed for physics and drawing:
/// world linear map = R(angle) * diag(scaleX, scaleY); a reflection shows as scaleX < 0.
struct WorldPose {
    Vec2 position;
    float angle = 0;  // radians, counter-clockwise as seen on screen
    float scaleX = 1, scaleY = 1;
};

enum class Space { Self, World };

namespace detail {
/// A final class made through Cloneable<T>: every component that is a T is exactly a T, so
/// comparing type keys answers what a dynamic_cast would.
template <class T>
concept KeyedExactly = std::is_final_v<T> && requires {
    typename T::KeyedType;
} && std::is_same_v<typename T::KeyedType, T>;

/// The component as a T, or nullptr. Some look-ups run every frame for every object (an
/// animator finding its renderer, the UI finding modal layers), and a failed dynamic_cast
/// walks the class tree comparing type names.
template <class T>
T* componentAs(Component* c) {
    if constexpr (KeyedExactly<T>)
        return c->typeKey() == &kComponentType<T> ? static_cast<T*>(c) : nullptr;
    else
        return dynamic_cast<T*>(c);
}
}  // namespace detail

/// Position, rotation and scale of one GameObject relative to its parent.
/// The rotation is a z angle optionally preceded by a half turn about y (the mirror that
/// Euler (0, 180, 0) gives); seen in 2D the local map is Mirror^m * Rz(z) * Scale.
class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    GameObject& gameObject() const { return *owner_; }
    Transform* parent() const;

    // Local values, relative to the parent.
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p);
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s);
    /// Local Euler angles in degrees: (0, 0 or 180, z in [0, 360)).
    Vec3 localEulerAngles() const;
    void setLocalEulerAngles(Vec3 degrees);
    Quat localRotation() const;

    // World values.
    Vec3 position() const;
    void setPosition(Vec3 p);
    Vec3 eulerAngles() const;
    void setEulerAngles(Vec3 degrees);
    Quat rotation() const;
    /// Product of the local scales up the tree (ignores rotation, like a lossy scale).
    Vec3 lossyScale() const;
    /// True when the net rotation includes the y half turn.
    bool worldMirrored() const;

    /// Moves by v: in Space::Self v is turned by the world rotation first (scale ignored).
    void translate(Vec3 v, Space space = Space::Self);
    /// Turns about the object's own z axis by `degrees`.
    void rotateZ(float degrees);
    /// `direction` turned by the world rotation (scale ignored).
    Vec2 transformDirection(Vec2 direction) const;

    Affine2 localMatrix() const;
    Affine2 worldMatrix() const;
    WorldPose worldPose() const;

    /// Re-parents and keeps the world pose (position, rotation, scale); nullptr detaches.
    void setParent(Transform* parent);

    /// Used by physics to write back simulated poses without signalling a teleport.
    void setWorldPoseFromPhysics(Vec2 position, float angleRadians);

  private:
    friend class GameObject;
    friend class Engine;
    void written();
    void worldRotation(bool& mirrored, float& z) const;

    GameObject* owner_;
    Vec3 localPosition_{};
    Vec3 localScale_{1, 1, 1};
    float localZ_ = 0;  // degrees
    bool mirrored_ = false;
};

/// A node of the scene tree: name, tag, layer, active flag, transform, ordered components.
/// Objects made with the public constructor are templates (prefabs) outside any scene;
/// Engine::createObject and Engine::instantiate make live scene objects.
class GameObject {
  public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    /// Copies into the storage the name has, so renaming allocates only for a longer name.
    void setName(std::string_view name) { name_.assign(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string_view tag) { tag_.assign(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    /// Layers are 0..31; a value outside is clamped.
    void setLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Shows or hides the object; hidden objects and their children neither update,
    /// collide nor draw, and their timed routines end.
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    /// A new child object (live when this object is live, else part of this template).
    GameObject& createChild(std::string name);
    /// Depth-first search of the subtree below this object (not itself) by name.
    GameObject* findChild(std::string_view name) const;

    Engine* engine() const { return engine_; }
    /// Destroy was requested (the object goes at the end of the frame).
    bool markedForDestroy() const { return markedForDestroy_; }
    /// Shared flag that turns false when the object is really gone (see Ref).
    const std::shared_ptr<bool>& aliveFlag() const { return alive_; }
    /// For a template kept to stand for something else next: every Ref taken to it so far
    /// reads null from now on, as if it were gone (allocates only when such a Ref exists).
    void dropRefs();

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        addComponentPtr(std::move(component));
        return ref;
    }
    void addComponentPtr(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// First component of type T in component order, or nullptr.
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = detail::componentAs<T>(c.get())) return t;
        return nullptr;
    }
    /// Every component of type T, in component order.
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = detail::componentAs<T>(c.get())) out.push_back(t);
        return out;
    }
    /// This object first, then its ancestors.
    template <class T>
    T* getComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (T* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    /// This object first, then its active descendants depth-first.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (T* t = getComponent<T>()) return t;
        for (auto& child : children_) {
            if (!includeInactive && !child->activeSelf()) continue;
            if (T* t = child->getComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        for (auto& c : components_)
            if (auto* t = detail::componentAs<T>(c.get())) out.push_back(t);
        for (auto& child : children_)
            if (includeInactive || child->activeSelf())
                child->getComponentsInChildren(out, includeInactive);
    }

  private:
    friend class Engine;
    friend class Transform;
    void refreshActiveInHierarchy(bool parentActive);
    std::unique_ptr<GameObject> detachChild(GameObject* child);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool markedForDestroy_ = false;
    bool keptAcrossLoads_ = false;
    bool awakened_ = false;
    Transform transform_;
    GameObject* parent_ = nullptr;
    Engine* engine_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

/// A reference to an object or component that reads as null once its object is gone,
/// for holding objects that may be destroyed (stones, enemies, released items).
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(T* target) { reset(target); }  // NOLINT(google-explicit-constructor)
    void reset(T* target) {
        target_ = target;
        if (!target) {
            alive_.reset();
            return;
        }
        if constexpr (std::is_base_of_v<GameObject, T>)
            alive_ = target->aliveFlag();
        else
            alive_ = target->gameObject().aliveFlag();
    }
    T* get() const { return alive_ && *alive_ ? target_ : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

  private:
    T* target_ = nullptr;
    std::shared_ptr<bool> alive_;
};

}  // namespace hop
