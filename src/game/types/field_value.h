#pragma once
// What a map property gives a behaviour field: the kinds of field a map can set, and one
// value of any kind, as the loader hands it over and as the editor's defaults are read.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/math.h"

namespace hop {

/// A field that names a prefab (template) to make objects from: what a thrower throws,
/// what a box releases. The loader resolves the name to the prefab's template object.
struct PrefabRef {
    std::string name;
    std::shared_ptr<const GameObject> object;
};

/// A map property after parsing. Object kinds carry the referenced scene objects (resolved
/// after every object of the map exists).
struct PropertyValue {
    enum class Kind { Bool, Int, Float, String, Vec2, Color, Object, ObjectList, Template, Choice };
    Kind kind = Kind::Int;
    bool b = false;
    int i = 0;
    float f = 0;
    /// String and Choice; the prefab's name for Template.
    std::string s;
    Vec2 v;
    Color c;
    GameObject* object = nullptr;
    std::vector<GameObject*> objects;
    std::shared_ptr<const GameObject> prefab;
};

/// The kind as a designer reads it in a message: "int", "vector", "object list", ...
const char* kindName(PropertyValue::Kind kind);

/// The Tiled property type a field of that kind takes in the editor.
const char* tiledTypeOf(PropertyValue::Kind kind);

/// Whether a Tiled property of `tiledType` may set a field of `kind`.
bool fieldAccepts(PropertyValue::Kind kind, const std::string& tiledType);

/// "x, y" as the editor shows a vector field; "#AARRGGBB" for a colour.
std::string vectorText(Vec2 v);
std::string colourText(Color c);

/// The reverse of vectorText (any spaces, one comma); false when the text is not two numbers.
bool parseVectorText(const std::string& text, Vec2& out);
/// "#AARRGGBB" or "#RRGGBB"; false for anything else.
bool parseColourText(const std::string& text, Color& out);
/// Object ids of a list field: "3, 7, 12" (empty for none); false on anything but ids.
bool parseObjectIds(const std::string& text, std::vector<int>& out);

}  // namespace hop
