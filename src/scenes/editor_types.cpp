/*
 * Writes two JSON files for the Tiled editor from the tables the game itself uses: the level
 * settings become members of a map class, and each object type becomes an entry with its
 * properties. Both builders pass every default through editorValue, which picks the JSON form for
 * its kind, and object types also get a colour from colourFor. The results are returned as text;
 * nothing is written to disk here.
 */
#include "scenes/editor_types.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "game/control/level_settings.h"
#include "game/types/object_types.h"

namespace hop {
namespace {

/// A colour per type name that stays the same from one generation to the next.
std::string colourFor(const std::string& name) {
    static const char* palette[] = {"#ffe0533d", "#ff3d8be0", "#ff48b04a", "#ffd69a1f",
                                    "#ff9b59d0", "#ff2fb3a6", "#ffe05a9e", "#ff7a8a99",
                                    "#ffb5651d", "#ff5c6bc0"};
    // FNV-1a hash: unsigned arithmetic wraps on overflow, which the hash relies on. The cast to
    // uint8_t keeps bytes above 127 from being sign-extended where char is signed, so a name gets
    // the same colour on every platform. Two names may share a colour, as the palette is short.
    uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return palette[h % (sizeof palette / sizeof palette[0])];
}

/// A field's C++ default as the editor writes a property value.
nlohmann::json editorValue(const PropertyValue& v) {
    using K = PropertyValue::Kind;
    switch (v.kind) {
        case K::Bool:
            return v.b;
        case K::Int:
            return v.i;
        case K::Float: {
            // The float's own shortest text (0.35, not 0.3499999940395355).
            char text[32];
            std::snprintf(text, sizeof text, "%.7g", static_cast<double>(v.f));
            // Parsed back to a double so that the value is written as a JSON number and not as
            // quoted text.
            return std::strtod(text, nullptr);
        }
        case K::String:
        case K::Choice:
        case K::Template:
            return v.s;
        case K::Vec2:
            return vectorText(v.v);
        case K::Color:
            return colourText(v.c);
        case K::Object:
        case K::ObjectList:
            // A type's default can only be "none": map object ids belong to a map.
            return v.kind == K::Object ? nlohmann::json(0) : nlohmann::json("");
    }
    // Every case above returns; this covers a kind value outside the enum.
    return 0;
}

}  // namespace

std::string tiledProjectJson() {
    nlohmann::json members = nlohmann::json::array();
    for (const LevelSetting& s : levelSettings())
        members.push_back({{"name", s.name},
                           {"type", tiledTypeOf(s.kind)},
                           {"value", editorValue(s.defaultValue)}});
    nlohmann::json level = {{"color", "#ffa0a0a4"}, {"drawFill", true}, {"id", 1},
                            {"members", members},   {"name", "Level"},  {"type", "class"},
                            {"useAs", {"map"}}};
    nlohmann::json project = {{"automappingRulesFile", ""},
                              {"commands", nlohmann::json::array()},
                              {"extensionsPath", "extensions"},
                              {"folders", {"."}},
                              {"objectTypesFile", "objecttypes.json"},
                              {"propertyTypes", {level}}};
    return project.dump(4) + "\n";
}

std::string tiledObjectTypesJson(const ObjectTypes& types) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& [name, type] : types.all()) {
        nlohmann::json props = nlohmann::json::array();
        for (const ObjectField& f : type.fields)
            props.push_back({{"name", f.name},
                             {"type", tiledTypeOf(f.kind)},
                             {"value", editorValue(f.defaultValue)}});
        out.push_back({{"color", colourFor(name)}, {"name", name}, {"properties", props}});
    }
    return out.dump(4) + "\n";
}

}  // namespace hop
