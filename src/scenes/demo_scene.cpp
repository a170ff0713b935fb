/*
 * Builds one self-contained show scene: a fitted and swaying camera, a forest ground, three
 * animated heroes, a sparkle burst, music and a canvas with three buttons. After the build, small
 * per-frame behaviours carry the motion; each hero runs the same timed step table from its own
 * starting offset and tells its animator only when the step changes. The heroes' animators are
 * collected as raw pointers and shared by the state label and the swap button, so the heroes have
 * to be created before the UI. Button handlers act directly on the particle system, the engine's
 * time scale and those animators.
 */
#include "scenes/demo_scene.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/ui_kit/ui_kit.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/engine.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/render/particles.h"
#include "platform/render/sorting_layers.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/services/assets.h"
#include "platform/services/services.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"
#include "scenes/level_background.h"

namespace hop {
namespace {

constexpr float kOrthoSize = 8;  // 16 units tall, 9 wide in the 9:16 picture
// World height of the ground's upper edge: the grass strip ends here, and the decorations and the
// two outer heroes stand on it.
constexpr float kGroundTop = -4.0f;

/// Keeps the picture 9:16 whatever the window, with black bars on the long sides (the same
/// fit the levels' camera makes).
class DemoScreenFit : public Cloneable<DemoScreenFit, Behaviour> {
  public:
    void onStart() override { fit(); }
    void onFrame() override { fit(); }
    // The clear covers only the camera's current rectangle, so it is widened to the whole window
    // for a moment to wipe the bars too. The fitted rectangle must be put back, because fit() does
    // not set it again until the window size changes.
    void onBeforeCulling() override {
        Camera* cam = gameObject().getComponent<Camera>();
        if (!cam) return;
        Rect kept = cam->rect();
        cam->setRect({0, 0, 1, 1});
        cam->clear(Color::clear());
        cam->setRect(kept);
    }

  private:
    // Does its work only when the window size differs from the last one fitted. Without a camera
    // or with a zero height it leaves before storing the size, so the next frame tries again.
    void fit() {
        int w = Screen::width(engine()), h = Screen::height(engine());
        if (w == width_ && h == height_) return;
        Camera* cam = gameObject().getComponent<Camera>();
        if (!cam || h <= 0) return;
        // The window's aspect relative to 9:16: below 1 the window is too narrow, above 1 too
        // wide.
        float s = (static_cast<float>(w) / static_cast<float>(h)) / 0.5625f;
        if (s < 1) {
            // Too narrow: full width, bars above and below. A 1080x2400 window gives s = 0.8, so
            // the picture takes 0.8 of the height starting at 0.1.
            cam->setRect({0, (1 - s) / 2, 1, s});
        } else {
            // Too wide or exact: full height, bars left and right. A 1920x1080 window gives s of
            // about 3.16, so the picture is about 0.316 wide and starts at about 0.342.
            float rw = 1 / s;
            cam->setRect({(1 - rw) / 2, 0, rw, 1});
        }
        width_ = w;
        height_ = h;
    }
    // The last fitted size; zero differs from any real window, so the first call does the fit.
    int width_ = 0, height_ = 0;
};

/// Sways the camera slowly so the sky's layers show their depth.
class CameraSway : public Cloneable<CameraSway, Behaviour> {
  public:
    void onFrame() override {
        clock_ += engine()->time().deltaTime();
        Vec3 p = transform().position();
        // Sets x outright from the clock, so any other change to the camera's x is lost each
        // frame. The swing is 1.5 units either way with a period of about 18 seconds; with the 9
        // unit wide picture the view stays within x = -6 to 6.
        transform().setPosition({std::sin(clock_ * 0.35f) * 1.5f, p.y, p.z});
    }

  private:
    float clock_ = 0;
};

/// One step of a hero's show: how long it lasts and what it tells the animator.
struct ShowStep {
    float seconds;
    const char* caption;
    // All three are written at every step change, so a step that leaves one false also ends what
    // the step before it switched on.
    bool running, jumping, falling;
    const char* trigger;  // nullptr: none
};

// Played in order and then from the top again, 10.1 seconds a round. "fall" must directly follow
// "jump" and "revive" must come after "dead", since the hop and the poses carry over from one step
// to the next.
constexpr std::array<ShowStep, 10> kShow = {{
    {1.6f, "idle", false, false, false, nullptr},
    {1.6f, "run", true, false, false, nullptr},
    {0.5f, "jump", false, true, false, nullptr},
    {0.5f, "fall", false, false, true, nullptr},
    {0.9f, "idle", false, false, false, nullptr},
    {0.9f, "throw", false, false, false, "isAtes"},
    {0.9f, "hurt", false, false, false, "isHurting"},
    {1.8f, "dead", false, false, false, "isDead"},
    {1.0f, "revive", false, false, false, "isCanlan"},
    {0.4f, "idle", false, false, false, nullptr},
}};

/// Walks one hero through every animation, with a hop during jump and fall.
class HeroShow : public Cloneable<HeroShow, Behaviour> {
  public:
    HeroShow() = default;
    // The offset is where in the round this hero begins, in seconds; baseY is the height its hop
    // starts from and returns to.
    HeroShow(float offset, float baseY) : clock_(offset), baseY_(baseY) {}

    void onStart() override {
        animator_ = gameObject().getComponent<Animator>();
        // Matches no step, so the first frame sends its flags and trigger whatever step the offset
        // lands in.
        step_ = -1;
    }
    void onFrame() override {
        if (!animator_ || !engine()) return;
        clock_ += engine()->time().deltaTime();
        float total = 0;
        for (auto& s : kShow) total += s.seconds;
        float t = std::fmod(clock_, total);
        int step = 0;
        float into = t;
        // Takes whole steps off the time until the rest fits in one. With t = 3.4, two steps of
        // 1.6 go and 0.2 is left in "jump". Stopping at the last index keeps a rounding error at
        // the end of the round from reading past the table.
        while (step < static_cast<int>(kShow.size()) - 1 && into >= kShow[step].seconds)
            into -= kShow[step++].seconds;
        const ShowStep& s = kShow[static_cast<size_t>(step)];
        // Only on entering a step: a trigger sent every frame would start its animation over and
        // over.
        if (step != step_) {
            step_ = step;
            animator_->setBool("isRunning", s.running);
            animator_->setBool("isJumping", s.jumping);
            animator_->setBool("isFalling", s.falling);
            if (s.trigger) animator_->setTrigger(s.trigger);
        }
        // A hop: up during "jump", down during "fall".
        float lift = 0;
        // Rises from 0 to 1.4 units, fast at first and slowing towards the top; the cosine below
        // starts at 1.4, so the two halves join without a jump.
        if (s.jumping) lift = std::sin(into / s.seconds * kPi / 2) * 1.4f;
        if (s.falling) lift = std::cos(into / s.seconds * kPi / 2) * 1.4f;
        Vec3 p = transform().position();
        // Built from the fixed base rather than the current y, so hops never add up to a drift.
        transform().setPosition({p.x, baseY_ + lift, p.z});
    }

  private:
    Animator* animator_ = nullptr;
    float clock_ = 0;
    float baseY_ = 0;
    int step_ = -1;
};

/// Shows the three heroes' current states in a label.
class StateCaption : public Cloneable<StateCaption, Behaviour> {
  public:
    // Not owned and not checked for null: every animator listed has to live as long as this label
    // is updated.
    std::vector<Animator*> heroes;
    void onFrame() override {
        Text* text = gameObject().getComponentInChildren<Text>();
        if (!text) return;
        std::string line;
        for (size_t i = 0; i < heroes.size(); ++i) {
            if (i) line += "   ";
            line += heroes[i]->currentState();
        }
        text->setText(line);
    }
};

// Cuts one 64 pixel cell out of the tileset, counted along rows of eight: id 28 is column 4, row
// 3, so its rectangle starts at (256, 192). The pivot moves to the corner, which lets callers
// place tiles by their lower left. A sheet that fails to load comes back as the invalid sprite,
// untouched.
Sprite tile(Sprites& sprites, int id) {
    Sprite s = sprites.image(assetDirectory() + "/levels/tilesets/forest.png", 64, {0.5f, 0.5f});
    if (!s.valid()) return s;
    s.name = "forest_tile_" + std::to_string(id);
    s.rect = {(id % 8) * 64, (id / 8) * 64, 64, 64};
    s.pivot = {0, 0};
    return s;
}

// Repeats one tile over an area; `at` is its lower left corner and `size` its extent in world
// units.
GameObject& tiledStrip(Engine& e, const std::string& name, int tileId, Vec2 at, Vec2 size,
                       int order) {
    GameObject& o = e.createObject(name);
    o.transform().setPosition({at.x, at.y, 0});
    auto& r = o.addComponent<SpriteRenderer>(tile(e.services().assets().sprites, tileId));
    r.setDrawMode(SpriteRenderer::DrawMode::Tiled);
    r.setSize(size);
    r.setSortingLayer("Default");
    r.setSortingOrder(order);
    return o;
}

// Stands a single tile on the ground. With the corner pivot, x is its left edge and scaling grows
// it up and to the right, so its foot stays on the ground.
void decoration(Engine& e, int tileId, float x, float scale, int order) {
    GameObject& o = e.createObject("decoration");
    o.transform().setPosition({x, kGroundTop, 0});
    o.transform().setLocalScale({scale, scale, 1});
    auto& r = o.addComponent<SpriteRenderer>(tile(e.services().assets().sprites, tileId));
    r.setSortingLayer("Objects");
    r.setSortingOrder(order);
}

}  // namespace

void buildDemoScene(Engine& e) {
    Assets& assets = e.services().assets();
    // Camera with the 9:16 fit.
    GameObject& cameraObject = e.createObject("Main Camera");
    cameraObject.setTag("MainCamera");
    cameraObject.transform().setPosition({0, 0, -10});
    auto& camera = cameraObject.addComponent<Camera>();
    camera.setOrthographicSize(kOrthoSize);
    camera.setBackgroundColor({0.55f, 0.80f, 0.95f, 1});
    cameraObject.addComponent<DemoScreenFit>();
    cameraObject.addComponent<CameraSway>();

    // The forest sky; without its art the camera's sky colour stands in.
    buildBackground(e, "forest", kOrthoSize, 0);

    // Ground: a grass edge over earth, wider than any view.
    tiledStrip(e, "grass", 1, {-20, kGroundTop - 1}, {40, 1}, 1);
    // Runs from y = -9, one unit below the view's bottom edge, up to -5, where the grass strip
    // begins.
    tiledStrip(e, "earth", 9, {-20, -kOrthoSize - 1}, {40, kGroundTop - 1 + kOrthoSize + 1}, 0);
    // A floating log and a platform to stand the middle hero up high.
    tiledStrip(e, "platform_left", 5, {-1.5f, 1.0f}, {1, 1}, 2);
    tiledStrip(e, "platform_mid", 6, {-0.5f, 1.0f}, {1, 1}, 2);
    tiledStrip(e, "platform_right", 7, {0.5f, 1.0f}, {1, 1}, 2);
    decoration(e, 28, -4.2f, 1.2f, 0);
    decoration(e, 36, -1.6f, 1.0f, 0);
    decoration(e, 40, 1.2f, 1.0f, 0);
    decoration(e, 45, 3.1f, 1.3f, 0);
    decoration(e, 39, 4.0f, 1.0f, 1);

    // The three heroes, each running its own show, a little out of step.
    std::vector<Animator*> animators;
    // The middle spot's y of 2 is the top of the platform tiles, which sit at y = 1 and are one
    // unit high.
    const std::array<Vec2, 3> spots = {{{-2.6f, kGroundTop}, {0.0f, 2.0f}, {2.6f, kGroundTop}}};
    for (int i = 0; i < 3; ++i) {
        std::string id = "hero" + std::to_string(i + 1);
        GameObject& hero = e.createObject(id);
        hero.transform().setPosition({spots[i].x, spots[i].y, 0});
        hero.transform().setLocalScale(
            {i == 2 ? -0.5f : 0.5f, 0.5f, 1});  // the right one faces left
        auto& r = hero.addComponent<SpriteRenderer>(assets.sprites.get(id, id + "_idle_0"));
        r.setSortingLayer("Characters");
        animators.push_back(&hero.addComponent<Animator>(assets.controllers.load(id)));
        // Starts the heroes 0, 2.3 and 4.6 seconds into the round. The spot's y is passed on
        // because the show rewrites the height every frame.
        hero.addComponent<HeroShow>(i * 2.3f, spots[i].y);
    }

    // Sparkles above the middle hero, fired by the button.
    GameObject& sparkles = e.createObject("Sparkles");
    sparkles.transform().setPosition({0, 4.2f, 0});
    auto& burst = sparkles.addComponent<ParticleSystem>();
    burst.burstCount = 40;
    burst.startLifetime = {0.6f, 1.1f};
    burst.startSpeed = {3, 7};
    burst.startSize = {0.25f, 0.5f};
    burst.gravity = {0, -6};
    burst.startColor = {1.0f, 0.86f, 0.30f, 1};
    burst.duration = 0.05f;
    Sprite star = assets.sprites.atlas("ui") ? assets.sprites.get("ui", "icon_star") : Sprite{};
    if (star.valid()) {
        // Makes the star exactly one unit tall, so a start size of 0.25 to 0.5 is its height in
        // world units whatever the icon's resolution.
        star.pixelsPerUnit = static_cast<float>(star.rect.h);  // sized by startSize
        burst.sprite = star;
    }

    // The menu theme.
    GameObject& music = e.createObject("Music");
    auto& source = music.addComponent<AudioSource>("menu");
    source.setMusic(true);
    source.setLoop(true);
    source.setPlayOnAwake(true);

    // UI: a title, the heroes' states and three buttons.
    GameObject& canvasObject = e.createObject("Canvas");
    canvasObject.addComponent<Canvas>();
    const UiKit kit(e);
    GameObject& titleBox =
        kit.element(canvasObject, "Title", ui_style::kTopCentre, {0, -80}, {1000, 200});
    kit.label(titleBox, "Hopstone", 150).setColor({1.0f, 0.93f, 0.55f, 1});
    GameObject& statesBox =
        kit.element(canvasObject, "States", ui_style::kTopCentre, {0, -290}, {1040, 100});
    kit.label(statesBox, "", 54);
    statesBox.addComponent<StateCaption>().heroes = animators;

    // The return type is spelled out because a deduced one would drop the reference and yield a
    // copy, and the handlers must go on the real button.
    auto demoButton = [&](const char* name, const char* text, float x) -> Button& {
        return kit.labelledButton(canvasObject, name, text, ui_style::Tone::Go, {x, 110}, {},
                                  {300, 150}, ui_style::kBottomCentre);
    };
    Button& sparkle = demoButton("SparkleButton", "Sparkle", -340);
    Button& pause = demoButton("PauseButton", "Pause", 0);
    Button& swap = demoButton("SwapButton", "Swap", 340);

    ParticleSystem* emitter = &burst;
    // Handlers run long after this function has returned, so they hold pointers by value, good
    // only while the objects behind them exist.
    sparkle.addClickHandler([emitter] { emitter->play(); });
    Engine* engine = &e;
    Text* pauseText = pause.gameObject().getComponentInChildren<Text>();
    // Reads the state from the time scale itself instead of a flag of its own. The label names
    // what the next press will do: pausing shows "Play". Resuming sets the scale to 1, not to what
    // it was before.
    pause.addClickHandler([engine, pauseText] {
        bool paused = engine->time().timeScale() == 0;
        engine->time().setTimeScale(paused ? 1.0f : 0.0f);
        pauseText->setText(paused ? "Pause" : "Play");
    });
    // The wardrobe trick: every hero takes on the next one's look.
    auto heroes = animators;
    // Rotates the controllers by one: A, B, C become B, C, A, and three presses restore the start.
    // The first is saved up front because the loop overwrites it before the last hero needs it.
    // The list must not be empty.
    swap.addClickHandler([heroes] {
        auto first = heroes.front()->controller();
        for (size_t i = 0; i + 1 < heroes.size(); ++i)
            heroes[i]->setController(heroes[i + 1]->controller());
        heroes.back()->setController(first);
    });
}

}  // namespace hop
