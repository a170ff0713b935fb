// Keyboard and game controller events, as SDL delivers them, turned into the game's controls.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/input/gamepad_source.h"
#include "platform/input/input_system.h"
#include "platform/input/keyboard_source.h"
#include "support/scene_fixture.h"

namespace hop {
namespace {

// Hand-built SDL events go into the keyboard and controller sources, and the direction and jump
// that come out are checked. The source tests call handleEvent and read controls() straight away,
// with no engine. The InputSystem tests send events between frames instead, while a probe in the
// scene writes one journal line per frame, so they also pin down the frame in which a press or
// release is seen. The builders zero the whole event first and then fill in the fields they need.
SDL_Event key(SDL_Scancode code, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event focusLost() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    return e;
}

// No event announces a controller beforehand: the sources count one as connected from its first
// button event, told apart by the id in `which`.
SDL_Event padButton(SDL_JoystickID pad, SDL_GameControllerButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = pad;
    e.cbutton.button = static_cast<Uint8>(button);
    return e;
}

// The value is narrowed to 16 bits, so callers must stay within -32768 to 32767.
SDL_Event padAxis(SDL_JoystickID pad, SDL_GameControllerAxis axis, int value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = static_cast<Sint16>(value);
    return e;
}

SDL_Event padRemoved(SDL_JoystickID pad) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERDEVICEREMOVED;
    e.cdevice.which = pad;
    return e;
}

// Keys pressed in order and never released, with the direction and jump expected afterwards.
struct KeyCase {
    const char* name;
    std::vector<SDL_Scancode> held;
    float axis;
    bool jump;
};

TEST(KeyboardSource, MapsKeysToDirectionAndJump) {
    const KeyCase cases[] = {
        {"nothing", {}, 0, false},
        {"left arrow", {SDL_SCANCODE_LEFT}, -1, false},
        {"A", {SDL_SCANCODE_A}, -1, false},
        {"right arrow", {SDL_SCANCODE_RIGHT}, 1, false},
        {"D", {SDL_SCANCODE_D}, 1, false},
        {"left and right arrows", {SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT}, 0, false},
        {"A and right arrow", {SDL_SCANCODE_A, SDL_SCANCODE_RIGHT}, 0, false},
        {"space", {SDL_SCANCODE_SPACE}, 0, true},
        {"W", {SDL_SCANCODE_W}, 0, true},
        {"up arrow", {SDL_SCANCODE_UP}, 0, true},
        {"D and space", {SDL_SCANCODE_D, SDL_SCANCODE_SPACE}, 1, true},
        {"left and up arrows", {SDL_SCANCODE_LEFT, SDL_SCANCODE_UP}, -1, true},
        {"unbound S and down arrow", {SDL_SCANCODE_S, SDL_SCANCODE_DOWN}, 0, false},
    };
    for (const KeyCase& c : cases) {
        // A new source per case, so keys held in one case can't carry over into the next.
        KeyboardSource keyboard;
        for (SDL_Scancode k : c.held) keyboard.handleEvent(key(k, true));
        EXPECT_EQ(keyboard.controls().axis(), c.axis) << c.name;
        EXPECT_EQ(keyboard.controls().jump(), c.jump) << c.name;
    }
}

TEST(KeyboardSource, ADirectionStaysWhileAnyOfItsKeysIsHeld) {
    KeyboardSource keyboard;
    keyboard.handleEvent(key(SDL_SCANCODE_LEFT, true));
    keyboard.handleEvent(key(SDL_SCANCODE_A, true));
    // Left arrow and A both mean left. Letting go of A must not clear the direction while the
    // arrow is still down, so held keys have to be tracked one by one.
    keyboard.handleEvent(key(SDL_SCANCODE_A, false));
    EXPECT_EQ(keyboard.controls().axis(), -1);
    keyboard.handleEvent(key(SDL_SCANCODE_LEFT, false));
    EXPECT_EQ(keyboard.controls().axis(), 0);
    // Releasing one of two opposite keys lets the other direction through again.
    keyboard.handleEvent(key(SDL_SCANCODE_LEFT, true));
    keyboard.handleEvent(key(SDL_SCANCODE_D, true));
    keyboard.handleEvent(key(SDL_SCANCODE_LEFT, false));
    EXPECT_EQ(keyboard.controls().axis(), 1);
}

TEST(KeyboardSource, FocusLossReleasesEveryKeyAndRepeatsPressNothing) {
    KeyboardSource keyboard;
    keyboard.handleEvent(key(SDL_SCANCODE_RIGHT, true));
    keyboard.handleEvent(key(SDL_SCANCODE_SPACE, true));
    keyboard.handleEvent(focusLost());
    EXPECT_EQ(keyboard.controls().axis(), 0);
    EXPECT_FALSE(keyboard.controls().jump());
    // A key still physically down when focus returns sends repeats, not a fresh press. Counting
    // them would bring back a jump that the focus loss had released.
    keyboard.handleEvent(key(SDL_SCANCODE_SPACE, true, /*repeat=*/true));
    EXPECT_FALSE(keyboard.controls().jump()) << "auto-repeat is not a new press";
}

TEST(GamepadSource, StickNeedsToPassTheDeadZone) {
    Log quiet;  // what the controllers report
    quiet.setEcho(false);
    // The largest positive stick value. The negative side reaches one further, to -32768, so both
    // ends are in the table.
    const int full = 32767;
    const struct {
        int value;
        float axis;
    } cases[] = {
        {0, 0},
        {static_cast<int>(full * (GamepadSource::kDeadZone - 0.02f)), 0},
        {-static_cast<int>(full * (GamepadSource::kDeadZone - 0.02f)), 0},
        {static_cast<int>(full * (GamepadSource::kDeadZone + 0.02f)), 1},
        {-static_cast<int>(full * (GamepadSource::kDeadZone + 0.02f)), -1},
        {full, 1},
        {-32768, -1},
    };
    // The cases near the edge lie 0.02 of full range, about 655 steps, from the dead zone, so the
    // cut to a whole number can't push them across it. Past the zone the axis is a full 1 or -1,
    // not a fraction.
    for (const auto& c : cases) {
        GamepadSource pads;
        pads.handleEvent(padAxis(3, SDL_CONTROLLER_AXIS_LEFTX, c.value), quiet);
        EXPECT_EQ(pads.controls().axis(), c.axis) << "stick at " << c.value;
    }
    GamepadSource pads;
    pads.handleEvent(padAxis(3, SDL_CONTROLLER_AXIS_LEFTY, full), quiet);
    pads.handleEvent(padAxis(3, SDL_CONTROLLER_AXIS_RIGHTX, full), quiet);
    EXPECT_EQ(pads.controls().axis(), 0) << "only the left stick's x steers";
}

TEST(GamepadSource, DpadAndSouthButtonAcrossControllersUntilUnplugged) {
    Log quiet;  // what the controllers report
    quiet.setEcho(false);
    GamepadSource pads;
    pads.handleEvent(padButton(1, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true), quiet);
    pads.handleEvent(padButton(2, SDL_CONTROLLER_BUTTON_A, true), quiet);
    pads.handleEvent(padButton(2, SDL_CONTROLLER_BUTTON_B, true), quiet);
    EXPECT_EQ(pads.connectedCount(), 2);
    EXPECT_EQ(pads.controls().axis(), -1);
    EXPECT_TRUE(pads.controls().jump());
    // Directions add up across controllers: -1 from the first and 1 from the second give 0.
    // Unplugging the second takes its share away, and -1 is left.
    pads.handleEvent(padButton(2, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true), quiet);
    EXPECT_EQ(pads.controls().axis(), 0) << "left on one, right on the other";
    pads.handleEvent(padRemoved(2), quiet);
    EXPECT_EQ(pads.connectedCount(), 1);
    EXPECT_EQ(pads.controls().axis(), -1);
    EXPECT_FALSE(pads.controls().jump()) << "an unplugged controller holds nothing";
    pads.handleEvent(padRemoved(99), quiet);  // never seen: no effect
    EXPECT_EQ(pads.connectedCount(), 1);
}

/// Notes the frames in which the game saw "Jump" go down and up, and the direction.
struct InputProbe : Cloneable<InputProbe, Behaviour> {
    // Borrowed from the test and used unchecked, so it must be set before the first frame runs.
    std::vector<std::string>* journal = nullptr;
    void onFrame() override {
        VirtualInput& in = engine()->input();
        // A line reads "frame:direction", then " down" or " up" if the button changed in that
        // frame, as in "2:0 down".
        std::string line = std::to_string(engine()->time().frameCount()) + ":" +
                           std::to_string(static_cast<int>(in.axis("Horizontal")));
        if (in.buttonDown("Jump")) line += " down";
        if (in.buttonUp("Jump")) line += " up";
        journal->push_back(line);
    }
};

class InputSystemTest : public testing::SceneFixture {
  protected:
    std::vector<std::string> journal;
    InputSystem* input = nullptr;

    void SetUp() override {
        SceneFixture::SetUp();
        // The engine owns the system; this pointer is kept for sending events to it.
        input = &engine.addSystem(std::make_unique<InputSystem>(engine));
        build([&](Engine&) { make("probe").addComponent<InputProbe>().journal = &journal; });
    }
    // Events reach the system at once, before the next step, so everything in one call belongs to
    // the same coming frame.
    void send(std::initializer_list<SDL_Event> events) {
        for (const SDL_Event& e : events) input->handleEvent(e);
    }
};

TEST_F(InputSystemTest, AKeyTappedBetweenFramesStillJumps) {
    step();
    send({key(SDL_SCANCODE_SPACE, true), key(SDL_SCANCODE_SPACE, false)});
    step(3);
    // Press and release both arrive before frame 2. The press shows in frame 2 and the release is
    // held back to frame 3; if both were applied at once, the game would never see the tap.
    EXPECT_EQ(journal, (std::vector<std::string>{"1:0", "2:0 down", "3:0 up", "4:0"}));
}

TEST_F(InputSystemTest, KeyboardAndControllerCombine) {
    send({key(SDL_SCANCODE_D, true), padButton(5, SDL_CONTROLLER_BUTTON_A, true)});
    step();
    send({padButton(5, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true)});
    step();
    send({key(SDL_SCANCODE_D, false)});
    step();
    send({padRemoved(5)});
    step();
    // Frame 1 has D and the controller's jump. In frame 2 D and the pad's left cancel out, in
    // frame 3 left remains, and in frame 4 unplugging drops both the direction and the jump.
    EXPECT_EQ(journal, (std::vector<std::string>{"1:1 down", "2:0", "3:-1", "4:0 up"}));
}

TEST_F(InputSystemTest, OnScreenButtonsAndKeysDoNotOverwriteEachOther) {
    send({key(SDL_SCANCODE_SPACE, true)});
    step();
    engine.input().setButton("Jump", true);  // a finger on the on-screen jump button
    step();
    send({key(SDL_SCANCODE_SPACE, false)});
    step();
    engine.input().setButton("Jump", false);
    step();
    // Key and finger are separate holders of one button. It goes down with the first in frame 1,
    // stays down in frame 3 when the key is released, and goes up in frame 4 when the finger lifts
    // too.
    EXPECT_EQ(journal, (std::vector<std::string>{"1:0 down", "2:0", "3:0", "4:0 up"}));
}

}  // namespace
}  // namespace hop
