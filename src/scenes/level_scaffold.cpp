#include "scenes/level_scaffold.h"

#include <functional>
#include <string>

#include "game/control/level_manager.h"
#include "game/player/camera_fit.h"
#include "game/player/camera_follow.h"
#include "game/player/jump_button.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/animator_controller.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/input_button.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace hop {

namespace {

// Anchors in fractions of the parent's rectangle.
constexpr Vec2 kTopLeft{0, 1};
constexpr Vec2 kTopRight{1, 1};
constexpr Vec2 kBottomLeft{0, 0};
constexpr Vec2 kBottomRight{1, 0};
constexpr Vec2 kCentre{0.5f, 0.5f};

constexpr Color kCaption{1, 1, 1, 1};
constexpr Color kCaptionRim{0.16f, 0.11f, 0.24f, 1};
constexpr Color kDim{0.05f, 0.04f, 0.10f, 0.62f};

Sprite uiSprite(std::string_view name) {
    return Sprites::get("ui", name);
}

GameObject& element(Engine& engine, GameObject& parent, std::string name, Vec2 anchor,
                    Vec2 position, Vec2 size) {
    GameObject& object = engine.createObject(std::move(name), &parent);
    object.addComponent<UiRect>().place(anchor, position, size);
    return object;
}

GameObject& stretched(Engine& engine, GameObject& parent, std::string name) {
    GameObject& object = engine.createObject(std::move(name), &parent);
    object.addComponent<UiRect>().stretch();
    return object;
}

Image& picture(GameObject& object, std::string_view sprite, bool sliced = false) {
    Image& image = object.addComponent<Image>(uiSprite(sprite));
    if (sliced)
        image.setType(Image::Type::Sliced);
    else
        image.setPreserveAspect(true);
    return image;
}

Text& label(GameObject& object, std::string text, float size, TextAlign align) {
    Text& t = object.addComponent<Text>(std::move(text));
    t.setFontSize(size);
    t.setAlignment(align);
    t.setColor(kCaption);
    t.setOutline(kCaptionRim, 4);
    return t;
}

/// A text in its own child that fills `parent`.
Text& caption(Engine& engine, GameObject& parent, std::string text, float size,
              TextAlign align = TextAlign::MiddleCenter) {
    GameObject& holder = stretched(engine, parent, "Label");
    return label(holder, std::move(text), size, align);
}

/// A wide captioned button on a panel.
Button& panelButton(Engine& engine, GameObject& parent, std::string name, std::string text,
                    std::string_view sprite, Vec2 position, std::function<void()> onClick) {
    GameObject& object = element(engine, parent, std::move(name), kCentre, position, {600, 150});
    picture(object, sprite, true);
    Button& button = object.addComponent<Button>();
    button.addClickHandler(std::move(onClick));
    caption(engine, object, std::move(text), 64);
    return button;
}

/// A small picture on top of a button; pointers go to the button beneath.
Image& icon(Engine& engine, GameObject& parent, std::string_view sprite, float margin) {
    GameObject& holder = engine.createObject("Icon", &parent);
    holder.addComponent<UiRect>().stretch(margin);
    Image& image = picture(holder, sprite);
    image.setRaycastTarget(false);
    return image;
}

/// A round button of `width` (the art is 144 x 156) with an icon on it.
GameObject& roundButton(Engine& engine, GameObject& parent, std::string name,
                        std::string_view background, std::string_view iconSprite, Vec2 anchor,
                        Vec2 position, float width) {
    GameObject& object =
        element(engine, parent, std::move(name), anchor, position, {width, width * 156 / 144});
    picture(object, background);
    icon(engine, object, iconSprite, width * 0.2f);
    return object;
}

/// An icon with a number beside it on a small board; returns the number's label.
Text& counter(Engine& engine, GameObject& parent, std::string name, std::string_view iconSprite,
              Vec2 position) {
    GameObject& group = element(engine, parent, std::move(name), kTopLeft, position, {220, 110});
    picture(group, "panel_hud", true);
    GameObject& holder = element(engine, group, "Icon", {0, 0.5f}, {10, 0}, {90, 90});
    picture(holder, iconSprite);
    GameObject& number = element(engine, group, "Count", {1, 0.5f}, {-10, 0}, {110, 100});
    return label(number, "0", 60, TextAlign::MiddleLeft);
}

/// A full-screen dimmed panel with a board in the middle; returns the board.
GameObject& panel(Engine& engine, GameObject& canvas, std::string name, GameObject*& panelOut,
                  float boardHeight) {
    GameObject& root = stretched(engine, canvas, std::move(name));
    root.addComponent<Image>().setColor(kDim);  // also keeps touches off the play controls
    GameObject& board = element(engine, root, "Board", kCentre, {0, 0}, {880, boardHeight});
    picture(board, "panel", true);
    panelOut = &root;
    return board;
}

/// The panel's title line near the top of its board.
Text& title(Engine& engine, GameObject& board, std::string text, float size = 84) {
    GameObject& holder = element(engine, board, "Title", {0.5f, 1}, {0, -70}, {800, 140});
    return label(holder, std::move(text), size, TextAlign::MiddleCenter);
}

void buildHud(Engine& engine, GameObject& canvas, OyunYoneticisi& m) {
    GameObject& hud = stretched(engine, canvas, "HUD");
    m.CoinText = &counter(engine, hud, "CoinCounter", "icon_coin", {30, -30});
    m.TasText = &counter(engine, hud, "StoneCounter", "icon_stone", {270, -30});
    m.CayText = &counter(engine, hud, "SaviourCounter", "icon_saviour", {510, -30});

    GameObject& pause = roundButton(engine, hud, "PauseBtn", "button_round_yellow", "icon_pause",
                                    kTopRight, {-30, -24}, 130);
    pause.addComponent<Button>().addClickHandler([&m] { m.PauseBtn(); });
    // The settings panel arrives with the menus; until then the button opens nothing.
    GameObject& settings = roundButton(engine, hud, "AyarlarBtn", "button_round", "icon_settings",
                                       kTopRight, {-180, -24}, 130);
    settings.addComponent<Button>();
}

void buildControls(Engine& engine, GameObject& canvas, const LevelSettings& settings,
                   OyunYoneticisi& m, LevelScaffold& out) {
    GameObject& controls = stretched(engine, canvas, "Kontroller");
    m.Kontroller = &controls;

    GameObject& left = roundButton(engine, controls, "LeftBtn", "button_round", "icon_left",
                                   kBottomLeft, {40, 60}, 230);
    left.addComponent<InputButton>(InputButton::axis("Horizontal", -1));
    GameObject& right = roundButton(engine, controls, "RightBtn", "button_round", "icon_right",
                                    kBottomLeft, {300, 60}, 230);
    right.addComponent<InputButton>(InputButton::axis("Horizontal", 1));

    // Press mode: the button feeds the virtual "Jump" and the hero gives one push.
    GameObject& press = roundButton(engine, controls, "ustBtn", "button_round_green", "icon_jump",
                                    kBottomRight, {-40, 60}, 260);
    press.addComponent<InputButton>(InputButton::button("Jump"));
    m.ustBtn = &press;

    // Hold mode: the hero rises while the finger stays down. The jump key of a keyboard or
    // pad reaches it too.
    GameObject& hold = roundButton(engine, controls, "ustBasBtn", "button_round_green", "icon_jump",
                                   kBottomRight, {-40, 60}, 260);
    JumpButton& jump = hold.addComponent<JumpButton>();
    jump.JumpTime = settings.jumpTime;
    jump.jumpforce = settings.jumpForce;
    PointerEvents& events = hold.addComponent<PointerEvents>();
    events.setForwardJumpKey(true);
    events.addPointerDownHandler([&jump] { jump.pointerDown(); });
    events.addPointerUpHandler([&jump] { jump.pointerUp(); });
    m.ustBasBtn = &hold;
    out.jumpButton = &jump;

    // Throwing stones arrives later: the button waits hidden; the manager already keeps its
    // state (interactable, picture shown) for it.
    GameObject& fire = roundButton(engine, controls, "AtesButton", "button_round_red", "icon_fire",
                                   kBottomRight, {-330, 60}, 200);
    m.AtesButton = &fire.addComponent<Button>();
    fire.setActive(false);

    // Above the jump button, where the thumb already is and the level stays in view.
    GameObject& grow = roundButton(engine, controls, "BuyutBtn", "button_round_yellow", "icon_grow",
                                   kBottomRight, {-85, 380}, 170);
    m.BuyutBtn = &grow.addComponent<Button>();
    m.BuyutBtn->addClickHandler([&m] { m.Buyult(); });
    GameObject& count = element(engine, grow, "BuyutSayisi", kBottomRight, {20, -10}, {90, 80});
    m.BuyutSayisiText = &label(count, "0", 56, TextAlign::MiddleCenter);
    m.buyutucuBtn = &grow;
}

void buildPanels(Engine& engine, GameObject& canvas, OyunYoneticisi& m) {
    // Revive offer after a fall.
    GameObject& revive = panel(engine, canvas, "KurtarPanel", m.KurtarPanel, 1040);
    title(engine, revive, "Continue?");
    GameObject& stock = element(engine, revive, "SaviourStock", {0.5f, 1}, {0, -210}, {300, 120});
    GameObject& stockIcon = element(engine, stock, "Icon", {0, 0.5f}, {0, 0}, {110, 110});
    picture(stockIcon, "icon_saviour");
    GameObject& stockCount = element(engine, stock, "Count", {1, 0.5f}, {0, 0}, {170, 110});
    m.KurtariciText = &label(stockCount, "0", 72, TextAlign::MiddleLeft);
    m.ReviveBtn = &panelButton(engine, revive, "ReviveBtn", "Revive", "button_green", {0, 30},
                               [&m] { m.DevamBtn(); });
    m.FreeReviveBtn = &panelButton(engine, revive, "FreeReviveBtn", "Free Revive",
                                   "button_wide_yellow", {0, -150}, [&m] { m.FreeRevive(); });
    // Rewarded videos are not offered yet.
    m.FreeReviveBtn->setInteractable(false);
    panelButton(engine, revive, "HayirBtn", "No", "button_wide_red", {0, -330},
                [&m] { m.HayirBtn(); });

    // Game over.
    GameObject& over = panel(engine, canvas, "GameOverPanel", m.GameOverPanel, 760);
    m.FailedText = &title(engine, over, "", 80);
    panelButton(engine, over, "TekrarBtn", "Retry", "button_green", {0, 0},
                [&m] { m.TekrarBtn(); });
    panelButton(engine, over, "BolumlerBtn", "Levels", "button_wide_blue", {0, -180},
                [&m] { m.BolumlerBtn(); });

    // Level complete.
    GameObject& finish = panel(engine, canvas, "FinishPanel", m.FinishPanel, 940);
    m.CompleteText = &title(engine, finish, "", 76);
    panelButton(engine, finish, "ileriBtn", "Next", "button_green", {0, 80},
                [&m] { m.ileriBtn(); });
    panelButton(engine, finish, "FinishTekrarBtn", "Retry", "button_wide_blue", {0, -100},
                [&m] { m.TekrarBtn(); });
    panelButton(engine, finish, "FinishBolumlerBtn", "Levels", "button_wide_blue", {0, -280},
                [&m] { m.BolumlerBtn(); });

    // Pause.
    GameObject& pause = panel(engine, canvas, "PausePanel", m.PausePanel, 760);
    title(engine, pause, "Paused");
    panelButton(engine, pause, "ResumeBtn", "Resume", "button_green", {0, 0},
                [&m] { m.ResumeBtn(); });
    panelButton(engine, pause, "PauseBolumlerBtn", "Levels", "button_wide_blue", {0, -180},
                [&m] { m.BolumlerBtn(); });

    // Filled in by the shop and the settings; empty and hidden until then.
    m.MarketPanel = &stretched(engine, canvas, "MarketPanel");
    m.AyarlarPanel = &stretched(engine, canvas, "AyarlarPanel");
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

    GameObject& canvas = engine.createObject("Canvas");
    canvas.addComponent<Canvas>();
    OyunYoneticisi& m = canvas.addComponent<OyunYoneticisi>();
    // The manager takes its sounds by position: game over, click, power-up.
    canvas.addComponent<AudioSource>("gameover");
    canvas.addComponent<AudioSource>("click");
    canvas.addComponent<AudioSource>("powerup");
    out.canvas = &canvas;
    out.manager = &m;

    m.muzikNo = settings.muzikNo;
    m.kurtariciFiyat = settings.kurtariciFiyat;
    m.buyutucuFiyat = settings.buyutucuFiyat;
    m.TasFiyat = settings.TasFiyat;
    m.char2Fiyat = settings.char2Fiyat;
    m.char3Fiyat = settings.char3Fiyat;
    m.karakter1 = AnimatorControllers::load("hero1");
    m.karakter2 = AnimatorControllers::load("hero2");
    m.karakter3 = AnimatorControllers::load("hero3");

    buildHud(engine, canvas, m);
    buildControls(engine, canvas, settings, m, out);
    buildPanels(engine, canvas, m);
    return out;
}

void finishLevelScaffold(LevelScaffold& scaffold, GameObject* hero, GameObject* bitis) {
    if (!scaffold.follow) {
        logLine("finishLevelScaffold: called without beginLevelScaffold");
        return;
    }
    Rigidbody2D* body = hero ? hero->getComponent<Rigidbody2D>() : nullptr;
    if (!hero)
        logLine("Level: the map has no hero (an object of type \"karakter\")");
    else if (!body)
        logLine("Level: the hero '" + hero->name() + "' has no Rigidbody2D to follow");
    if (!bitis) logLine("Level: the map has no camera end marker (an object of type \"bitis\")");
    scaffold.follow->krktr = body;
    scaffold.follow->bitis = bitis;
}

}  // namespace hop
