/*
 * Converts between the text a map property holds and the values of behaviour fields, and decides
 * which Tiled types may fill which kind of field. One table, indexed by kind, supplies both the
 * message names and the Tiled types. The parsers walk the text with a shared position that the
 * helpers advance, and they accept a text only when all of it has been consumed.
 */
#include "game/types/field_value.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace hop {

namespace {

/// What each kind is called in messages and which Tiled property type writes it (kinds
/// Tiled has no type for are written as strings), in the order of PropertyValue::Kind.
struct KindText {
    PropertyValue::Kind kind;
    const char* name;
    const char* tiledType;
};
constexpr KindText kKindTexts[] = {
    {PropertyValue::Kind::Bool, "bool", "bool"},
    {PropertyValue::Kind::Int, "int", "int"},
    {PropertyValue::Kind::Float, "float", "float"},
    {PropertyValue::Kind::String, "string", "string"},
    {PropertyValue::Kind::Vec2, "vector", "string"},
    {PropertyValue::Kind::Color, "color", "color"},
    {PropertyValue::Kind::Object, "object", "object"},
    {PropertyValue::Kind::ObjectList, "object list", "string"},
    {PropertyValue::Kind::Template, "prefab name", "string"},
    {PropertyValue::Kind::Choice, "choice", "string"},
};

// Checked at compile time because textOf indexes the table by the kind's number, so a swapped row
// would give wrong names. The count test relies on Choice being the last enumerator.
constexpr bool inKindOrder() {
    for (size_t i = 0; i < std::size(kKindTexts); ++i)
        if (static_cast<size_t>(kKindTexts[i].kind) != i) return false;
    return static_cast<size_t>(PropertyValue::Kind::Choice) + 1 == std::size(kKindTexts);
}
static_assert(inKindOrder(), "kKindTexts needs one row per kind, in the enum's order");

// Null for a number outside the table; the callers then fall back to "?" and "string".
const KindText* textOf(PropertyValue::Kind kind) {
    const auto at = static_cast<size_t>(kind);
    return at < std::size(kKindTexts) ? &kKindTexts[at] : nullptr;
}

}  // namespace

const char* kindName(PropertyValue::Kind kind) {
    const KindText* text = textOf(kind);
    return text ? text->name : "?";
}

const char* tiledTypeOf(PropertyValue::Kind kind) {
    const KindText* text = textOf(kind);
    return text ? text->tiledType : "string";
}

// Looser than tiledTypeOf: a field may also take types whose text or number converts without loss
// of meaning, such as an int for a float field. The switch has no default, and a kind outside the
// enum is refused after it.
bool fieldAccepts(PropertyValue::Kind kind, const std::string& tiledType) {
    switch (kind) {
        case PropertyValue::Kind::Bool:
            return tiledType == "bool";
        case PropertyValue::Kind::Int:
            return tiledType == "int";
        case PropertyValue::Kind::Float:
            return tiledType == "float" || tiledType == "int";
        case PropertyValue::Kind::String:
            return tiledType == "string" || tiledType == "file" || tiledType == "color";
        case PropertyValue::Kind::Color:
            return tiledType == "color";
        case PropertyValue::Kind::Object:
            return tiledType == "object";
        case PropertyValue::Kind::Template:
            return tiledType == "string" || tiledType == "file";
        case PropertyValue::Kind::Vec2:
        case PropertyValue::Kind::ObjectList:
        case PropertyValue::Kind::Choice:
            return tiledType == "string";
    }
    return false;
}

std::string vectorText(Vec2 v) {
    char text[64];
    // %g keeps six significant digits and drops trailing zeros, so (1.5, 2) becomes "1.5, 2",
    // which parseVectorText reads back.
    std::snprintf(text, sizeof text, "%g, %g", static_cast<double>(v.x), static_cast<double>(v.y));
    return text;
}

std::string colourText(Color c) {
    auto byte = [](float f) {
        // Clamping keeps each channel within two hex digits: 1.2 gives ff, and 0.5 gives 127.5,
        // rounded to 128, written 80.
        float clamped = f < 0 ? 0 : (f > 1 ? 1 : f);
        return static_cast<unsigned>(std::lround(clamped * 255));
    };
    char text[16];
    std::snprintf(text, sizeof text, "#%02x%02x%02x%02x", byte(c.a), byte(c.r), byte(c.g),
                  byte(c.b));
    return text;
}

namespace {

void skipSpaces(const std::string& text, size_t& at) {
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
}

/// One number from `text` at `at`, skipping spaces before and after.
bool readNumber(const std::string& text, size_t& at, double& out) {
    skipSpaces(text, at);
    const char* begin = text.c_str() + at;
    char* end = nullptr;
    out = std::strtod(begin, &end);
    // strtod leaves end at begin when it finds no number; it also accepts "inf" and "nan", and
    // returns infinity on overflow, which the finite test refuses.
    if (end == begin || !std::isfinite(out)) return false;
    at += static_cast<size_t>(end - begin);
    skipSpaces(text, at);
    return true;
}

}  // namespace

bool parseVectorText(const std::string& text, Vec2& out) {
    size_t at = 0;
    double x = 0, y = 0;
    if (!readNumber(text, at, x) || at >= text.size() || text[at] != ',') return false;
    ++at;
    // Anything left after the second number fails the text, so "1, 2, 3" is refused. `out` is
    // written only once both numbers have been read.
    if (!readNumber(text, at, y) || at != text.size()) return false;
    out = {static_cast<float>(x), static_cast<float>(y)};
    return true;
}

bool parseColourText(const std::string& text, Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    for (size_t i = 1; i < text.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    // Two digits at `at` become a channel from 0 to 1: "80" is 128, about 0.502. The digits were
    // checked above, so stoi has no reason to throw.
    auto hex = [&](size_t at) { return std::stoi(text.substr(at, 2), nullptr, 16) / 255.0f; };
    // With nine characters the first pair is alpha, so red starts at 3; with seven, red starts at
    // 1 and the colour is opaque.
    if (text.size() == 9)
        out = {hex(3), hex(5), hex(7), hex(1)};
    else
        out = {hex(1), hex(3), hex(5), 1};
    return true;
}

// Ids are appended as they are read, so after a false return `out` may hold those before the bad
// entry: "3, x" leaves 3 in it.
bool parseObjectIds(const std::string& text, std::vector<int>& out) {
    out.clear();
    size_t at = 0;
    skipSpaces(text, at);
    if (at == text.size()) return true;
    while (true) {
        skipSpaces(text, at);
        size_t start = at;
        long id = 0;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
            id = id * 10 + (text[at] - '0');
            if (id > 1000000000) return false;
            ++at;
        }
        // No digits means an empty entry or a stray character, so "3,,7" and a trailing comma as
        // in "3," both fail; an id of 0 is refused too.
        if (at == start || id == 0) return false;
        out.push_back(static_cast<int>(id));
        skipSpaces(text, at);
        if (at == text.size()) return true;
        if (text[at] != ',') return false;
        ++at;
    }
}

}  // namespace hop
