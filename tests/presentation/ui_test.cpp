// The UI toolkit: which element a pointer hits, clicks and the interactable flag, several
// fingers at once, and the on-screen controls acting in the frame of their touch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/input/replay_player.h"
#include "platform/ui/button.h"
#include "platform/ui/input_button.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_layout.h"
#include "presentation/presentation_fixture.h"

namespace hop::testing {
namespace {

/// The camera fit of the levels, as arithmetic: a 9:16 rectangle centred on the screen.
Rect fitFor(int w, int h) {
    // How wide the screen is compared with 9:16 (0.5625). The casts matter: whole-number division
    // would give 0 for a portrait screen. For 1080 x 2340 it is 0.4615 / 0.5625 = 0.8205.
    float s = (static_cast<float>(w) / static_cast<float>(h)) / 0.5625f;
    // A narrower screen keeps its full width, and the height left over is split evenly above and
    // below: (1 - 0.8205) / 2 = 0.0897.
    if (s < 1) return {0, (1 - s) / 2, 1, s};
    // A wider screen, or one of exactly 9:16, keeps its full height. For 1920 x 1080 s is 3.16, so
    // the picture takes 0.3164 of the width and starts at 0.3418; for s = 1 the result is the
    // whole screen.
    float rw = 1 / s;
    return {(1 - rw) / 2, 0, rw, 1};
}

/// A 540 x 960 screen showing a 1080 x 1920 canvas: one canvas pixel is half a screen pixel.
class UiTest : public PresentationTest {
  protected:
    Canvas* canvas = nullptr;
    // What the handlers noted, in the order they ran. A test that checks in several stages clears
    // it in between.
    std::vector<std::string> events;

    void SetUp() override {
        PresentationTest::SetUp();
        makeCamera();
        canvas = &makeCanvas();
    }

    GameObject& root() { return canvas->gameObject(); }

    /// Canvas pixels from the centre of the canvas to screen pixels.
    static Vec2 screenAt(Vec2 fromCentre) {
        return {270 + fromCentre.x / 2, 480 - fromCentre.y / 2};
    }

    // Notes "click" and the object's name. The handler holds the object by reference, so the
    // object has to outlive its last click.
    Button& clickable(GameObject& o) {
        auto& b = o.addComponent<Button>();
        b.addClickHandler([this, &o] { events.push_back("click " + o.name()); });
        return b;
    }
    // Like clickable() but for press and release. Both can be put on one object, and the order of
    // the notes then shows the order of the three events.
    PointerEvents& pressable(GameObject& o) {
        auto& p = o.addComponent<PointerEvents>();
        p.addPointerDownHandler([this, &o] { events.push_back("down " + o.name()); });
        p.addPointerUpHandler([this, &o] { events.push_back("up " + o.name()); });
        return p;
    }
    // The pointer number tells fingers apart; a press and its release must carry the same one.
    void tap(Vec2 fromCentre, int64_t pointer = UiSystem::kMouse) {
        ui->injectPointerDown(pointer, screenAt(fromCentre));
        ui->injectPointerUp(pointer, screenAt(fromCentre));
        step();
    }
    // Turns a miss into an empty name, so the table below can hold plain strings.
    std::string hitName(Vec2 fromCentre) const {
        GameObject* hit = ui->hitTest(screenAt(fromCentre));
        return hit ? hit->name() : "";
    }
};

// The hidden, see-through and switched-off boxes all come after Panel and lie over it, so they
// would win if they counted. At their centres the pointer must fall through to Panel.
TEST_F(UiTest, TopMostElementTakesThePointer) {
    GameObject& panel = box("Panel", root(), {0, 0}, {800, 800});
    box("Inner", panel, {0, 0}, {200, 200});
    box("Overlap", root(), {300, 300}, {400, 400});  // a later sibling of Panel
    GameObject& hidden = box("Hidden", root(), {-300, -300}, {200, 200});
    hidden.setActive(false);
    GameObject& seeThrough = box("SeeThrough", root(), {-300, 300}, {200, 200});
    seeThrough.getComponent<Image>()->setRaycastTarget(false);
    // Added after Inner and stretched over the whole panel, so it would take the pointer from
    // Inner at (0, 0) if text caught pointers.
    GameObject& caption = engine.createObject("Caption", &panel);
    caption.addComponent<UiRect>().stretch();
    caption.addComponent<Text>("labels do not catch pointers");
    GameObject& off = box("Off", root(), {300, -300}, {200, 200});
    off.getComponent<Image>()->setEnabled(false);

    struct Case {
        Vec2 at;
        const char* expected;
    };
    // Overlap spans 100 to 500 on both axes and Panel -400 to 400, so (150, 150) lies in both,
    // outside Inner, and goes to the later sibling. (0, 900) is on the canvas but on no box.
    for (const Case& c : std::vector<Case>{{{0, 0}, "Inner"},
                                           {{-200, 0}, "Panel"},
                                           {{300, 300}, "Overlap"},
                                           {{150, 150}, "Overlap"},
                                           {{-300, -300}, "Panel"},
                                           {{-300, 300}, "Panel"},
                                           {{300, -300}, "Panel"},
                                           {{0, 900}, ""}})
        EXPECT_EQ(hitName(c.at), c.expected) << "at (" << c.at.x << ", " << c.at.y << ")";
}

TEST_F(UiTest, ReleasingOverThePressedButtonClicksIt) {
    clickable(box("Play", root(), {0, 0}, {300, 150}));
    clickable(box("Shop", root(), {0, 400}, {300, 150}));
    tap({10, 10});
    EXPECT_EQ(events, (std::vector<std::string>{"click Play"}));

    events.clear();
    // The release lands on Shop, which saw no press, and Play saw no release over itself, so
    // neither may click.
    ui->injectPointerDown(UiSystem::kMouse, screenAt({0, 0}));
    ui->injectPointerUp(UiSystem::kMouse, screenAt({0, 400}));
    step();
    EXPECT_TRUE(events.empty()) << "pressed on one button, released on another";
}

TEST_F(UiTest, ANonInteractableButtonIgnoresClicksAndStillCoversWhatIsBelow) {
    Button& below = clickable(box("Below", root(), {0, 0}, {600, 600}));
    Button& top = clickable(box("Top", root(), {0, 0}, {300, 300}));
    top.setInteractable(false);
    tap({0, 0});
    EXPECT_TRUE(events.empty());
    // A scripted click follows the same rule as the finger, and reports the refusal by returning
    // false.
    EXPECT_FALSE(ui->click(top.gameObject()));
    EXPECT_FALSE(ui->clickByName("Top"));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(top.gameObject().getComponent<Image>()->tint(), top.disabledColor);

    top.setInteractable(true);
    tap({0, 0});
    // A list with this one entry also shows that Below was not clicked in either round.
    EXPECT_EQ(events, (std::vector<std::string>{"click Top"}));
    (void)below;
}

TEST_F(UiTest, ScriptedClicksActLikeTheUserOnActiveElementsOnly) {
    GameObject& panel = box("Panel", root(), {0, 0}, {800, 800});
    GameObject& ok = box("Ok", panel, {0, 0}, {200, 100});
    clickable(ok);
    pressable(ok);
    EXPECT_TRUE(ui->clickByName("Ok"));
    // The notes are there without a step: a scripted click runs its handlers before it returns, in
    // the order down, up, click.
    EXPECT_EQ(events, (std::vector<std::string>{"down Ok", "up Ok", "click Ok"}));

    events.clear();
    panel.setActive(false);  // panels are shown and hidden as plain objects
    EXPECT_FALSE(ui->clickByName("Ok"));
    // The button's own active flag is still set; it is out of reach because its parent is hidden.
    EXPECT_FALSE(ui->click(ok));
    EXPECT_TRUE(events.empty());
}

TEST_F(UiTest, ScriptedClicksGoWhereAFingerCanReach) {
    GameObject& ok = box("Ok", root(), {0, -400}, {300, 150});
    clickable(ok);
    GameObject& caption = engine.createObject("OkCaption", &ok);
    caption.addComponent<UiRect>().stretch();
    caption.addComponent<Text>("labels pass the press to their button");
    clickable(box("Under", root(), {0, 600}, {300, 150}));
    // It spans y from -100 to 200 and the veil covers everything from 0 up, so its centre at 50 is
    // covered. The click succeeds only if another point, below 0, is tried.
    clickable(box("Edge", root(), {-300, 50}, {300, 300}));  // its lower third is in the open
    // Its left edge is at 800 - 100 = 700, and the canvas ends at 540.
    clickable(box("Off", root(), {800, -800}, {200, 150}));  // right of a 540-pixel screen
    GameObject& veil = box("Veil", root(), {0, 480}, {1080, 960});  // the upper half
    GameObject& lid = box("Lid", ok, {0, 0}, {300, 150});           // a button of its own over Ok
    clickable(lid);
    lid.setActive(false);

    // A row without an event expects an empty list. Veil is refused with no reason given: nothing
    // covers it, it just has nothing to press. OkCaption has no button either, but the press
    // passes to its parent.
    struct Case {
        const char* name;
        bool clicked;
        const char* event;  // what the click reaches
        const char* why;
    };
    const Case cases[] = {
        {"Ok", true, "click Ok", ""},
        {"OkCaption", true, "click Ok", ""},
        {"Edge", true, "click Edge", ""},
        {"Under", false, nullptr, "it is covered by 'Canvas/Veil'"},
        {"Off", false, nullptr, "it lies off the screen"},
        {"Veil", false, nullptr, ""},  // nothing on it to press
    };
    for (const Case& c : cases) {
        events.clear();
        std::string why;
        EXPECT_EQ(ui->clickByName(c.name, &why), c.clicked) << c.name;
        EXPECT_EQ(events, c.event ? std::vector<std::string>{c.event} : std::vector<std::string>{})
            << c.name;
        EXPECT_EQ(why, c.why) << c.name;
    }

    // Lid has the size of Ok and hides it completely. Although it is a child of Ok it has a button
    // of its own, so it counts as a cover, unlike the caption.
    lid.setActive(true);
    events.clear();
    std::string why;
    EXPECT_FALSE(ui->clickByName("Ok", &why)) << "a finger would press the lid";
    EXPECT_EQ(why, "it is covered by 'Canvas/Ok/Lid'");
    EXPECT_TRUE(events.empty());
    veil.setActive(false);
    EXPECT_TRUE(ui->clickByName("Under"));
    EXPECT_EQ(events, std::vector<std::string>{"click Under"});
}

TEST_F(UiTest, ClicksWorkAtTimeScaleZero) {
    Button& resume = clickable(box("Resume", root(), {0, 0}, {300, 150}));
    // A second handler on the same button; both run for one click, as the note and the restored
    // time scale show.
    resume.addClickHandler([this] { engine.time().setTimeScale(1); });
    engine.time().setTimeScale(0);
    step();
    tap({0, 0});
    EXPECT_EQ(events, (std::vector<std::string>{"click Resume"}));
    EXPECT_EQ(engine.time().timeScale(), 1);
}

TEST_F(UiTest, PressTintShowsWhileHeld) {
    Button& b = clickable(box("Btn", root(), {0, 0}, {300, 150}));
    Image* image = b.gameObject().getComponent<Image>();
    // Pressed without a release, so the button stays held across the step and its tint can be
    // read.
    ui->injectPointerDown(UiSystem::kMouse, screenAt({0, 0}));
    step();
    EXPECT_TRUE(b.pressed());
    EXPECT_EQ(image->tint(), b.pressedColor);
    ui->injectPointerUp(UiSystem::kMouse, screenAt({0, 0}));
    step();
    EXPECT_FALSE(b.pressed());
    EXPECT_EQ(image->tint(), b.normalColor);
}

/// Notes the frames in which a frame hook sees the direction change and "Jump" go down and
/// up, e.g. "5 axis 1".
class InputProbe : public Cloneable<InputProbe, Behaviour> {
  public:
    // The test's list, not owned. It must be set before the first step in which something changes,
    // since onFrame writes through it unchecked.
    std::vector<std::string>* seen = nullptr;
    // Notes a direction when it differs from the last one seen, so a held arrow gives one line and
    // not one per frame. The axis is printed as a whole number, which fits the -1, 0 and 1 used
    // here.
    void onFrame() override {
        const VirtualInput& in = engine()->input();
        const std::string frame = std::to_string(engine()->time().frameCount());
        if (in.axis("Horizontal") != axis_) {
            axis_ = in.axis("Horizontal");
            seen->push_back(frame + " axis " + std::to_string(static_cast<int>(axis_)));
        }
        if (in.buttonDown("Jump")) seen->push_back(frame + " down");
        if (in.buttonUp("Jump")) seen->push_back(frame + " up");
    }

  private:
    // Starts at rest, so an untouched axis leaves no note.
    float axis_ = 0;
};

/// The level's controls: left and right arrows, the press-mode jump button (feeds "Jump")
/// and the hold-mode jump button (pointer handlers).
class ControlsTest : public UiTest {
  protected:
    GameObject* left = nullptr;
    GameObject* right = nullptr;
    GameObject* press = nullptr;
    GameObject* jump = nullptr;

    // The four boxes do not overlap, so a touch at one centre cannot reach another control. Mind
    // the names: the object called Jump writes to events, while the virtual button "Jump" is fed
    // by the object called Press.
    void SetUp() override {
        UiTest::SetUp();
        left = &box("Left", root(), {-400, -700}, {200, 200});
        left->addComponent<InputButton>(InputButton::axis("Horizontal", -1));
        right = &box("Right", root(), {-150, -700}, {200, 200});
        right->addComponent<InputButton>(InputButton::axis("Horizontal", 1));
        press = &box("Press", root(), {350, -300}, {250, 250});
        press->addComponent<InputButton>(InputButton::button("Jump"));
        jump = &box("Jump", root(), {350, -700}, {250, 250});
        pressable(*jump);
    }
    float horizontal() { return engine.input().axis("Horizontal"); }
};

TEST_F(ControlsTest, TwoFingersHoldJumpAndADirectionIndependently) {
    constexpr int64_t thumb = 0, finger = 1;
    ui->injectPointerDown(thumb, screenAt({350, -700}));
    step();
    EXPECT_EQ(events, (std::vector<std::string>{"down Jump"}));
    ui->injectPointerDown(finger, screenAt({-150, -700}));
    step(2);
    EXPECT_EQ(horizontal(), 1);

    // Lifting one finger lets go of what that finger held: the axis falls to 0 and no "up Jump"
    // appears.
    ui->injectPointerUp(finger, screenAt({-150, -700}));
    step(2);
    EXPECT_EQ(horizontal(), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"down Jump"}))
        << "the other finger still holds jump";

    ui->injectPointerUp(thumb, screenAt({0, 0}));  // slid off before lifting: still its up
    step();
    EXPECT_EQ(events, (std::vector<std::string>{"down Jump", "up Jump"}));
}

// Left gives -1 and right gives 1, so both together make 0, and letting go of left leaves 1.
// Hiding the right arrow must do the work of a release, since no pointerUp follows.
TEST_F(ControlsTest, ArrowsFeedTheAxisWhileHeldAndCancelEachOther) {
    ui->pointerDown(*left);
    step(2);
    EXPECT_EQ(horizontal(), -1);
    ui->pointerDown(*right);
    step(2);
    EXPECT_EQ(horizontal(), 0);
    ui->pointerUp(*left);
    step(2);
    EXPECT_EQ(horizontal(), 1);
    right->setActive(false);  // hiding the controls lets go of them
    step(2);
    EXPECT_EQ(horizontal(), 0);
}

TEST_F(ControlsTest, ArrowsAddToTheKeyboardRatherThanOverrideIt) {
    // The keyboard is a source of its own next to the arrows. The axis adds up what the sources
    // give: 1 - 1 = 0 while the arrow is held.
    auto keyboard = engine.input().addSource("keyboard");
    engine.input().setAxis(keyboard, "Horizontal", 1);
    step();
    ui->pointerDown(*left);
    step(2);
    EXPECT_EQ(horizontal(), 0);
    ui->pointerUp(*left);
    step(2);
    EXPECT_EQ(horizontal(), 1) << "releasing the arrow must not erase the key";
}

// The right arrow held from frame 5 to 8 and a tap on the press-mode jump button in frame
// 12, as the frame hooks see them: in the frame of each touch.
const std::vector<std::string> kRightThenATap{"5 axis 1", "9 axis 0", "12 down", "13 up"};

// The first four steps are frames 1 to 4, so the press acts in frame 5, the release four steps
// later in frame 9, and the tap after three more in frame 12. The tap's press and release come
// before the same step, yet the up is seen one frame after the down, so a quick tap is not lost.
TEST_F(ControlsTest, AFingerOnAControlActsInTheFrameOfTheTouch) {
    std::vector<std::string> seen;
    engine.createObject("Probe").addComponent<InputProbe>().seen = &seen;
    step(4);
    ui->injectPointerDown(0, screenAt({-150, -700}));
    step(4);
    ui->injectPointerUp(0, screenAt({-150, -700}));
    step(3);
    ui->injectPointerDown(1, screenAt({350, -300}));
    ui->injectPointerUp(1, screenAt({350, -300}));
    step(2);
    EXPECT_EQ(seen, kRightThenATap);
}

// Three cases under one veil: a new press is refused, the release of a held control goes through,
// and the release of a control nobody holds is refused and must not call its handler.
TEST_F(ControlsTest, AHeldControlLetsGoUnderAWindowThatOpenedOverItButCannotBePressedThere) {
    EXPECT_TRUE(ui->pointerDown(*right));
    step();
    EXPECT_EQ(horizontal(), 1);
    box("Veil", root(), {0, 0}, {1080, 1920});
    std::string why;
    EXPECT_FALSE(ui->pointerDown(*left, &why));
    EXPECT_EQ(why, "it is covered by 'Canvas/Veil'");
    EXPECT_TRUE(ui->pointerUp(*right)) << "the finger lifts wherever it is";
    step();
    EXPECT_EQ(horizontal(), 0);
    // Emptied because the same text is expected again; otherwise the old message could pass for a
    // new one.
    why.clear();
    EXPECT_FALSE(ui->pointerUp(*jump, &why)) << "no finger slides onto it under the veil";
    EXPECT_EQ(why, "it is covered by 'Canvas/Veil'");
    EXPECT_TRUE(events.empty());
}

// The script gives the same touches as the finger test above, by name and frame number, and must
// lead to the same notes.
TEST_F(ControlsTest, AReplayPressesTheControlsAsAFingerDoes) {
    std::vector<std::string> seen;
    engine.createObject("Probe").addComponent<InputProbe>().seen = &seen;
    std::string error;
    std::optional<ReplayScript> script =
        ReplayScript::parse("5 down Right\n9 up Right\n12 click Press\n", "controls.txt", &error);
    ASSERT_TRUE(script) << error;
    // The script is moved into the player and must not be used afterwards. The callback also
    // checks that the UI accepts every event.
    engine.addSystem(std::make_unique<ReplayPlayer>(
        engine, std::move(*script), [this](const ReplayEvent& e) { EXPECT_TRUE(ui->replay(e)); }));
    // Thirteen frames, because the up of a click in frame 12 is seen in frame 13.
    step(13);
    EXPECT_EQ(seen, kRightThenATap);
}

// --- The 9:16 fit --------------------------------------------------------------------------

struct FitCase {
    const char* label;
    int width, height;
    // In fractions of the screen, rounded to four digits, hence the tolerance of 0.001 in the
    // test.
    Rect viewport;  // what the level camera's fit sets
};

class CanvasFitTest : public PresentationTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(CanvasFitTest, ViewportAndCanvasLineUp) {
    const FitCase& c = GetParam();
    display().setVirtualScreenSize(c.width, c.height);
    // Uses the size as the engine reports it, so the virtual screen size set above is tested along
    // with the fit.
    Rect r = fitFor(Screen::width(&engine), Screen::height(&engine));
    EXPECT_NEAR(r.x, c.viewport.x, 1e-3);
    EXPECT_NEAR(r.y, c.viewport.y, 1e-3);
    EXPECT_NEAR(r.w, c.viewport.w, 1e-3);
    EXPECT_NEAR(r.h, c.viewport.h, 1e-3);

    Camera& camera = makeCamera(8, r);
    Canvas& canvas = makeCanvas();
    GameObject& corner = engine.createObject("TopRight", &canvas.gameObject());
    // Anchored to the canvas's upper right corner with no offset, so its top and right edges must
    // fall on those of the picture.
    corner.addComponent<UiRect>().place({1, 1}, {0, 0}, {100, 100});
    corner.addComponent<Image>();
    box("Middle", canvas.gameObject(), {0, 0}, {200, 200});

    PixelRect px = camera.pixelRect();
    EXPECT_NEAR(px.w, c.width * r.w, 1);
    EXPECT_NEAR(px.h, c.height * r.h, 1);
    EXPECT_NEAR(px.x, c.width * r.x, 1);
    // For the tall phone the bar at the top is 2340 x (1 - 0.0897 - 0.8205), about 210 rows, and
    // the picture begins below it.
    EXPECT_NEAR(px.y, c.height * (1 - r.y - r.h), 1) << "screen rows run down, viewports up";

    // The canvas fills the picture exactly, whatever the screen.
    Rect canvasRect = canvas.canvasRect();
    EXPECT_NEAR(canvasRect.w, 1080, 2);
    EXPECT_NEAR(canvasRect.h, 1920, 2);
    // On the 1920 x 1080 screen the picture is 1080 rows high, so the factor is 1080 / 1920 =
    // 0.5625; on both phones it is 1.
    EXPECT_NEAR(canvas.scaleFactor(), px.h / 1920.0f, 1e-3);
    Rect topRight;
    ASSERT_TRUE(screenRectOf(corner, topRight));
    EXPECT_NEAR(topRight.x + topRight.w, px.x + px.w, 1);
    EXPECT_NEAR(topRight.y, px.y, 1);

    // The world picture fills the same rectangle: the camera shows 16 units of height.
    Vec2 top = camera.worldToScreen({0, 8});
    EXPECT_NEAR(top.y, px.y, 1);
    EXPECT_NEAR(top.x, px.x + px.w / 2.0f, 1);

    // Pointers in the bars hit nothing; in the middle they hit the middle.
    GameObject* hit = ui->hitTest({px.x + px.w / 2.0f, px.y + px.h / 2.0f});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name(), "Middle");
    // Only a picture with bars at its sides has room to its left; on the desktop screen it begins
    // near column 656. The phones skip this check.
    if (px.x > 2) {
        EXPECT_EQ(ui->hitTest({px.x - 2.0f, px.y + px.h - 10.0f}), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasFitTest,
    ::testing::Values(FitCase{"phone_9_by_16", 1080, 1920, {0, 0, 1, 1}},
                      FitCase{"tall_phone", 1080, 2340, {0, 0.0897f, 1, 0.8205f}},
                      FitCase{"desktop_16_by_9", 1920, 1080, {0.3418f, 0, 0.3164f, 1}}),
    [](const auto& info) { return std::string(info.param.label); });

/// The fit's before-culling step: remember the rect, clear the whole screen, restore.
class BarBlackener : public Cloneable<BarBlackener, Behaviour> {
  public:
    // The rect has to be widened first, because a clear reaches no further than the camera's rect.
    // Putting it back matters just as much: the camera draws with it afterwards. The component has
    // to sit on the camera's own object, where it looks the camera up.
    void onBeforeCulling() override {
        Camera* cam = gameObject().getComponent<Camera>();
        Rect kept = cam->rect();
        cam->setRect({0, 0, 1, 1});
        cam->clear(Color::clear());
        cam->setRect(kept);
    }
};

TEST_F(PresentationTest, ClearingTheFullScreenBeforeDrawingBlanksTheBars) {
    drawOffscreen(192, 108);
    // On 192 x 108 the picture spans about columns 66 to 126, so columns 5 and 186 lie in the left
    // and right bars and 96 in the middle.
    Camera& camera = makeCamera(8, fitFor(192, 108));
    camera.setBackgroundColor(kGreen);
    step();
    EXPECT_TRUE(sameColor(pixel(5, 50), Color::black())) << "without the trick: opaque black";
    camera.gameObject().addComponent<BarBlackener>();
    step(2);
    EXPECT_TRUE(sameColor(pixel(5, 50), Color::clear())) << "bar cleared to transparent black";
    EXPECT_TRUE(sameColor(pixel(186, 50), Color::clear()));
    EXPECT_TRUE(sameColor(pixel(96, 54), kGreen)) << "the picture is drawn after the clear";
    EXPECT_EQ(camera.rect(), fitFor(192, 108)) << "the rect was put back";
}

/// A 108 x 192 screen: one canvas pixel is a tenth of a screen pixel, the centre at (54, 96).
class UiDrawTest : public PresentationTest {
  protected:
    void SetUp() override {
        PresentationTest::SetUp();
        writeAtlas("ui", {{"red", kRed}});
        drawOffscreen(108, 192);
        makeCamera().setBackgroundColor(Color::white());
        canvas = &makeCanvas().gameObject();
    }
    /// An 800 x 400 image in the middle of the canvas: 80 x 40 screen pixels.
    Image& wideImage() { return *box("image", *canvas, {0, 0}, {800, 400}).getComponent<Image>(); }
    // The canvas's object, not the Canvas component that UiTest keeps under the same name.
    GameObject* canvas = nullptr;
};

// The image covers columns 14 to 94 and rows 76 to 116, so column 16 is just inside it and row 70
// just above.
TEST_F(UiDrawTest, AnImageWithoutASpriteIsAPlainColourFillingItsRectangle) {
    wideImage().setColor(kGreen);
    step();
    EXPECT_TRUE(sameColor(pixel(54, 96), kGreen));
    EXPECT_TRUE(sameColor(pixel(16, 96), kGreen)) << "near the left end";
    EXPECT_TRUE(sameColor(pixel(54, 70), Color::white())) << "above it";
}

// Keeping the proportions of the square sprite, the height of 40 decides: the square covers
// columns 34 to 74, leaving column 16 bare, and row 78 is still inside its upper edge.
TEST_F(UiDrawTest, ASpriteStretchesToTheRectangleUnlessItKeepsItsProportions) {
    Image& image = wideImage();
    image.setSprite(assets().sprites.get("ui", "red"));
    step();
    EXPECT_TRUE(sameColor(pixel(16, 96), kRed)) << "stretched to the full width";
    image.setPreserveAspect(true);
    step();
    EXPECT_TRUE(sameColor(pixel(54, 96), kRed)) << "a square in the middle";
    EXPECT_TRUE(sameColor(pixel(16, 96), Color::white())) << "nothing beside the square";
    EXPECT_TRUE(sameColor(pixel(54, 78), kRed)) << "the full height";
}

TEST_F(UiDrawTest, ASlicedImageKeepsItsDrawnMarginsWhateverSizeItsAtlasShipsAt) {
    struct Case {
        const char* atlas;
        int side, margin;
        const char* scale;
    };
    // The same frame drawn 40 pixels a side with 10-pixel blue margins, shipped whole and at
    // half size.
    const Case cases[] = {{"frame_whole", 40, 10, ""}, {"frame_half", 20, 5, ", \"scale\": 0.5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.atlas);
        std::vector<Color> pixels(static_cast<size_t>(c.side * c.side));
        for (int y = 0; y < c.side; ++y)
            for (int x = 0; x < c.side; ++x) {
                // The distance to the nearest edge decides: with side 40 and margin 10, pixel 9 is
                // blue and pixel 10 red.
                bool edge = std::min({x, y, c.side - 1 - x, c.side - 1 - y}) < c.margin;
                pixels[static_cast<size_t>(y * c.side + x)] = edge ? kBlue : kRed;
            }
        ASSERT_TRUE(
            savePng((scratch / (std::string(c.atlas) + ".png")).string(), c.side, c.side, pixels));
        // Size and margins are written in the pixels of the file, so the half-size atlas says 20
        // and 5, and its scale of 0.5 has to lead back to the drawn 40 and 10.
        std::string m = std::to_string(c.margin), side = std::to_string(c.side);
        writeFile(std::string(c.atlas) + ".json",
                  "{\"image\": \"" + std::string(c.atlas) + ".png\"" + c.scale +
                      ", \"sprites\": {\"frame\": {\"x\": 0, \"y\": 0, \"w\": " + side +
                      ", \"h\": " + side + ", \"border\": [" + m + ", " + m + ", " + m + ", " + m +
                      "]}}}");
        Image& image = *box(c.atlas, *canvas, {0, 0}, {800, 400}).getComponent<Image>();
        image.setSprite(assets().sprites.get(c.atlas, "frame"));
        image.setType(Image::Type::Sliced);
        image.setBorderScale(10);  // a drawn pixel is 10 canvas pixels, one screen pixel
        step();
        // The image spans x 14 to 94: 10 screen pixels of margin on the left, then the middle.
        EXPECT_TRUE(sameColor(pixel(15, 96), kBlue));
        // Column 20 is 6 pixels in from the left edge at 14. A margin taken as 5 would end at 19
        // and show red here; the right one ends at 24.
        EXPECT_TRUE(sameColor(pixel(20, 96), kBlue)) << "the margin is 10 pixels wide, not 5";
        EXPECT_TRUE(sameColor(pixel(26, 96), kRed));
        EXPECT_TRUE(sameColor(pixel(54, 96), kRed));
        // Both cases draw in the same place, so the first image has to be gone before the second
        // is looked at.
        engine.destroy(image.gameObject());
        step();
    }
}

// The tint is multiplied channel by channel. White times green is green; blue (0, 0, 1) times
// green (0, 1, 0) leaves 0 in all three colours. The button stays held throughout, as no release
// is sent.
TEST_F(UiDrawTest, AButtonTintMultipliesTheImageColour) {
    Image& image = wideImage();
    image.setColor({1, 1, 1, 1});
    Button& button = image.gameObject().addComponent<Button>();
    button.pressedColor = {0, 1, 0, 1};
    ui->pointerDown(image.gameObject());
    step();
    EXPECT_TRUE(sameColor(pixel(54, 96), kGreen));
    image.setColor({0, 0, 1, 1});
    step();
    EXPECT_TRUE(sameColor(pixel(54, 96), Color::black())) << "blue times green";
}

}  // namespace
}  // namespace hop::testing
