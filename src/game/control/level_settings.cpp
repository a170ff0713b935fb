#include "game/control/level_settings.h"

#include <type_traits>

#include "game/control/level_manager.h"

namespace hop {
namespace {

/// Declares one setting from a LevelSettings member; `manager` names the level manager's
/// copy, when it keeps one.
template <class T>
LevelSetting declare(std::string name, T LevelSettings::*member,
                     T OyunYoneticisi::*manager = nullptr) {
    using K = PropertyValue::Kind;
    LevelSetting s;
    s.name = std::move(name);
    if constexpr (std::is_same_v<T, int>)
        s.kind = K::Int;
    else if constexpr (std::is_same_v<T, float>)
        s.kind = K::Float;
    else if constexpr (std::is_same_v<T, std::string>)
        s.kind = K::String;
    else {
        static_assert(std::is_same_v<T, Color>, "a level setting is an int, float, text or colour");
        s.kind = K::Color;
    }
    s.set = [member](LevelSettings& out, const PropertyValue& v) {
        if constexpr (std::is_same_v<T, int>)
            out.*member = v.i;
        else if constexpr (std::is_same_v<T, float>)
            out.*member = v.f;
        else if constexpr (std::is_same_v<T, std::string>)
            out.*member = v.s;
        else
            out.*member = v.c;
    };
    s.get = [member, kind = s.kind](const LevelSettings& in) {
        PropertyValue v;
        v.kind = kind;
        if constexpr (std::is_same_v<T, int>)
            v.i = in.*member;
        else if constexpr (std::is_same_v<T, float>)
            v.f = in.*member;
        else if constexpr (std::is_same_v<T, std::string>)
            v.s = in.*member;
        else
            v.c = in.*member;
        return v;
    };
    if (manager)
        s.giveManager = [member, manager](const LevelSettings& in, OyunYoneticisi& m) {
            m.*manager = in.*member;
        };
    s.defaultValue = s.get(LevelSettings{});
    return s;
}

/// An int setting a map may set only within [minimum, maximum].
LevelSetting within(LevelSetting s, int minimum, int maximum) {
    s.minimum = minimum;
    s.maximum = maximum;
    return s;
}

// Music tracks 0 to 5; a price of 0 or less would make an item free to farm.
constexpr int kLastTrack = 5;
constexpr int kNoLimit = std::numeric_limits<int>::max();

}  // namespace

const std::vector<LevelSetting>& levelSettings() {
    using L = LevelSettings;
    using M = OyunYoneticisi;
    // What each one means is told on its LevelSettings member and in docs/level-format.md.
    static const std::vector<LevelSetting> settings = {
        within(declare("muzikNo", &L::muzikNo, &M::muzikNo), 0, kLastTrack),
        within(declare("kurtariciFiyat", &L::kurtariciFiyat, &M::kurtariciFiyat), 1, kNoLimit),
        within(declare("buyutucuFiyat", &L::buyutucuFiyat, &M::buyutucuFiyat), 1, kNoLimit),
        within(declare("TasFiyat", &L::TasFiyat, &M::TasFiyat), 1, kNoLimit),
        within(declare("char2Fiyat", &L::char2Fiyat, &M::char2Fiyat), 1, kNoLimit),
        within(declare("char3Fiyat", &L::char3Fiyat, &M::char3Fiyat), 1, kNoLimit),
        declare("cameraSize", &L::cameraSize),
        declare("cameraY", &L::cameraY),
        declare("JumpTime", &L::jumpTime),
        declare("jumpforce", &L::jumpForce),
        declare("skyColor", &L::skyColor),
        declare("background", &L::background),
        declare("originX", &L::originX),
        declare("originY", &L::originY),
    };
    return settings;
}

const LevelSetting* findLevelSetting(const std::string& name) {
    for (const LevelSetting& s : levelSettings())
        if (s.name == name) return &s;
    return nullptr;
}

void giveLevelManager(const LevelSettings& settings, OyunYoneticisi& manager) {
    for (const LevelSetting& s : levelSettings())
        if (s.giveManager) s.giveManager(settings, manager);
}

}  // namespace hop
