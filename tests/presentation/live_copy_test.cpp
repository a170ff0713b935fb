// A copy made of an object that is running takes every setting and none of the run: its
// animator starts over, its emitter is empty, its buttons are released and nothing it
// holds is shared with the original.
#include <gtest/gtest.h>

#include <string>

#include "platform/render/animator.h"
#include "platform/render/animator_controller.h"
#include "platform/render/particles.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/input_button.h"
#include "platform/ui/text.h"
#include "presentation/presentation_fixture.h"

namespace hop::testing {
namespace {

// Brings objects into a live state, instantiates copies of them and compares both sides. The first
// test steps a walker until its animator and emitter are running, copies it, then destroys the
// original and steps the copy alone. The second holds two controls with injected pointers and
// copies the whole canvas meanwhile. The controller text here has a single transition, idle to run
// on the bool "go", so the current state tells whether an animator has moved on.
constexpr const char* kTwoStates = R"({
  "parameters": {"go": {"type": "bool"}},
  "states": [{"name": "idle"}, {"name": "run"}],
  "transitions": [{"from": "idle", "to": "run", "when": ["go"]}]})";

TEST_F(PresentationTest, ACopyOfARunningEffectStartsOverWithTheSameSettings) {
    std::string error;
    auto controller = AnimatorController::parse(kTwoStates, "two.json", assets().sprites, &error);
    // Stops the test before the null controller is used and prints the parser's reason.
    ASSERT_NE(controller, nullptr) << error;
    GameObject& walker = engine.createObject("walker");
    walker.addComponent<SpriteRenderer>();
    Animator& animator = walker.addComponent<Animator>(controller);
    animator.setSpeed(2);
    ParticleSystem& dust = walker.addComponent<ParticleSystem>();
    dust.burstCount = 5;
    dust.looping = true;
    dust.rate = 10;
    animator.setBool("go", true);
    dust.play();
    step(3);
    // A precondition: if the original had not left idle, finding the copy in idle would prove
    // nothing.
    ASSERT_EQ(animator.currentState(), "run");

    GameObject& copy = engine.instantiate(walker, {2, 0, 0});
    auto* a = copy.getComponent<Animator>();
    auto* p = copy.getComponent<ParticleSystem>();
    EXPECT_EQ(a->currentState(), "idle");
    EXPECT_FALSE(a->getBool("go"));
    EXPECT_EQ(a->stateTime(), 0);
    EXPECT_EQ(a->speed(), 2);
    EXPECT_FALSE(p->isPlaying());
    EXPECT_TRUE(p->particles().empty());
    EXPECT_EQ(p->burstCount, 5);
    EXPECT_TRUE(p->looping);

    // The copy runs in the render system by itself: the original's place there is its own.
    a->setBool("go", true);
    p->play();
    // Destroyed before the copy's first frame, so whatever moves from here on is driven by the
    // copy's own registration and data.
    engine.destroy(walker);
    step(2);
    EXPECT_EQ(a->currentState(), "run");
    EXPECT_TRUE(p->isEmitting());
    // Two frames are 0.02 s, and a rate of 10 per second yields only 0.2 of a particle in that
    // time, so the burst of 5 is the whole count.
    EXPECT_EQ(p->particles().size(), 5u) << "its own burst, nothing of the original's";
}

TEST_F(PresentationTest, ACopyOfAHeldControlIsReleasedAndRendersItsOwnLabel) {
    makeCamera();
    Canvas& canvas = makeCanvas();
    GameObject& fire = box("Fire", canvas.gameObject(), {-300, 0}, {300, 300});
    Button& button = fire.addComponent<Button>();
    int clicks = 0;
    // Captures the counter by reference, so a handler carried into the copy still counts in this
    // same variable.
    button.addClickHandler([&clicks] { ++clicks; });
    button.pressedColor = {1, 0, 0, 1};
    GameObject& jump = box("Jump", canvas.gameObject(), {300, 0}, {300, 300});
    jump.addComponent<InputButton>(InputButton::button("Jump"));
    Text& label = engine.createObject("Label", &fire).addComponent<Text>("Fire");
    // Renders the label once up front, so that a count of 0 on the copy shows it starts without
    // the original's rendering.
    label.rendered(display().fonts(), 40, 0, 0);
    ui->injectPointerDown(0, {120, 480});  // both controls, one finger each
    ui->injectPointerDown(1, {420, 480});
    step();
    // Both holds must be real before copying, or the released state of the copy would say nothing.
    ASSERT_TRUE(button.pressed());
    ASSERT_TRUE(jump.getComponent<InputButton>()->held());

    GameObject& copy = engine.instantiate(canvas.gameObject(), {});
    auto* b = copy.findChild("Fire")->getComponent<Button>();
    auto* held = copy.findChild("Jump")->getComponent<InputButton>();
    // The label sits under "Fire", two levels below the canvas, so this relies on findChild()
    // searching deeper than direct children.
    auto* text = copy.findChild("Label")->getComponent<Text>();
    EXPECT_FALSE(b->pressed());
    EXPECT_EQ(b->pressedColor, button.pressedColor);
    // The original's image is tinted for the press at this moment; a copy that took the tint over
    // would look pressed with no pointer on it.
    EXPECT_EQ(copy.findChild("Fire")->getComponent<Image>()->tint(), b->normalColor);
    EXPECT_FALSE(held->held());
    EXPECT_EQ(held->name(), "Jump");
    EXPECT_EQ(text->text(), "Fire");
    EXPECT_EQ(text->renderCount(), 0);
    EXPECT_TRUE(b->click());
    // The original is still held and has not clicked, so the one count comes from the copy's
    // click().
    EXPECT_EQ(clicks, 1) << "handlers are settings and come along";
    EXPECT_TRUE(button.pressed()) << "the original keeps its finger";
}

}  // namespace
}  // namespace hop::testing
