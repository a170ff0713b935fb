#pragma once
// How the settings show on a screen, the same on the main menu and in a level: the jump
// mode's two pictures and caption, and the store's counters as texts.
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

/// The four counter texts of a menu, shown from the store.
struct CounterTexts {
    Text* coins = nullptr;
    Text* growItems = nullptr;
    Text* saviours = nullptr;
    Text* stones = nullptr;
};
void showStoredCounters(const ProgressStore& store, const CounterTexts& texts);

}  // namespace hop
