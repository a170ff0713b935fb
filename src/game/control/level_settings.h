#pragma once
// The settings a level's map carries as map properties, each declared once here with its
// type, default and meaning. The map loader reads and checks them from this table, the
// level manager takes its share from it, and the editor's project file lists them with
// their defaults from it.
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "game/types/field_value.h"
#include "platform/engine/math.h"

namespace hop {

class Log;
class OyunYoneticisi;
struct ShopPrices;

/// What differs between levels. The defaults are those of a level whose map sets nothing.
struct LevelSettings {
    /// Music track of the level, 0..5 (0 is the menu theme).
    int muzikNo = 5;
    // In-level shop prices in coins.
    int kurtariciFiyat = 100;
    int buyutucuFiyat = 60;
    int TasFiyat = 40;
    int char2Fiyat = 500;
    int char3Fiyat = 1000;
    /// Half the visible height in world units, and the camera's height.
    float cameraSize = 8;
    float cameraY = 0;
    /// Hold-mode jump: longest rise in seconds and rising speed in units per second.
    float jumpTime = 0.35f;
    float jumpForce = 10;
    /// What the camera clears to behind the level art.
    Color skyColor{0.53f, 0.78f, 0.95f, 1};
    /// The world's parallax set under assets/backgrounds/, empty for none.
    std::string background;
    /// Where the world origin sits in the map, in tiles from the left and from the bottom.
    int originX = 0;
    int originY = 0;
};

/// One map property of a level.
struct LevelSetting {
    /// The map property's name, as the levels have it.
    std::string name;
    /// Int, Float, String or Color.
    PropertyValue::Kind kind = PropertyValue::Kind::Int;
    /// The value of a map that does not set it (read from LevelSettings{}).
    PropertyValue defaultValue;
    std::function<void(LevelSettings&, const PropertyValue&)> set;
    std::function<PropertyValue(const LevelSettings&)> get;
    /// The values a map may give an int setting; a map outside them is refused.
    int minimum = std::numeric_limits<int>::min();
    int maximum = std::numeric_limits<int>::max();
    /// Hands the value to the level manager; empty when the manager does not keep it.
    std::function<void(const LevelSettings&, OyunYoneticisi&)> giveManager;
};

/// Every level setting, in the order the editor lists them.
const std::vector<LevelSetting>& levelSettings();
const LevelSetting* findLevelSetting(const std::string& name);

/// Why `value` may not be given to `setting` ("is 0; it must be 1 or more"), or empty when
/// it may.
std::string settingRefusal(const LevelSetting& setting, const PropertyValue& value);

/// One value a scene built in code (a menu) gives a level setting of the same name.
struct SceneSetting {
    const char* name;
    int value;
};

/// What the scenes built in code declare, each scene its own list: the main menu's and the
/// level select's shop prices.
const std::vector<SceneSetting>& sceneSettingValues(int sceneIndex);

/// The settings with `values` given: checked as a map's properties are, so an unknown name or
/// a value out of bounds keeps the default and is told in `refusals`, one line each.
LevelSettings applySceneSettings(const std::vector<SceneSetting>& values,
                                 std::vector<std::string>& refusals);

/// The settings of a scene built in code: its declared values over the defaults; a refused
/// value is logged and keeps its default.
LevelSettings sceneSettings(int sceneIndex, Log& log);

/// The shop's prices among the settings, for a level or a menu.
ShopPrices shopPricesOf(const LevelSettings& settings);

/// Sets the level manager's copies of the settings it keeps (music track, prices).
void giveLevelManager(const LevelSettings& settings, OyunYoneticisi& manager);

}  // namespace hop
