/*
 * Creates the camera and the counter bar for menu scenes. Neither function keeps state: the camera
 * is found later by its name or tag, and the bar's text pointers are returned for the screen to
 * store.
 */
#include "scenes/menu_scene_parts.h"

#include "game/object_names.h"
#include "game/player/camera_fit.h"
#include "game/tags.h"
#include "game/ui_kit/ui_kit.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"

namespace hop {

using namespace ui_style;

void buildMenuCamera(Engine& engine, Color sky) {
    GameObject& camera = engine.createObject(std::string(names::MainCamera));
    camera.setTag(std::string(tags::MainCamera));
    // Stands back from z = 0, the plane where the title screen's heroes are placed.
    camera.transform().setPosition({0, 0, -10});
    Camera& view = camera.addComponent<Camera>();
    view.setOrthographicSize(kMenuViewHalfHeight);
    view.setBackgroundColor(sky);
    camera.addComponent<CameraResolution>();
}

MenuTopBar buildMenuTopBar(const UiKit& kit, GameObject& canvas) {
    MenuTopBar bar;
    bar.root = &kit.fill(canvas, "TopBar");
    struct Slot {
        const char* name;
        const char* icon;
        Text*& text;
    };
    // Each slot refers to a field of `bar`, which the loop fills.
    const Slot slots[] = {
        {"CoinCounter", "icon_coin", bar.coins},
        {"GrowCounter", "icon_grow", bar.growItems},
        {"SaviourCounter", "icon_saviour", bar.saviours},
        {"StoneCounter", "icon_stone", bar.stones},
    };
    // The counters land at x = 70, 310, 550 and 790.
    float x = 70;
    for (const Slot& s : slots) {
        s.text = &kit.counter(*bar.root, s.name, s.icon, kTopLeft, {x, -180});
        x += 240;
    }
    return bar;
}

}  // namespace hop
