/*
 * Describes each level setting once, in a table that holds its name, kind, default, range and the
 * functions that write, read and hand it on. Values are looked up by name, checked against the
 * entry's kind and range, and only then written into a LevelSettings. The menu scenes send their
 * fixed shop prices through the same checks, where a refused value keeps its default and adds a
 * reason to a list. giveLevelManager finally copies the settings that the level manager also
 * keeps.
 */
#include "game/control/level_settings.h"

#include <map>
#include <type_traits>

#include "game/control/level_manager.h"
#include "game/menus/level_select.h"
#include "game/menus/main_menu.h"
#include "game/menus/shop.h"
#include "platform/engine/log.h"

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
        // A member of another type stops the build here instead of getting a wrong kind.
        static_assert(std::is_same_v<T, Color>, "a level setting is an int, float, text or colour");
        s.kind = K::Color;
    }
    // Reads the one field that matches the member's type and does not look at v.kind, so
    // settingRefusal must have accepted the value first.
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
    // The kind is captured by value because this function outlives the local s.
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
    // Without a manager member giveManager stays empty, which giveLevelManager tests before
    // calling.
    if (manager)
        s.giveManager = [member, manager](const LevelSettings& in, OyunYoneticisi& m) {
            m.*manager = in.*member;
        };
    // The default comes from a freshly built LevelSettings through the getter, so s.get must be
    // set before this line, and the struct remains the only place that states defaults.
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

// The table is static and const, so the returned pointer stays valid; an unknown name gives
// nullptr.
const LevelSetting* findLevelSetting(const std::string& name) {
    for (const LevelSetting& s : levelSettings())
        if (s.name == name) return &s;
    return nullptr;
}

std::string settingRefusal(const LevelSetting& setting, const PropertyValue& value) {
    // The kind is compared first, since value.i means something only for an int.
    if (value.kind != setting.kind)
        return std::string("is ") + kindName(value.kind) + ", the setting is " +
               kindName(setting.kind);
    // An empty string means accepted. Ranges apply to ints alone, so a float, text or colour of
    // the right kind passes.
    if (setting.kind != PropertyValue::Kind::Int ||
        (value.i >= setting.minimum && value.i <= setting.maximum))
        return {};
    // For example, a muzikNo of 7 "is 7; it must be from 0 to 5", and a price of 0 "is 0; it must
    // be 1 or more".
    return "is " + std::to_string(value.i) + "; it must be " +
           (setting.maximum == kNoLimit ? std::to_string(setting.minimum) + " or more"
                                        : "from " + std::to_string(setting.minimum) + " to " +
                                              std::to_string(setting.maximum));
}

const std::vector<SceneSetting>& sceneSettingValues(int sceneIndex) {
    // Each menu's shop prices; the same names a level's map sets its own with.
    static const std::map<int, std::vector<SceneSetting>> declared = {
        {AnaSayfa::kSceneIndex,
         {{"TasFiyat", 40},
          {"buyutucuFiyat", 60},
          {"kurtariciFiyat", 100},
          {"char2Fiyat", 500},
          {"char3Fiyat", 1000}}},
        {Bolumler::kSceneIndex,
         {{"TasFiyat", 40},
          {"buyutucuFiyat", 60},
          {"kurtariciFiyat", 100},
          {"char2Fiyat", 500},
          {"char3Fiyat", 1000}}},
    };
    // Static, because the function returns a reference that must stay valid for scenes without an
    // entry.
    static const std::vector<SceneSetting> none;
    auto it = declared.find(sceneIndex);
    return it == declared.end() ? none : it->second;
}

LevelSettings applySceneSettings(const std::vector<SceneSetting>& values,
                                 std::vector<std::string>& refusals) {
    LevelSettings out;
    // A refusal skips only its own entry. If a name is given twice, the last accepted value wins.
    for (const SceneSetting& given : values) {
        std::string at = std::string("scene setting '") + given.name + "'";
        const LevelSetting* setting = findLevelSetting(given.name);
        if (!setting) {
            refusals.push_back(at + " is not a level setting");
            continue;
        }
        // Only the number is filled in; the kind stays at PropertyValue's default, which has to be
        // Int for these values to pass.
        PropertyValue v;
        v.i = given.value;
        std::string why = settingRefusal(*setting, v);
        if (!why.empty()) {
            refusals.push_back(at + " " + why);
            continue;
        }
        setting->set(out, v);
    }
    return out;
}

LevelSettings sceneSettings(int sceneIndex, Log& log) {
    std::vector<std::string> refusals;
    LevelSettings out = applySceneSettings(sceneSettingValues(sceneIndex), refusals);
    for (const std::string& why : refusals)
        log.line("scene " + std::to_string(sceneIndex) + ": " + why + "; the default stays");
    return out;
}

ShopPrices shopPricesOf(const LevelSettings& s) {
    // Filled by position, in the order the level manager's market() uses.
    return {s.TasFiyat, s.buyutucuFiyat, s.kurtariciFiyat, s.char2Fiyat, s.char3Fiyat};
}

void giveLevelManager(const LevelSettings& settings, OyunYoneticisi& manager) {
    // This has to run before the manager's start, which plays track muzikNo, and before the shop
    // is first used, which fixes the prices.
    for (const LevelSetting& s : levelSettings())
        if (s.giveManager) s.giveManager(settings, manager);
}

}  // namespace hop
