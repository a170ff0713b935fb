#pragma once
// The sixteen keys the game keeps in the progress store. This is the one place the save
// format is fixed: every absent key reads as 0 or empty text, and that is always its
// first-run meaning, so there is no version number and nothing to migrate.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace hop {
class ProgressStore;
}

namespace hop::keys {

// The four item counters; a level saves them together, in the order of kItemCounters.
inline constexpr std::string_view Coins = "Coins";
inline constexpr std::string_view Stones = "Tas";
inline constexpr std::string_view GrowItems = "Buyutucu";
inline constexpr std::string_view Saviours = "Kurtarici";

/// Highest selectable level, 1..51 once the main menu has started; 51 = all fifty done.
inline constexpr std::string_view HighestLevel = "bolum";

// Settings: 0 is on (and hold-mode jumping), so a first run has everything on.
inline constexpr std::string_view SoundOff = "Sound";
inline constexpr std::string_view MusicOff = "Music";
inline constexpr std::string_view JumpMode = "Jump";

// Characters: the chosen one (0, 1, 2) and whether the second and third are bought.
inline constexpr std::string_view SelectedCharacter = "CharSec";
inline constexpr std::string_view SecondCharacterOwned = "Char2al";
inline constexpr std::string_view ThirdCharacterOwned = "Char3al";

// Review prompt: the main-menu start counter (may go negative) and the player's answer.
inline constexpr std::string_view ReviewStartCount = "girisSayisi";
inline constexpr std::string_view ReviewAgreed = "oyVerdi";

// Daily reward: its start counter, the date of the last check (text) and the streak day.
inline constexpr std::string_view DailyStartCount = "AcmaSayisi";
inline constexpr std::string_view DailyLastDate = "PlayDateOld";
inline constexpr std::string_view DailyStreakDay = "Gun";

enum class KeyType { Int, Text };

struct KeyInfo {
    std::string_view name;
    KeyType type;
};

/// Every key the game uses, in the order of the table above.
inline constexpr std::array<KeyInfo, 16> kAllKeys{{
    {Coins, KeyType::Int},
    {Stones, KeyType::Int},
    {GrowItems, KeyType::Int},
    {Saviours, KeyType::Int},
    {HighestLevel, KeyType::Int},
    {SoundOff, KeyType::Int},
    {MusicOff, KeyType::Int},
    {JumpMode, KeyType::Int},
    {SelectedCharacter, KeyType::Int},
    {SecondCharacterOwned, KeyType::Int},
    {ThirdCharacterOwned, KeyType::Int},
    {ReviewStartCount, KeyType::Int},
    {ReviewAgreed, KeyType::Int},
    {DailyStartCount, KeyType::Int},
    {DailyLastDate, KeyType::Text},
    {DailyStreakDay, KeyType::Int},
}};

/// The order a level writes its counters in after every change of any of them.
inline constexpr std::array<std::string_view, 4> kItemCounters{Coins, GrowItems, Saviours, Stones};

/// The most an item counter holds. Far past anything play earns, and far enough under the
/// integer limit that no pickup, purchase or reward can overflow from it.
inline constexpr int kMaxItemCount = 999'999'999;

/// Brings every item counter above kMaxItemCount down to it (only a hand-edited store holds
/// one) and returns one line per counter it changed, for the log.
std::vector<std::string> capItemCounters(ProgressStore& store);

/// The game's entry for a key, or nullptr for a key the game does not use.
const KeyInfo* findKey(std::string_view name);

}  // namespace hop::keys
