#pragma once
// What the main menu and the level select are both made of: the camera with the 9:16 fit,
// and the bar across the top with the four counters.
#include "platform/engine/math.h"

namespace hop {

class Engine;
class GameObject;
class Text;
class UiKit;

/// Half the height of a menu's view in world units (the title screen's heroes stand in it).
inline constexpr float kMenuViewHalfHeight = 8;

/// The "Main Camera" of a menu scene, clearing to `sky`, with the screen fit of the levels.
void buildMenuCamera(Engine& engine, Color sky);

struct MenuTopBar {
    GameObject* root = nullptr;  // "TopBar", filling the canvas; buttons go on it
    Text* coins = nullptr;
    Text* growItems = nullptr;
    Text* saviours = nullptr;
    Text* stones = nullptr;
};

/// The counters of coins, grow items, saviour items and stones in a row under the top
/// corners, which are left for a screen's buttons.
MenuTopBar buildMenuTopBar(const UiKit& kit, GameObject& canvas);

}  // namespace hop
