#pragma once
// What the settings switches of the main menu and of a level share: flipping a setting in
// the store, the jump mode's two pictures and caption, and the store's counters as texts.
#include <string_view>

namespace hop {

class Button;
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

/// The settings switches a screen shows (the main menu and every level have the same set)
/// and its copy of their states. The scene wires the controls; a missing one is skipped.
struct SettingsSwitches {
    bool musicAcik = false;
    bool SoundAcik = false;
    Button* MusicKontrolBtn = nullptr;
    Button* SoundKontrolBtn = nullptr;
    Button* JumpBtn = nullptr;
    Image* HoldB = nullptr;
    Image* PressB = nullptr;
    Text* JumpText = nullptr;

  protected:
    /// Both states from the store ("Sound", "Music": 0 = on).
    void readSwitches(const ProgressStore& store);
    /// Each switch's button shows its state.
    void MusicKontrolBtnRengi();
    void SoundKontrolBtnRengi();
    /// The jump button shows the stored mode; returns whether it is hold mode.
    bool showStoredJumpMode(const ProgressStore& store);
};

/// The four counter texts of a menu, shown from the store.
struct CounterTexts {
    Text* coins = nullptr;
    Text* growItems = nullptr;
    Text* saviours = nullptr;
    Text* stones = nullptr;
};
void showStoredCounters(const ProgressStore& store, const CounterTexts& texts);

}  // namespace hop
