#pragma once
// The panels that several screens share, built with the UI kit: the settings panel (sound,
// music and jump mode) of the main menu and of every level. The screen's behaviour takes
// the parts it drives from the returned struct.
#include <functional>

#include "game/menus/shop.h"

namespace hop {

class Button;
class GameObject;
class Image;
class MenuShop;
class Text;
class UiKit;

/// What the settings panel's controls run. With `reset` set the panel also offers the
/// reset of all progress ("ResetBtn").
/// The device row at the panel's foot, each button there only when its action is set:
/// vibrate ("TitretBtn"), rate the game in the store ("RateUsBtn"), the in-app review
/// ("ReviewBtn").
struct SettingsActions {
    std::function<void()> sound, music, jump, close;
    std::function<void()> reset = {};
    std::function<void()> vibrate = {}, rate = {}, review = {};
};

struct SettingsPanel {
    GameObject* panel = nullptr;  // "AyarlarPanel"
    Button* sound = nullptr;      // "SoundKontrolBtn"
    Button* music = nullptr;      // "MusicKontrolBtn"
    Button* jump = nullptr;       // "JumpBtn"
    Image* holdB = nullptr;       // "HoldB": shown in hold mode
    Image* pressB = nullptr;      // "PressB": shown in press mode
    Text* jumpText = nullptr;     // the jump button's caption, "Hold Down" or "Press"
    Button* close = nullptr;      // "AyarlarKapatBtn"
};

/// A modal settings panel over the whole of `canvas`.
SettingsPanel buildSettingsPanel(const UiKit& kit, GameObject& canvas,
                                 const SettingsActions& actions);

/// What the shop panel's controls run; `choose` and `buyCharacter` take the character's
/// number (1 to 3, 2 or 3).
struct ShopActions {
    std::function<void()> close, items, chars, buyGrowItem, buySaviour, buyStones;
    std::function<void(int)> choose, buyCharacter;
};

struct ShopPanel {
    ShopView view;               // the parts the shop drives ("MarketPanel", "Items", ...)
    Button* close = nullptr;     // "MarketKapatBtn"
    Button* itemsTab = nullptr;  // "ItemsBtn"
    Button* charsTab = nullptr;  // "CharsBtn"
    Button* choose[3] = {};      // "Char1Sec", "Char2SecBtn", "Char3SecBtn"
};

/// The modal shop panel "MarketPanel" over the whole of `canvas`, with its two tabs: the
/// items ("BuyutucuAlBtn", "KurtariciAlBtn", "TasAlBtn", each with its price) and the
/// characters (portraits, buy groups "Char2al" / "Char3al" with "Char2alBtn" / "Char3alBtn",
/// choose groups "Char2Sec" / "Char3Sec").
ShopPanel buildShopPanel(const UiKit& kit, GameObject& canvas, const ShopPrices& prices,
                         const ShopActions& actions);

/// Builds the shop panel of a menu screen, bound to its operations, and hands it the parts.
void buildMenuShop(const UiKit& kit, GameObject& canvas, MenuShop& screen);

/// A modal question "ResetPanel" with "ResetYesBtn" and "ResetNoBtn"; returns the panel.
GameObject& buildResetQuestion(const UiKit& kit, GameObject& canvas, std::function<void()> yes,
                               std::function<void()> no);

/// Hands the panel's parts to a screen's fields of the same names (the main menu and the
/// level manager both have them).
template <class Screen>
void takeSettingsPanel(Screen& screen, const SettingsPanel& panel) {
    screen.AyarlarPanel = panel.panel;
    screen.SoundKontrolBtn = panel.sound;
    screen.MusicKontrolBtn = panel.music;
    screen.JumpBtn = panel.jump;
    screen.HoldB = panel.holdB;
    screen.PressB = panel.pressB;
    screen.JumpText = panel.jumpText;
}

}  // namespace hop
