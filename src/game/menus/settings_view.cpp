/*
 * Translates between the stored settings and what a screen shows. Sound and music are stored
 * inverted, 0 for on, and a screen works on its own copies once readSwitches has filled them. The
 * jump mode is read from the store each time it is flipped or shown.
 */
#include "game/menus/settings_view.h"

#include <string>

#include "game/control/progress_keys.h"
#include "game/ui_kit/toggle.h"
#include "platform/store/progress_store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace hop {

void showJumpMode(Image* holdPicture, Image* pressPicture, Text* caption, bool holdMode) {
    if (holdPicture) holdPicture->setEnabled(holdMode);
    if (pressPicture) pressPicture->setEnabled(!holdMode);
    if (caption) caption->setText(std::string(holdMode ? kHoldModeLabel : kPressModeLabel));
}

// Flips the screen's copy, not the stored value, so readSwitches must have run first. With on true
// it becomes false, 1 is stored and false is returned.
bool flipSetting(ProgressStore& store, std::string_view key, bool& on) {
    on = !on;
    store.setInt(key, on ? 0 : 1);
    return on;
}

bool flipJumpMode(ProgressStore& store) {
    // True when press mode was stored, which is also when the flip leads to hold mode: a stored 1
    // becomes 0 and the result is true.
    const bool hold = store.getInt(keys::JumpMode) != 0;
    store.setInt(keys::JumpMode, hold ? 0 : 1);
    return hold;
}

void SettingsSwitches::readSwitches(const ProgressStore& store) {
    SoundAcik = store.getInt(keys::SoundOff) == 0;
    musicAcik = store.getInt(keys::MusicOff) == 0;
}

void SettingsSwitches::MusicKontrolBtnRengi() {
    Toggle::show(MusicKontrolBtn, musicAcik);
}

void SettingsSwitches::SoundKontrolBtnRengi() {
    Toggle::show(SoundKontrolBtn, SoundAcik);
}

bool SettingsSwitches::showStoredJumpMode(const ProgressStore& store) {
    const bool holdMode = store.getInt(keys::JumpMode) == 0;
    showJumpMode(HoldB, PressB, JumpText, holdMode);
    return holdMode;
}

void showStoredCounters(const ProgressStore& store, const CounterTexts& texts) {
    struct Counter {
        Text* text;
        std::string_view key;
    };
    const Counter counters[] = {{texts.coins, keys::Coins},
                                {texts.growItems, keys::GrowItems},
                                {texts.saviours, keys::Saviours},
                                {texts.stones, keys::Stones}};
    for (const Counter& c : counters)
        if (c.text) c.text->setText(std::to_string(store.getInt(c.key)));
}

}  // namespace hop
