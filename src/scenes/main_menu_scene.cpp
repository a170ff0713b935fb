/*
 * Builds the title screen in two layers: the world (camera, backdrop, heroes) and a canvas driven
 * by AnaSayfa. Buttons and panels are given small lambdas that call AnaSayfa or the device
 * behaviours, and the pointers the builders return go into AnaSayfa's fields. The objects those
 * lambdas capture by reference are created first and must outlive the controls. Shop prices are
 * filled in before the shop panel that shows them.
 */
#include "scenes/main_menu_scene.h"

#include <string>

#include "game/control/level_settings.h"
#include "game/menus/main_menu.h"
#include "game/menus/music.h"
#include "game/services/ads.h"
#include "game/services/daily_reward.h"
#include "game/services/review_starters.h"
#include "game/services/vibration_buttons.h"
#include "game/ui_kit/ui_kit.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/render/animator.h"
#include "platform/render/animator_controller.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/services/assets.h"
#include "platform/services/services.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "scenes/level_background.h"
#include "scenes/menu_panels.h"
#include "scenes/menu_scene_parts.h"
#include "scenes/menu_service_panels.h"

namespace hop {

namespace {

using namespace ui_style;

// The same values as the Forest sky in the level select, so both menu cameras clear to one colour.
constexpr Color kSky{0.53f, 0.78f, 0.95f, 1};
constexpr Color kTitleColour{1.0f, 0.93f, 0.55f, 1};

/// The three heroes side by side on the title screen, idling; the middle one faces the
/// player, the outer two face the middle.
void buildHeroes(Engine& engine) {
    // The camera looks at y = 0 with a half height of 8, so this lies 2.4 units above the view's
    // lower edge before any screen fit.
    constexpr float kFeet = -5.6f;
    constexpr float kScale = 0.55f;
    const float xs[] = {-2.6f, 0, 2.6f};
    Assets& assets = engine.services().assets();
    for (int i = 0; i < 3; ++i) {
        // One id serves as sheet name, start of the frame name and controller name: i = 0 asks for
        // "hero1" and "hero1_idle_0". A new hero's assets have to follow the same pattern.
        const std::string id = "hero" + std::to_string(i + 1);
        GameObject& hero = engine.createObject("Hero" + std::to_string(i + 1));
        hero.transform().setPosition({xs[i], kFeet, 0});
        // A negative x scale mirrors the third hero towards the middle; the others keep the
        // direction they are drawn in.
        hero.transform().setLocalScale({i == 2 ? -kScale : kScale, kScale, 1});
        auto& r = hero.addComponent<SpriteRenderer>(assets.sprites.get(id, id + "_idle_0"));
        r.setSortingLayer("Characters");
        hero.addComponent<Animator>(assets.controllers.load(id));
    }
}

}  // namespace

void buildMainMenuScene(Engine& engine) {
    buildMenuCamera(engine, kSky);
    // Given the same half height as the camera, so a change to the menu's view reaches both.
    buildBackground(engine, "forest", kMenuViewHalfHeight, 0);
    buildHeroes(engine);
    Music::create(engine);

    GameObject& canvas = engine.createObject("Canvas");
    canvas.addComponent<Canvas>();
    AnaSayfa& screen = canvas.addComponent<AnaSayfa>();
    canvas.addComponent<AudioSource>("click");
    const UiKit kit(engine);

    GameObject& title = kit.element(canvas, "Title", kTopCentre, {0, -180}, {1000, 260});
    kit.label(title, "Hopstone", 190).setColor(kTitleColour);

    kit.labelledButton(canvas, "PlayBtn", "Play", Tone::Go, {0, -60},
                       [&screen] { screen.PlayBtn(); }, {640, 200});
    screen.AyarlarBtn =
        &kit.iconButton(canvas, "AyarlarBtn", Tone::Plain, "icon_settings", kTopRight, {-30, -24},
                        150, [&screen] { screen.AyarlarAc(); });
    screen.CikisBtn = &kit.labelledButton(canvas, "CikisBtn", "Quit", Tone::Stop, {0, -280},
                                          [&screen] { screen.Cikis(); }, {420, 140});

    screen.MarketBtn = &kit.iconButton(canvas, "MarketBtn", Tone::Offer, "icon_shop", kTopLeft,
                                       {30, -24}, 150, [&screen] { screen.MarketAc(); });
    // Set before buildMenuShop, which takes the prices from the screen as it builds.
    screen.shopPrices = shopPricesOf(sceneSettings(AnaSayfa::kSceneIndex, engine.services().log()));
    buildMenuShop(kit, canvas, screen);
    screen.MarketPanel = screen.shopView.panel;

    // The device buttons' behaviours sit on an object of their own.
    GameObject& device = engine.createObject("DeviceServices");
    // Made ahead of the settings panel, whose vibrate and review actions hold references to these
    // two.
    Titret& vibration = device.addComponent<Titret>();
    MyReviewManager& review = device.addComponent<MyReviewManager>();
    // The banner runs along the bottom, where the menu has no control.
    device.addComponent<AdScript>();

    // The actions are matched by position: sound, music, jump, close, reset, vibrate, rate,
    // review. They all have the same type, so two swapped entries would still compile and run the
    // wrong operation. With all eight set, the panel shows the reset row and all three device
    // buttons.
    SettingsPanel settings = buildSettingsPanel(
        kit, canvas,
        {[&screen] { screen.SoundKontrol(); }, [&screen] { screen.MusicKontrol(); },
         [&screen] { screen.JumpBtnClick(); }, [&screen] { screen.AyarlarKapat(); },
         [&screen] { screen.askReset(); }, [&vibration] { vibration.TitretBtn(); },
         [&screen] { screen.RateUsButton(); }, [&review] { review.ShowTheReview(); }});
    takeSettingsPanel(screen, settings);
    // The reset button in the settings runs askReset; confirmReset is bound only to the "Reset"
    // button of this question.
    screen.resetPanel = &buildResetQuestion(
        kit, canvas, [&screen] { screen.confirmReset(); }, [&screen] { screen.cancelReset(); });
    buildReviewPanel(kit, canvas, screen);

    DailyReward& reward = canvas.addComponent<DailyReward>();
    const ServiceSettings& hosts = engine.services().settings();
    reward.url = hosts.probeUrl;
    reward.urlDate = hosts.timeUrl;
    buildDailyRewardPanel(kit, canvas, screen, reward);
    kit.focusNavigation(canvas, true);
}

}  // namespace hop
