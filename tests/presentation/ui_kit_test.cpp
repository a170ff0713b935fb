// The UI kit every screen is built from: thumb-sized controls, a paged window that never
// turns past its ends, switches that show their state, and modal windows that keep touches
// off what lies beneath.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/ui_kit/paged_window.h"
#include "game/ui_kit/toggle.h"
#include "game/ui_kit/ui_kit.h"
#include "platform/ui/button.h"
#include "platform/ui/input_button.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/ui_layout.h"
#include "presentation/presentation_fixture.h"
#include "scenes/level_scaffold.h"

namespace hop::testing {
namespace {

using namespace ui_style;

// Builds controls and windows with the UI kit on a fresh canvas, then measures their rectangles or
// presses them and counts the callbacks. Sizes are taken in canvas pixels, the unit the kit is
// asked in, so they compare directly with the kit's minimum. Presses travel one of three ways: as
// an injected pointer at a screen position, as a click by name, or as a direct call on the window,
// which leaves out the question of what covers what.
class UiKitTest : public PresentationTest {
  protected:
    Canvas* canvas = nullptr;

    void SetUp() override {
        PresentationTest::SetUp();
        makeCamera();
        canvas = &makeCanvas();
    }

    GameObject& root() { return canvas->gameObject(); }

    // Gives the size in canvas pixels. A failure is recorded here but does not stop the test,
    // which then goes on with the size of an untouched Rect.
    static Vec2 sizeOf(const GameObject& o) {
        Rect r;
        EXPECT_TRUE(canvasRectOf(o, r)) << o.name();
        return {r.w, r.h};
    }

    /// A press and release at canvas pixels from the centre of a 540 x 960 screen.
    void tap(Vec2 fromCentre) {
        // Half a screen pixel per canvas pixel, and y is turned round because canvas y grows
        // upwards and screen rows grow downwards: (0, 700) becomes (270, 130).
        const Vec2 screen{270 + fromCentre.x / 2, 480 - fromCentre.y / 2};
        // Press and release are both queued before the single step, so a tap takes one frame.
        ui->injectPointerDown(UiSystem::kMouse, screen);
        ui->injectPointerUp(UiSystem::kMouse, screen);
        step();
    }
};

// Walks the tree parent first and lists an object once even if it carries several of the three
// components. It does not ask whether an object is active, which is how hidden controls get in.
// The pointers are borrowed from the tree.
void collectPressable(GameObject& o, std::vector<GameObject*>& out) {
    if (o.getComponent<Button>() || o.getComponent<InputButton>() ||
        o.getComponent<PointerEvents>())
        out.push_back(&o);
    for (const auto& child : o.children()) collectPressable(*child, out);
}

TEST_F(UiKitTest, EveryControlOfTheLevelIsAtLeastAThumbWide) {
    LevelScaffold scaffold;
    build([&](Engine& e) { scaffold = beginLevelScaffold(e, LevelSettings{}); });
    std::vector<GameObject*> pressable;
    collectPressable(*scaffold.canvas, pressable);
    // The names are kept for the second loop. Without it an empty or shortened list would pass the
    // size checks unnoticed.
    std::vector<std::string> names;
    for (GameObject* o : pressable) {
        names.push_back(o->name());
        const Vec2 size = sizeOf(*o);
        EXPECT_GE(size.x, kMinTouch) << o->name();
        EXPECT_GE(size.y, kMinTouch) << o->name();
    }
    // Hidden panels and the hidden fire button count too.
    for (const char* name : {"PauseBtn", "AyarlarBtn", "LeftBtn", "RightBtn", "ustBtn", "ustBasBtn",
                             "AtesButton", "BuyutBtn", "ReviveBtn", "HayirBtn", "TekrarBtn",
                             "ileriBtn", "ResumeBtn", "PauseBolumlerBtn"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
}

// The two sides are raised separately: 100 x 50 becomes 120 x 120, while 600 x 90 becomes 600 x
// 120 and keeps its width. An icon button asked at 216 is above the minimum already and keeps its
// taller face of 234.
TEST_F(UiKitTest, ControlsAskedSmallerThanAThumbGrowToIt) {
    const UiKit kit(engine);
    struct Case {
        const char* what;
        std::function<GameObject&()> make;
        Vec2 expected;
    };
    // The lambdas spell out their return type because a deduced one would drop the reference and
    // try to return the object by value.
    const Case cases[] = {
        {"small captioned button",
         [&]() -> GameObject& {
             return kit.labelledButton(root(), "a", "A", Tone::Go, {}, {}, {100, 50}).gameObject();
         },
         {120, 120}},
        {"flat captioned button keeps its width",
         [&]() -> GameObject& {
             return kit.labelledButton(root(), "b", "B", Tone::Move, {}, {}, {600, 90})
                 .gameObject();
         },
         {600, 120}},
        {"small icon button",
         [&]() -> GameObject& {
             return kit.iconButton(root(), "c", Tone::Plain, "icon_play", kCentre, {}, 60, {})
                 .gameObject();
         },
         {120, 120}},
        {"large icon button keeps the round face's proportions",
         [&]() -> GameObject& {
             return kit.iconButton(root(), "d", Tone::Stop, "icon_close", kCentre, {}, 216, {})
                 .gameObject();
         },
         {216, 234}},
        {"small switch",
         [&]() -> GameObject& {
             return kit.toggle(root(), "e", "icon_sound_on", "icon_sound_off", kCentre, {}, 80, {})
                 .gameObject();
         },
         {120, 120}},
    };
    for (const Case& c : cases) {
        // Measured straight after the control is made, with no step between: the size must be
        // right from the start.
        const Vec2 size = sizeOf(c.make());
        EXPECT_FLOAT_EQ(size.x, c.expected.x) << c.what;
        EXPECT_FLOAT_EQ(size.y, c.expected.y) << c.what;
    }
}

// The callback must count real turns and not presses. Seven times next on five pages gives 4 turns
// and three presses without effect; four next and five back give 4 + 4 = 8. With no pages at all
// the page number stays 0.
TEST_F(UiKitTest, PagingStaysWithinThePagesAndHidesTheButtonAtEachEnd) {
    const UiKit kit(engine);
    struct Case {
        int pages;
        const char* presses;  // 'n' next, 'b' back, on the window itself
        int expectedPage;
        int expectedTurns;
    };
    const Case cases[] = {
        {5, "", 0, 0},          {5, "bbb", 0, 0},  {5, "nnnnnnn", 4, 4}, {5, "nnb", 1, 3},
        {5, "nnnnbbbbb", 0, 8}, {1, "nbnb", 0, 0}, {0, "nb", 0, 0},
    };
    int made = 0;
    for (const Case& c : cases) {
        const std::string label = std::to_string(c.pages) + " pages, '" + c.presses + "'";
        int turns = 0;
        // A running number keeps the window names apart on the shared canvas. The callback holds
        // turns by reference, so the window may be turned within this round of the loop only.
        PagedWindow& window = kit.pagedWindow(root(), "Window" + std::to_string(made++), kCentre,
                                              {}, {1000, 1400}, [&turns] { ++turns; });
        for (int i = 0; i < c.pages; ++i) kit.addPage(window, "Page" + std::to_string(i));
        for (const char* p = c.presses; *p; ++p) *p == 'n' ? window.next() : window.back();
        EXPECT_EQ(window.page(), c.expectedPage) << label;
        EXPECT_EQ(turns, c.expectedTurns) << label;
        for (int i = 0; i < c.pages; ++i)
            EXPECT_EQ(window.pages()[static_cast<size_t>(i)]->activeSelf(), i == c.expectedPage)
                << label << ", page " << i;
        // This local name hides the fixture's root() for the rest of the loop; the buttons are
        // looked up below the window itself.
        GameObject& root = window.gameObject();
        EXPECT_EQ(root.findChild("BackBtn")->activeSelf(), c.expectedPage > 0) << label;
        // With one page 0 + 1 < 1 is false, and with none 0 + 1 < 0 is false too, so both buttons
        // are hidden in these cases.
        EXPECT_EQ(root.findChild("NextBtn")->activeSelf(), c.expectedPage + 1 < c.pages) << label;
    }
}

TEST_F(UiKitTest, ThePagingButtonsTurnThePageAndStayAboveIt) {
    const UiKit kit(engine);
    // As large as the canvas, so the window's corners are the canvas corners and the tap positions
    // can be reckoned from 540 and 960. The pages are added after the window is made and must
    // still end up below its buttons.
    PagedWindow& window = kit.pagedWindow(root(), "Worlds", kCentre, {}, {1080, 1920});
    for (const char* name : {"Forest", "Cave", "Desert"}) {
        GameObject& page = kit.addPage(window, name);
        // A page that catches every touch, as a world's board does.
        page.addComponent<Image>();
    }
    step();
    // The next button sits at the lower right corner: 20 in from the edges, 150 x 162.
    tap({540 - 20 - 75, -960 + 20 + 81});
    EXPECT_EQ(window.page(), 1);
    // The back button mirrors the next button: its centre is at (-445, -859), which is screen
    // (47.5, 909.5).
    tap({-540 + 20 + 75, -960 + 20 + 81});
    EXPECT_EQ(window.page(), 0);
}

TEST_F(UiKitTest, ASwitchShowsOffByAGreyFaceAndItsOffIcon) {
    const UiKit kit(engine);
    Toggle& sound =
        kit.toggle(root(), "SoundBtn", "icon_sound_on", "icon_sound_off", kCentre, {}, 150, {});
    Button* button = sound.gameObject().getComponent<Button>();
    Image* icon = sound.gameObject().findChild("Icon")->getComponent<Image>();
    ASSERT_NE(button, nullptr);
    // Starts with off and ends with off, so the face and icon are seen changing in both directions
    // and not just left at what they were built with.
    for (bool on : {false, true, false}) {
        Toggle::show(button, on);
        EXPECT_EQ(sound.isOn(), on);
        EXPECT_TRUE(sameColor(button->targetGraphic()->color(), on ? kOn : kOff));
        EXPECT_EQ(icon->sprite().name, on ? "icon_sound_on" : "icon_sound_off");
    }
    // A plain button used as a switch still shows the state by its colour.
    Button& plain = kit.labelledButton(root(), "MusicBtn", "Music", Tone::Plain, {}, {});
    Toggle::show(&plain, false);
    EXPECT_TRUE(sameColor(plain.targetGraphic()->color(), kOff));
    // No button at all is accepted and does nothing; the check is that the call returns.
    Toggle::show(nullptr, false);
}

TEST_F(UiKitTest, AModalWindowTakesTheTouchesMeantForWhatIsBeneath) {
    const UiKit kit(engine);
    int underneath = 0, inside = 0;
    kit.labelledButton(root(), "Beneath", "Beneath", Tone::Plain, {0, 700},
                       [&underneath] { ++underneath; });
    // Made after the Beneath button on the same parent, so it lies above it.
    Modal window = kit.modal(root(), "Window", 500);
    kit.labelledButton(*window.board, "Inside", "Inside", Tone::Go, {0, 0},
                       [&inside] { ++inside; });
    step();
    tap({0, 700});
    tap({0, 0});
    EXPECT_EQ(underneath, 0) << "the veil covers the whole canvas";
    EXPECT_EQ(inside, 1);
    // A replay's click by name is a finger too: the veil stops it, and says so.
    std::string why;
    EXPECT_FALSE(ui->clickByName("Beneath", &why));
    EXPECT_EQ(why, "it is covered by 'Canvas/Window'");
    EXPECT_TRUE(ui->clickByName("Inside"));
    EXPECT_EQ(underneath, 0);
    EXPECT_EQ(inside, 2);
    // Hiding the root takes the veil away as well, and the same tap as before now gets through.
    window.root->setActive(false);
    tap({0, 700});
    EXPECT_EQ(underneath, 1);
    EXPECT_TRUE(ui->clickByName("Beneath"));
    EXPECT_EQ(underneath, 2);
}

}  // namespace
}  // namespace hop::testing
