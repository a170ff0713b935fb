#pragma once
// The object types a level map may place: for each type name, the prefab it is made from,
// the behaviour it carries and the public fields a map property may set. The application
// owns one table per engine (installed as an engine system, see game/types/game_types.h);
// each subsystem folder adds its own types to it with the builder of
// game/types/object_type_builder.h.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/types/field_value.h"
#include "platform/engine/engine_system.h"
#include "platform/engine/game_object.h"

namespace hop {

/// One field of a behaviour that a map property of the same name sets.
struct ObjectField {
    std::string name;
    PropertyValue::Kind kind = PropertyValue::Kind::Int;
    /// A map must set it on every object of the type.
    bool required = false;
    /// The texts a Choice field accepts.
    std::vector<std::string> choices;
    /// The value a freshly made behaviour of the type holds (what the editor shows).
    PropertyValue defaultValue;
    /// Writes the value into the behaviour; returns an error text or "" on success.
    std::function<std::string(Component&, const PropertyValue&)> set;
    /// Reads the field back (defaults, and prefab names a map left alone).
    std::function<PropertyValue(const Component&)> get;
};

struct ObjectType {
    std::string name;
    /// Where the type was registered ("src/game/control/control_types.cpp:14"), for the
    /// message that refuses a second type of the same name.
    std::string origin;
    /// The family whose shared fields the type inherits, empty for none.
    std::string family;
    /// Prefab file name under assets/prefabs/ without ".json"; empty for none.
    std::string prefab;
    /// Adds the type's behaviour to a freshly made object; empty for pure prefabs.
    std::function<Component*(GameObject&)> addBehaviour;
    /// Inherited fields first, in the family's order, then the type's own.
    std::vector<ObjectField> fields;
    /// Run on the behaviour once the prefab and the map have set its fields: "" when it can
    /// work, else what is missing, naming the property (for fields that only some settings
    /// need, such as the markers of one direction of travel). Empty for none.
    std::function<std::string(const Component&)> check;
    /// What the builder found wrong (a field declared twice); such a type is refused.
    std::string fault;

    const ObjectField* field(std::string_view n) const {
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

    /// Adds a type. A second type of a name already taken, or a type the builder found
    /// faulty, is not added; the refusal is kept in problems(), naming the registrations.
    /// `file` and `line` default to the caller's place (what std::source_location gives,
    /// spelt so that the clang tools of the project's Debian read it too).
    void add(ObjectType type, const char* file = __builtin_FILE(), int line = __builtin_LINE());
    const ObjectType* find(std::string_view name) const;
    const std::map<std::string, ObjectType, std::less<>>& all() const { return types_; }
    /// One line per refused registration, in the order they happened.
    const std::vector<std::string>& problems() const { return problems_; }

  private:
    std::map<std::string, ObjectType, std::less<>> types_;
    std::vector<std::string> problems_;
};

}  // namespace hop
