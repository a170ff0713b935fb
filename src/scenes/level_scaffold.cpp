#include "scenes/level_scaffold.h"

#include <initializer_list>

#include "game/control/level_manager.h"
#include "game/physics_layers.h"
#include "game/player/camera_fit.h"
#include "game/player/camera_follow.h"
#include "game/player/jump_button.h"
#include "game/player/stone_thrower.h"
#include "game/services/ads.h"
#include "game/ui_kit/ui_kit.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/platform_effector.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/animator_controller.h"
#include "platform/render/camera.h"
#include "platform/services/assets.h"
#include "platform/services/services.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/input_button.h"
#include "platform/ui/pointer_events.h"
#include "scenes/menu_panels.h"

namespace hop {

namespace {

using namespace ui_style;

/// The saviour stock on the revive panel: a counter without a board, larger than the HUD's.
constexpr CounterLook kStockLook{{300, 120}, 110, {170, 110}, 0, 72, false};

/// Walls just outside the left and right of the 9:16 picture that move with the camera: a
/// stone that flies off the screen dies on them. Only stones meet them.
void addScreenEdges(GameObject& camera, float cameraSize) {
    constexpr float kThickness = 1;
    const float halfWidth = cameraSize * 9.f / 16.f;
    for (float side : {-1.f, 1.f}) {
        auto& edge = camera.addComponent<BoxCollider2D>();
        edge.setSize({kThickness, cameraSize * 2 + 4});
        edge.setOffset({side * (halfWidth + kThickness / 2), 0});
        edge.setUsedByEffector(true);
    }
    // Ground probes cast rays; on the layer rays skip, the edges never look like ground.
    camera.setLayer(layers::IgnoreRaycast);
    auto& only = camera.addComponent<PlatformEffector2D>();
    only.setUseOneWay(false);
    only.setUseColliderMask(true);
    only.setColliderMask(1u << layers::Stones);
}

void buildHud(const UiKit& kit, GameObject& canvas, OyunYoneticisi& m) {
    GameObject& hud = kit.fill(canvas, "HUD");
    m.CoinText = &kit.counter(hud, "CoinCounter", "icon_coin", kTopLeft, {30, -30});
    m.TasText = &kit.counter(hud, "StoneCounter", "icon_stone", kTopLeft, {270, -30});
    m.CayText = &kit.counter(hud, "SaviourCounter", "icon_saviour", kTopLeft, {510, -30});

    kit.iconButton(hud, "PauseBtn", Tone::Offer, "icon_pause", kTopRight, {-30, -24}, 130,
                   [&m] { m.PauseBtn(); });
    kit.iconButton(hud, "AyarlarBtn", Tone::Plain, "icon_settings", kTopRight, {-180, -24}, 130,
                   [&m] { m.AyarlarAc(); });
}

void buildControls(const UiKit& kit, GameObject& canvas, const LevelSettings& settings,
                   OyunYoneticisi& m, LevelScaffold& out) {
    GameObject& controls = kit.fill(canvas, "Kontroller");
    m.Kontroller = &controls;

    GameObject& left =
        kit.iconFace(controls, "LeftBtn", Tone::Plain, "icon_left", kBottomLeft, {40, 60}, 230);
    left.addComponent<InputButton>(InputButton::axis("Horizontal", -1));
    GameObject& right =
        kit.iconFace(controls, "RightBtn", Tone::Plain, "icon_right", kBottomLeft, {300, 60}, 230);
    right.addComponent<InputButton>(InputButton::axis("Horizontal", 1));

    // Press mode: the button feeds the virtual "Jump" and the hero gives one push.
    GameObject& press =
        kit.iconFace(controls, "ustBtn", Tone::Go, "icon_jump", kBottomRight, {-40, 60}, 260);
    press.addComponent<InputButton>(InputButton::button("Jump"));
    m.ustBtn = &press;

    // Hold mode: the hero rises while the finger stays down (or the jump key, which the
    // button reads from the virtual input itself).
    GameObject& hold =
        kit.iconFace(controls, "ustBasBtn", Tone::Go, "icon_jump", kBottomRight, {-40, 60}, 260);
    JumpButton& jump = hold.addComponent<JumpButton>();
    jump.JumpTime = settings.jumpTime;
    jump.jumpforce = settings.jumpForce;
    PointerEvents& events = hold.addComponent<PointerEvents>();
    events.addPointerDownHandler([&jump] { jump.pointerDown(); });
    events.addPointerUpHandler([&jump] { jump.pointerUp(); });
    m.ustBasBtn = &hold;
    out.jumpButton = &jump;

    // The manager shows the fire button's picture and makes it usable while the hero is big;
    // its click reaches the hero's stone thrower (finishLevelScaffold).
    GameObject& fire = kit.iconFace(controls, "AtesButton", Tone::Stop, "icon_fire", kBottomRight,
                                    {-330, 60}, 200);
    m.AtesButton = &fire.addComponent<Button>();

    // A level with a ball to kick shows this button; the ball binds it.
    GameObject& kick =
        kit.iconFace(controls, "SutBtn", Tone::Offer, "icon_play", kBottomRight, {-330, 330}, 170);
    kick.addComponent<Button>();
    kick.setActive(false);

    // Above the jump button, where the thumb already is and the level stays in view.
    GameObject& grow =
        kit.iconFace(controls, "BuyutBtn", Tone::Offer, "icon_grow", kBottomRight, {-85, 380}, 170);
    m.BuyutBtn = &grow.addComponent<Button>();
    m.BuyutBtn->addClickHandler([&m] { m.Buyult(); });
    GameObject& count = kit.element(grow, "BuyutSayisi", kBottomRight, {20, -10}, {90, 80});
    m.BuyutSayisiText = &kit.label(count, "0", 56);
    m.buyutucuBtn = &grow;
}

/// A button of a level panel and the manager's operation it runs.
struct PanelButton {
    const char* name;
    const char* text;
    Tone tone;
    float y;
    void (OyunYoneticisi::*action)();
};

/// A modal panel with a title and a column of buttons; returns the title.
Text& buttonPanel(const UiKit& kit, GameObject& canvas, const char* name, float boardHeight,
                  const char* titleText, float titleSize, GameObject*& panelOut, OyunYoneticisi& m,
                  std::initializer_list<PanelButton> buttons) {
    Modal panel = kit.modal(canvas, name, boardHeight);
    panelOut = panel.root;
    Text& title = kit.title(*panel.board, titleText, titleSize);
    for (const PanelButton& b : buttons)
        kit.labelledButton(*panel.board, b.name, b.text, b.tone, {0, b.y},
                           [&m, action = b.action] { (m.*action)(); });
    return title;
}

/// The level's shop; its parts go to the manager's fields of the Part's names.
void buildShop(const UiKit& kit, GameObject& canvas, const LevelSettings& settings,
               OyunYoneticisi& m) {
    ShopPanel shop = buildShopPanel(
        kit, canvas, shopPricesOf(settings),
        {[&m] { m.MarkettenCik(); }, [&m] { m.ItemsBtnAc(); }, [&m] { m.CharsBtnAc(); },
         [&m] { m.BuyutucuAl(); }, [&m] { m.KurtariciAl(); }, [&m] { m.TasAl(); },
         [&m](int k) {
             if (k == 1) m.Char1Secim();
             if (k == 2) m.Char2Secim();
             if (k == 3) m.Char3Secim();
         },
         [&m](int k) {
             if (k == 2) m.Char2Alma();
             if (k == 3) m.Char3Alma();
         }});
    const ShopView& v = shop.view;
    m.MarketPanel = v.panel;
    m.Items = v.items;
    m.Chars = v.chars;
    m.CoinMarket = v.coins;
    m.BuyutucuMarket = v.growItems;
    m.KurtariciMarket = v.saviours;
    m.TasMarket = v.stones;
    m.BuyutucuAlBtn = v.buyGrowItem;
    m.KurtariciAlBtn = v.buySaviour;
    m.TasAlBtn = v.buyStones;
    m.BuyutucuAlText = v.growItemPrice;
    m.KurtariciAlText = v.saviourPrice;
    m.TasAlText = v.stonesPrice;
    m.Char2al = v.buyGroup[0];
    m.Char3al = v.buyGroup[1];
    m.Char2Sec = v.chooseGroup[0];
    m.Char3Sec = v.chooseGroup[1];
    m.Char2alBtn = v.buyCharacter[0];
    m.Char3alBtn = v.buyCharacter[1];
    m.Char1Sec = shop.choose[0];
    m.Char2SecBtn = shop.choose[1];
    m.Char3SecBtn = shop.choose[2];
    m.Char1Resim = v.portraits[0];
    m.Char2Resim = v.portraits[1];
    m.Char3Resim = v.portraits[2];
}

void buildPanels(const UiKit& kit, GameObject& canvas, const LevelSettings& settings,
                 OyunYoneticisi& m) {
    using M = OyunYoneticisi;
    // Revive offer after a fall.
    buttonPanel(kit, canvas, "KurtarPanel", 1040, "Continue?", kTitleSize, m.KurtarPanel, m,
                {{"ReviveBtn", "Revive", Tone::Go, 30, &M::DevamBtn},
                 {"FreeReviveBtn", "Free Revive", Tone::Offer, -150, &M::FreeRevive},
                 {"HayirBtn", "No", Tone::Stop, -330, &M::HayirBtn}});
    GameObject& reviveBoard = *m.KurtarPanel->findChild("Board");
    m.KurtariciText = &kit.counter(reviveBoard, "SaviourStock", "icon_saviour", kTopCentre,
                                   {0, -210}, kStockLook);
    m.ReviveBtn = reviveBoard.findChild("ReviveBtn")->getComponent<Button>();
    m.FreeReviveBtn = reviveBoard.findChild("FreeReviveBtn")->getComponent<Button>();
    // Usable once a rewarded video has loaded (RewardedAdScript decides, every frame).
    m.FreeReviveBtn->setInteractable(false);
    // A saviour item can be bought right here; the panel waits, frozen, behind the shop.
    kit.iconButton(reviveBoard, "KurtarMarketBtn", Tone::Offer, "icon_shop", kTopRight, {20, 40},
                   130, [&m] { m.MarketPanelAc(); });

    m.FailedText = &buttonPanel(kit, canvas, "GameOverPanel", 760, "", 80, m.GameOverPanel, m,
                                {{"TekrarBtn", "Retry", Tone::Go, 0, &M::TekrarBtn},
                                 {"BolumlerBtn", "Levels", Tone::Move, -180, &M::BolumlerBtn}});
    m.CompleteText =
        &buttonPanel(kit, canvas, "FinishPanel", 1120, "", 76, m.FinishPanel, m,
                     {{"ileriBtn", "Next", Tone::Go, 170, &M::ileriBtn},
                      {"FinishTekrarBtn", "Retry", Tone::Move, -10, &M::TekrarBtn},
                      {"FinishBolumlerBtn", "Levels", Tone::Move, -190, &M::BolumlerBtn},
                      {"FinishMarketBtn", "Shop", Tone::Offer, -370, &M::MarketPanelAc}});
    buttonPanel(kit, canvas, "PausePanel", 940, "Paused", kTitleSize, m.PausePanel, m,
                {{"ResumeBtn", "Resume", Tone::Go, 90, &M::ResumeBtn},
                 {"PauseBolumlerBtn", "Levels", Tone::Move, -90, &M::BolumlerBtn},
                 {"PauseMarketBtn", "Shop", Tone::Offer, -270, &M::MarketPanelAc}});

    buildShop(kit, canvas, settings, m);

    takeSettingsPanel(m, buildSettingsPanel(kit, canvas,
                                            {[&m] { m.SoundKontrol(); },
                                             [&m] { m.MusicKontrol(); },
                                             [&m] { m.JumpBtnClick(); },
                                             [&m] { m.AyarlarKapat(); },
                                             {},
                                             [&m] { m.titret(); },
                                             [&m] { m.RateUsButton(); }}));
}

}  // namespace

LevelScaffold beginLevelScaffold(Engine& engine, const LevelSettings& settings) {
    LevelScaffold out;
    out.engine = &engine;

    GameObject& camera = engine.createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.transform().setPosition({0, settings.cameraY, -10});
    Camera& view = camera.addComponent<Camera>();
    view.setOrthographicSize(settings.cameraSize);
    view.setBackgroundColor(settings.skyColor);
    out.camera = &camera;
    out.follow = &camera.addComponent<Kamera>();
    out.fit = &camera.addComponent<CameraResolution>();
    addScreenEdges(camera, settings.cameraSize);

    GameObject& canvas = engine.createObject("Canvas");
    canvas.addComponent<Canvas>();
    OyunYoneticisi& m = canvas.addComponent<OyunYoneticisi>();
    // The manager takes its sounds by position: game over, click, power-up.
    canvas.addComponent<AudioSource>("gameover");
    canvas.addComponent<AudioSource>("click");
    canvas.addComponent<AudioSource>("powerup");
    out.canvas = &canvas;
    out.manager = &m;

    giveLevelManager(settings, m);
    m.karakter1 = engine.services().assets().controllers.load("hero1");
    m.karakter2 = engine.services().assets().controllers.load("hero2");
    m.karakter3 = engine.services().assets().controllers.load("hero3");

    const UiKit kit(engine);
    buildHud(kit, canvas, m);
    buildControls(kit, canvas, settings, m, out);
    buildPanels(kit, canvas, settings, m);
    // The free revive shows a rewarded video; the interstitial waits for the finish panel,
    // when play has stopped.
    RewardedAdScript& rewarded = canvas.addComponent<RewardedAdScript>();
    m.FreeReviveBtn->addClickHandler([&rewarded] { rewarded.ButtonRewarded(); });
    canvas.addComponent<InAdScript>().showWithPanel = m.FinishPanel;
    // Keys and pads move through the panels; while playing their arrows run and jump.
    kit.focusNavigation(canvas, false);
    return out;
}

void finishLevelScaffold(LevelScaffold& scaffold, GameObject* hero, GameObject* bitis) {
    if (!scaffold.follow) {
        scaffold.engine->services().log().line(
            "finishLevelScaffold: called without beginLevelScaffold");
        return;
    }
    Rigidbody2D* body = hero ? hero->getComponent<Rigidbody2D>() : nullptr;
    if (!hero)
        scaffold.engine->services().log().line(
            "Level: the map has no hero (an object of type \"karakter\")");
    else if (!body)
        scaffold.engine->services().log().line("Level: the hero '" + hero->name() +
                                               "' has no Rigidbody2D to follow");
    if (!bitis)
        scaffold.engine->services().log().line(
            "Level: the map has no camera end marker (an object of type \"bitis\")");
    scaffold.follow->krktr = body;
    if (scaffold.manager && scaffold.manager->AtesButton) {
        Ref<ShootKodu> thrower(hero ? hero->getComponent<ShootKodu>() : nullptr);
        scaffold.manager->AtesButton->addClickHandler([thrower] {
            if (ShootKodu* t = thrower.get()) t->AtesTusu();
        });
    }
    scaffold.follow->bitis = bitis;
}

}  // namespace hop
