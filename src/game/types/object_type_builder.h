#pragma once
// Declares object types field by field with member pointers. A family's shared fields are
// declared once on its base behaviour and every member inherits them:
//
//   const auto walkers = ObjectFamily<Walker>("walker")
//       .field("speed", &Walker::speed)
//       .field("target", &Walker::target, kRequired);
//   types.add(walkers.member<Salyangoz>("Salyangoz").prefab("snail").build());
//   types.add(walkers.member<Kirpi>("Kirpi").prefab("hedgehog")
//                 .field("spikes", &Kirpi::spikes).build());
//
// A lone type is a builder of its own: ObjectTypeBuilder<JumpButton>("JumpButton")...
// The defaults the editor shows are read from a freshly made behaviour of each type, so a
// member that sets its own constants shows them.
#include <concepts>
#include <string>
#include <type_traits>
#include <vector>

#include "game/types/object_types.h"

namespace hop {

/// Pass as `required` to make a map set the field on every object of the type.
inline constexpr bool kRequired = true;

namespace field_detail {

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

template <class T>
constexpr PropertyValue::Kind kindOf() {
    using K = PropertyValue::Kind;
    if constexpr (std::is_same_v<T, bool>)
        return K::Bool;
    else if constexpr (std::is_same_v<T, int>)
        return K::Int;
    else if constexpr (std::is_same_v<T, float>)
        return K::Float;
    else if constexpr (std::is_same_v<T, std::string>)
        return K::String;
    else if constexpr (std::is_same_v<T, Vec2>)
        return K::Vec2;
    else if constexpr (std::is_same_v<T, Color>)
        return K::Color;
    else if constexpr (std::is_same_v<T, PrefabRef>)
        return K::Template;
    else if constexpr (IsVector<T>::value) {
        static_assert(std::is_pointer_v<typename T::value_type>,
                      "lists hold object or component pointers");
        return K::ObjectList;
    } else {
        static_assert(std::is_pointer_v<T>, "unsupported field type");
        return K::Object;
    }
}

/// The pointer a field of type P (GameObject*, Transform*, or a component pointer) takes for
/// a referenced object; `error` says when the object lacks the component.
template <class P>
P pointerFor(GameObject* object, std::string& error) {
    if (!object) return nullptr;
    if constexpr (std::is_same_v<P, GameObject*>)
        return object;
    else if constexpr (std::is_same_v<P, Transform*>)
        return &object->transform();
    else {
        using C = std::remove_pointer_t<P>;
        C* component = object->getComponent<C>();
        if (!component)
            error = "the referenced object '" + object->name() + "' lacks the needed component";
        return component;
    }
}

template <class B, class T>
ObjectField makeField(std::string name, T B::*member, bool required) {
    ObjectField f;
    f.name = std::move(name);
    f.required = required;
    f.kind = kindOf<T>();
    f.set = [member](Component& c, const PropertyValue& v) -> std::string {
        T& out = static_cast<B&>(c).*member;
        std::string error;
        if constexpr (std::is_same_v<T, bool>)
            out = v.b;
        else if constexpr (std::is_same_v<T, int>)
            out = v.i;
        else if constexpr (std::is_same_v<T, float>)
            out = v.f;
        else if constexpr (std::is_same_v<T, std::string>)
            out = v.s;
        else if constexpr (std::is_same_v<T, Vec2>)
            out = v.v;
        else if constexpr (std::is_same_v<T, Color>)
            out = v.c;
        else if constexpr (std::is_same_v<T, PrefabRef>)
            out = PrefabRef{v.s, v.prefab};
        else if constexpr (IsVector<T>::value) {
            T list;
            for (GameObject* o : v.objects) {
                list.push_back(pointerFor<typename T::value_type>(o, error));
                if (!error.empty()) return error;
            }
            out = std::move(list);
        } else {
            T p = pointerFor<T>(v.object, error);
            if (error.empty()) out = p;
        }
        return error;
    };
    f.get = [member, kind = f.kind](const Component& c) {
        const T& in = static_cast<const B&>(c).*member;
        PropertyValue v;
        v.kind = kind;
        if constexpr (std::is_same_v<T, bool>)
            v.b = in;
        else if constexpr (std::is_same_v<T, int>)
            v.i = in;
        else if constexpr (std::is_same_v<T, float>)
            v.f = in;
        else if constexpr (std::is_same_v<T, std::string>)
            v.s = in;
        else if constexpr (std::is_same_v<T, Vec2>)
            v.v = in;
        else if constexpr (std::is_same_v<T, Color>)
            v.c = in;
        else if constexpr (std::is_same_v<T, PrefabRef>) {
            v.s = in.name;
            v.prefab = in.object;
        } else if constexpr (IsVector<T>::value) {
            for (auto* p : in) {
                if constexpr (std::is_same_v<typename T::value_type, GameObject*>)
                    v.objects.push_back(p);
                else
                    v.objects.push_back(p ? &p->gameObject() : nullptr);
            }
        } else if constexpr (std::is_same_v<T, GameObject*>) {
            v.object = in;
        } else {
            v.object = in ? &in->gameObject() : nullptr;
        }
        return v;
    };
    return f;
}

}  // namespace field_detail

/// The field declarations a family base and a type builder share; `Self` is the builder.
template <class B, class Self>
class FieldDeclarations {
  public:
    /// A field set from a property of the same name. Member types: bool, int, float,
    /// std::string, Vec2, Color, PrefabRef, GameObject*, Transform*, a component pointer
    /// (looked up on the referenced object), or a std::vector of those pointers.
    /// The member may be one `B` inherits.
    template <class T, class C>
    requires std::derived_from<B, C> Self& field(std::string name, T C::*member,
                                                 bool required = false) {
        return add(field_detail::makeField<C, T>(std::move(name), member, required));
    }
    /// A text field that takes one of `choices` only.
    template <class C>
    requires std::derived_from<B, C> Self& choice(std::string name, std::string C::*member,
                                                  std::vector<std::string> choices,
                                                  bool required = false) {
        ObjectField f = field_detail::makeField(std::move(name), member, required);
        f.kind = PropertyValue::Kind::Choice;
        f.choices = std::move(choices);
        auto read = f.get;
        f.get = [read](const Component& c) {
            PropertyValue v = read(c);
            v.kind = PropertyValue::Kind::Choice;
            return v;
        };
        return add(std::move(f));
    }
    /// Takes over the shared fields of a family whose base `P` this behaviour derives from.
    template <class P, class Other>
    Self& inherit(const FieldDeclarations<P, Other>& base) {
        static_assert(std::derived_from<B, P>, "a member's behaviour derives from its family's");
        for (const ObjectField& f : base.fields_) add(f);
        return static_cast<Self&>(*this);
    }

  protected:
    template <class, class>
    friend class FieldDeclarations;

    /// The fields another declaration holds (a builder reads a companion's).
    template <class P, class Other>
    static const std::vector<ObjectField>& fieldsOf(const FieldDeclarations<P, Other>& d) {
        return d.fields_;
    }

    Self& add(ObjectField f) {
        for (const ObjectField& known : fields_)
            if (known.name == f.name && fault_.empty())
                fault_ = "field '" + f.name + "' is declared twice";
        fields_.push_back(std::move(f));
        return static_cast<Self&>(*this);
    }
    std::vector<ObjectField> fields_;
    std::string fault_;
};

template <class B>
class ObjectTypeBuilder;

/// The shared fields of a family of types whose behaviours derive from `B`.
template <class B>
class ObjectFamily : public FieldDeclarations<B, ObjectFamily<B>> {
  public:
    explicit ObjectFamily(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

    /// A member type: behaviour `M` (derived from `B`) with the family's fields.
    template <class M>
    ObjectTypeBuilder<M> member(std::string typeName) const {
        ObjectTypeBuilder<M> builder(std::move(typeName));
        builder.inherit(*this);
        builder.family(name_);
        return builder;
    }

  private:
    std::string name_;
};

/// One object type with behaviour `B`.
template <class B>
class ObjectTypeBuilder : public FieldDeclarations<B, ObjectTypeBuilder<B>> {
  public:
    explicit ObjectTypeBuilder(std::string name) {
        type_.name = std::move(name);
        type_.addBehaviour = [](GameObject& o) -> Component* { return &o.addComponent<B>(); };
    }
    ObjectTypeBuilder& prefab(std::string p) {
        type_.prefab = std::move(p);
        return *this;
    }
    ObjectTypeBuilder& family(std::string name) {
        type_.family = std::move(name);
        return *this;
    }
    /// A second behaviour `C` that every object of the type carries (after `B`), with the
    /// fields declared in `fields`; a map object sets them as it sets the type's own.
    template <class C>
    ObjectTypeBuilder& companion(const ObjectFamily<C>& fields) {
        auto first = std::move(type_.addBehaviour);
        type_.addBehaviour = [first](GameObject& o) -> Component* {
            Component* made = first(o);
            o.addComponent<C>();
            return made;
        };
        for (ObjectField f : this->fieldsOf(fields)) {
            f.set = [set = f.set, name = f.name](Component& c, const PropertyValue& v) {
                C* other = c.gameObject().getComponent<C>();
                return other ? set(*other, v) : "field '" + name + "' has no behaviour to set";
            };
            f.get = [get = f.get, kind = f.kind](const Component& c) {
                const C* other = c.gameObject().getComponent<C>();
                if (other) return get(*other);
                PropertyValue none;
                none.kind = kind;
                return none;
            };
            this->add(std::move(f));
        }
        return *this;
    }
    /// A test of the behaviour's fields once they are set; `test(const B&)` returns "" or
    /// what a map must add, naming the property. A map that fails it is refused.
    template <class Test>
    ObjectTypeBuilder& check(Test test) {
        type_.check = [test](const Component& c) { return test(static_cast<const B&>(c)); };
        return *this;
    }
    /// The type, with each field's default read from a freshly made behaviour.
    ObjectType build() {
        GameObject probe(type_.name);
        const Component& fresh = *type_.addBehaviour(probe);
        for (ObjectField& f : this->fields_) f.defaultValue = f.get(fresh);
        type_.fields = std::move(this->fields_);
        type_.fault = std::move(this->fault_);
        return std::move(type_);
    }

  private:
    ObjectType type_;
};

}  // namespace hop
