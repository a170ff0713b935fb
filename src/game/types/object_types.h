#pragma once
// The object types a level map may place: for each type name, the prefab it is made from,
// the behaviour it carries and the public fields a map property may set. The application
// owns one table per engine (installed as an engine system, see game/types/game_types.h);
// each subsystem folder adds its own types to it:
//
//   types.add(ObjectTypeBuilder<JumpButton>("JumpButton")
//       .prefab("jump_button").field("JumpTime", &JumpButton::JumpTime).build());
#include <functional>
#include <map>
#include <source_location>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/engine_system.h"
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
        case PropertyValue::Kind::Bool:
            return "bool";
        case PropertyValue::Kind::Int:
            return "int";
        case PropertyValue::Kind::Float:
            return "float";
        case PropertyValue::Kind::String:
            return "string";
        case PropertyValue::Kind::Object:
            return "object";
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
    /// Where the type was registered ("src/game/control/control_types.cpp:14"), for the
    /// message that refuses a second type of the same name.
    std::string origin;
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

/// A type made from a prefab alone, or a bare marker object when `prefab` is empty.
inline ObjectType plainObjectType(std::string name, std::string prefab) {
    ObjectType type;
    type.name = std::move(name);
    type.prefab = std::move(prefab);
    return type;
}

class Engine;

/// The table of object types. Lives in the engine as a system with no frame work, so that
/// whatever builds a scene for that engine finds the same table.
class ObjectTypes : public EngineSystem {
  public:
    /// The table installed in `engine`, or nullptr.
    static ObjectTypes* of(const Engine& engine);

    /// Adds a type. A second type of a name already taken is not added; the clash is kept
    /// in problems(), naming both registrations.
    void add(ObjectType type, std::source_location where = std::source_location::current());
    const ObjectType* find(std::string_view name) const;
    const std::map<std::string, ObjectType, std::less<>>& all() const { return types_; }
    /// One line per refused registration, in the order they happened.
    const std::vector<std::string>& problems() const { return problems_; }

  private:
    std::map<std::string, ObjectType, std::less<>> types_;
    std::vector<std::string> problems_;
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
            if constexpr (std::is_same_v<T, bool>)
                b.*member = v.b;
            else if constexpr (std::is_same_v<T, int>)
                b.*member = v.i;
            else if constexpr (std::is_same_v<T, float>)
                b.*member = v.f;
            else if constexpr (std::is_same_v<T, std::string>)
                b.*member = v.s;
            else if constexpr (std::is_same_v<T, GameObject*>)
                b.*member = v.object;
            else if constexpr (std::is_same_v<T, Transform*>)
                b.*member = v.object ? &v.object->transform() : nullptr;
            else {
                using C = std::remove_pointer_t<T>;
                C* comp = v.object ? v.object->getComponent<C>() : nullptr;
                if (v.object && !comp)
                    return "the referenced object '" + v.object->name() +
                           "' lacks the needed component";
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
        if constexpr (std::is_same_v<T, bool>)
            return PropertyValue::Kind::Bool;
        else if constexpr (std::is_same_v<T, int>)
            return PropertyValue::Kind::Int;
        else if constexpr (std::is_same_v<T, float>)
            return PropertyValue::Kind::Float;
        else if constexpr (std::is_same_v<T, std::string>)
            return PropertyValue::Kind::String;
        else {
            static_assert(std::is_pointer_v<T>, "unsupported field type");
            return PropertyValue::Kind::Object;
        }
    }
    ObjectType type_;
};

}  // namespace hop
