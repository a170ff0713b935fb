#pragma once
// What the settings switches of the main menu and of a level share: flipping a setting in
// the store, the jump mode's two pictures and caption, and the store's counters as texts.
#include <string_view>

namespace hop {

class Image;
class ProgressStore;
class Text;

inline constexpr std::string_view kHoldModeLabel = "Hold Down";
inline constexpr std::string_view kPressModeLabel = "Press";

/// Hold mode: the hold picture on, the press picture off, "Hold Down"; press mode the other
/// way round. Null parts are skipped.
void showJumpMode(Image* holdPicture, Image* pressPicture, Text* caption, bool holdMode);

/// Flips a switch the store keeps as 0 = on ("Sound", "Music"): writes the store and the
/// screen's copy `on`; returns the new state.
bool flipSetting(ProgressStore& store, std::string_view key, bool& on);
/// Flips "Jump" between hold mode (0) and press mode (1); returns whether hold mode is on.
bool flipJumpMode(ProgressStore& store);

/// The four counter texts of a menu, shown from the store.
struct CounterTexts {
    Text* coins = nullptr;
    Text* growItems = nullptr;
    Text* saviours = nullptr;
    Text* stones = nullptr;
};
void showStoredCounters(const ProgressStore& store, const CounterTexts& texts);

}  // namespace hop
