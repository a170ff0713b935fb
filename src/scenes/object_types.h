#pragma once
// The object types a level map may place: for each type name, the prefab it is made from,
// the behaviour it carries and the public fields a map property may set.
//
//   ObjectTypes::instance().add(ObjectTypeBuilder<JumpButton>("JumpButton")
//       .prefab("jump_button").field("JumpTime", &JumpButton::JumpTime).build());
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/game_object.h"

namespace hop {

/// A map property after parsing. `object` is the referenced scene object for object
/// properties (resolved after every object of the map exists).
struct PropertyValue {
    enum class Kind { Bool, Int, Float, String, Object };
    Kind kind = Kind::Int;
    bool b = false;
    int i = 0;
    float f = 0;
    std::string s;
    GameObject* object = nullptr;
};

inline const char* kindName(PropertyValue::Kind k) {
    switch (k) {
        case PropertyValue::Kind::Bool: return "bool";
        case PropertyValue::Kind::Int: return "int";
        case PropertyValue::Kind::Float: return "float";
        case PropertyValue::Kind::String: return "string";
        case PropertyValue::Kind::Object: return "object";
    }
    return "?";
}

struct FieldSetter {
    std::string name;
    PropertyValue::Kind kind;
    bool required = false;
    /// Writes the value into the behaviour; returns an error text or "" on success.
    std::function<std::string(Component&, const PropertyValue&)> set;
};

struct ObjectType {
    std::string name;
    /// Prefab file name under assets/prefabs/ without ".json"; empty for none.
    std::string prefab;
    /// Adds the type's behaviour to a freshly made object; empty for pure prefabs.
    std::function<Component*(GameObject&)> addBehaviour;
    std::vector<FieldSetter> fields;

    const FieldSetter* field(std::string_view n) const {
        for (auto& f : fields)
            if (f.name == n) return &f;
        return nullptr;
    }
};

class ObjectTypes {
public:
    static ObjectTypes& instance() {
        static ObjectTypes types;
        return types;
    }
    void add(ObjectType type) { types_[type.name] = std::move(type); }
    const ObjectType* find(std::string_view name) const {
        auto it = types_.find(std::string(name));
        return it == types_.end() ? nullptr : &it->second;
    }
    const std::map<std::string, ObjectType>& all() const { return types_; }

private:
    std::map<std::string, ObjectType> types_;
};

/// Describes a behaviour type field by field with member pointers.
template <class B>
class ObjectTypeBuilder {
public:
    explicit ObjectTypeBuilder(std::string name) {
        type_.name = std::move(name);
        type_.addBehaviour = [](GameObject& o) -> Component* { return &o.addComponent<B>(); };
    }
    ObjectTypeBuilder& prefab(std::string p) {
        type_.prefab = std::move(p);
        return *this;
    }
    /// A field set from a property of the same name. Supported member types: bool, int,
    /// float, std::string, GameObject*, Transform*, and pointers to components (the
    /// component is looked up on the referenced object).
    template <class T>
    ObjectTypeBuilder& field(std::string name, T B::*member, bool required = false) {
        FieldSetter f;
        f.name = std::move(name);
        f.required = required;
        f.kind = kindOf<T>();
        f.set = [member](Component& c, const PropertyValue& v) -> std::string {
            B& b = static_cast<B&>(c);
            if constexpr (std::is_same_v<T, bool>) b.*member = v.b;
            else if constexpr (std::is_same_v<T, int>) b.*member = v.i;
            else if constexpr (std::is_same_v<T, float>) b.*member = v.f;
            else if constexpr (std::is_same_v<T, std::string>) b.*member = v.s;
            else if constexpr (std::is_same_v<T, GameObject*>) b.*member = v.object;
            else if constexpr (std::is_same_v<T, Transform*>) b.*member = v.object ? &v.object->transform() : nullptr;
            else {
                using C = std::remove_pointer_t<T>;
                C* comp = v.object ? v.object->getComponent<C>() : nullptr;
                if (v.object && !comp) return "the referenced object '" + v.object->name() + "' lacks the needed component";
                b.*member = comp;
            }
            return "";
        };
        type_.fields.push_back(std::move(f));
        return *this;
    }
    ObjectType build() { return std::move(type_); }

private:
    template <class T>
    static PropertyValue::Kind kindOf() {
        if constexpr (std::is_same_v<T, bool>) return PropertyValue::Kind::Bool;
        else if constexpr (std::is_same_v<T, int>) return PropertyValue::Kind::Int;
        else if constexpr (std::is_same_v<T, float>) return PropertyValue::Kind::Float;
        else if constexpr (std::is_same_v<T, std::string>) return PropertyValue::Kind::String;
        else {
            static_assert(std::is_pointer_v<T>, "unsupported field type");
            return PropertyValue::Kind::Object;
        }
    }
    ObjectType type_;
};

}  // namespace hop
