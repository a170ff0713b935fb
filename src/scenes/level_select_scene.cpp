/*
 * Assembles the level select around one Bolumler component on the canvas. The paged window gets a
 * page for each entry of kWorlds, and the level buttons call back into Bolumler. As parts are
 * made, their pointers are stored in Bolumler's public fields. Two orders matter: pages are built
 * in world order, because the button list is filled by appending, and the shop prices are set
 * before the shop panel is built from them.
 */
#include "scenes/level_select_scene.h"

#include <string>

#include "game/control/level_settings.h"
#include "game/menus/level_select.h"
#include "game/player/camera_fit.h"
#include "game/ui_kit/paged_window.h"
#include "game/ui_kit/ui_kit.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/services/services.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/menu_panels.h"
#include "scenes/menu_scene_parts.h"

namespace hop {

namespace {

using namespace ui_style;

// The grid in buildWorldPage is laid out for ten buttons, with index 9 as a special case, so a new
// count needs a new layout too.
constexpr int kLevelsPerWorld = 10;

/// A world's page: its name, the sky behind its board and the board's tint.
struct WorldLook {
    const char* name;
    Color sky;
    Color board;
};

// The order sets both the pages and the level numbers: entry 0 holds levels 1 to 10, entry 4 holds
// 41 to 50. Entry 0 also gives the camera its clear colour.
constexpr WorldLook kWorlds[] = {
    {"Forest", {0.53f, 0.78f, 0.95f, 1}, {0.86f, 1.00f, 0.80f, 1}},
    {"Cave", {0.17f, 0.14f, 0.33f, 1}, {0.76f, 0.78f, 1.00f, 1}},
    {"Desert", {0.36f, 0.80f, 0.84f, 1}, {1.00f, 0.88f, 0.68f, 1}},
    {"Winter", {0.78f, 0.89f, 0.98f, 1}, {0.90f, 0.97f, 1.00f, 1}},
    {"Cemetery", {0.22f, 0.16f, 0.32f, 1}, {0.80f, 0.74f, 0.90f, 1}},
};

/// The level button "n": its number while open, a lock while locked, a star on the next
/// level to play. Bolumler::kilit_sistemi switches between the looks.
Button& levelButton(const UiKit& kit, GameObject& board, Bolumler& screen, int n, Vec2 at) {
    GameObject& o = kit.element(board, std::to_string(n), kCentre, at, {200, 215});
    kit.picture(o, "button_level");
    Button& button = o.addComponent<Button>();
    // The number is captured by value because the parameter is gone once this function returns.
    // The screen is captured by reference, so it has to live as long as the button.
    button.addClickHandler([&screen, n] { screen.bolum_ac(n); });
    kit.caption(o, std::to_string(n), 84);
    kit.icon(o, "icon_lock", 50).gameObject().setName("Lock");
    GameObject& star = kit.element(o, "Next", kTopRight, {20, 20}, {90, 90});
    kit.picture(star, "icon_star").setRaycastTarget(false);
    return button;
}

// Appends the page's buttons to Bolum in level order. World 2 with i = 4 gives level 25.
void buildWorldPage(const UiKit& kit, PagedWindow& pager, Bolumler& screen, int world) {
    const WorldLook& look = kWorlds[world];
    GameObject& page = kit.addPage(pager, std::string("World") + std::to_string(world + 1));
    Image& sky = page.addComponent<Image>();
    sky.setColor(look.sky);
    GameObject& board = kit.panel(page, "Board", kCentre, {0, -40}, {960, 1320});
    board.getComponent<Image>()->setColor(look.board);
    kit.title(board, look.name, 96);
    for (int i = 0; i < kLevelsPerWorld; ++i) {
        // Three columns; the tenth level sits alone in the middle of the last row.
        const int row = i / 3, column = i == 9 ? 1 : i % 3;
        // Index 0 lands at (-280, 330), index 5 at (280, 70) and index 9, in row 3, at (0, -450).
        const Vec2 at{(column - 1) * 280.0f, 330 - row * 260.0f};
        screen.Bolum.push_back(
            &levelButton(kit, board, screen, world * kLevelsPerWorld + i + 1, at));
    }
}

}  // namespace

void buildLevelSelectScene(Engine& engine) {
    buildMenuCamera(engine, kWorlds[0].sky);
    GameObject& canvas = engine.createObject("Canvas");
    canvas.addComponent<Canvas>();
    Bolumler& screen = canvas.addComponent<Bolumler>();
    canvas.addComponent<AudioSource>("click");
    const UiKit kit(engine);

    PagedWindow& pager = kit.pagedWindow(canvas, "BolumPencere", kCentre, {0, 0}, {1080, 1920});
    for (int world = 0; world < static_cast<int>(std::size(kWorlds)); ++world)
        buildWorldPage(kit, pager, screen, world);
    screen.pager = &pager;
    screen.BolumPencere = &pager.gameObject();
    // Read after the loop, once all the worlds have their page.
    screen.Worlds = pager.pages();

    MenuTopBar bar = buildMenuTopBar(kit, canvas);
    screen.CoinText = bar.coins;
    screen.BuyutucuText = bar.growItems;
    screen.KurtariciText = bar.saviours;
    screen.TasText = bar.stones;
    screen.MarketBtn = &kit.iconButton(*bar.root, "MarketBtn", Tone::Offer, "icon_shop", kTopRight,
                                       {-30, -24}, 130, [&screen] { screen.MarketAc(); });
    // Has to come before buildMenuShop, which reads these prices while it makes the panel.
    screen.shopPrices = shopPricesOf(sceneSettings(Bolumler::kSceneIndex, engine.services().log()));
    buildMenuShop(kit, canvas, screen);
    screen.MarketPanel = screen.shopView.panel;
    screen.AnasayfaBtn =
        &kit.iconButton(*bar.root, "AnasayfaBtn", Tone::Move, "icon_home", kTopLeft, {30, -24}, 130,
                        [&screen] { screen.AnasayfaAc(); });
    kit.focusNavigation(canvas, true);
}

}  // namespace hop
