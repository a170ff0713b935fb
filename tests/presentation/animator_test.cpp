// Animator state machines: triggers, bools, exit times, controller swaps, and the hero and
// checkpoint controllers the game ships.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/animator.h"
#include "platform/render/animator_controller.h"
#include "platform/render/sprite_renderer.h"
#include "presentation/presentation_fixture.h"

namespace hop::testing {
namespace {

// a --go--> b --fire--> c; "spare" is a trigger no transition out of a or b tests.
constexpr const char* kChain = R"({
  "parameters": {"go": {"type": "bool"}, "fire": {"type": "trigger"}, "spare": {"type": "trigger"}},
  "states": [{"name": "a"}, {"name": "b"}, {"name": "c"}],
  "transitions": [
    {"from": "a", "to": "b", "when": ["go"]},
    {"from": "b", "to": "c", "when": ["fire"]},
    {"from": "c", "to": "a", "when": ["spare"]}
  ]})";

// These tests step animators one 10 ms frame at a time and check the state, the pending triggers
// and the sprite shown. The first group parses small controllers from inline JSON with
// parseOrFail() and attaches them with animated(), so each rule is tested on a machine built for
// it. A second group feeds faulty JSON to the parser and reads its error text. The last group
// loads the game's own controllers by name, plays scripts of parameter changes on the heroes and
// checks the checkpoint and the frames of every shipped state. The controller is shared and const,
// so the current state and parameter values live in each Animator.
class AnimatorTest : public PresentationTest {
  protected:
    /// A controller whose frames come from this test's atlases.
    std::shared_ptr<const AnimatorController> parseOrFail(const std::string& json) {
        std::string error;
        auto c = AnimatorController::parse(json, "test.json", assets().sprites, &error);
        // The function returns a value, so it cannot use ASSERT. A failed parse is reported with
        // the parser's message, and the null pointer still goes back to the caller.
        EXPECT_NE(c, nullptr) << error;
        return c;
    }
    Animator& animated(std::shared_ptr<const AnimatorController> controller) {
        GameObject& o = engine.createObject("animated");
        // The renderer goes on before the animator, because the first frame is expected on it as
        // soon as the animator exists, before any step.
        o.addComponent<SpriteRenderer>();
        return o.addComponent<Animator>(std::move(controller));
    }
};

TEST_F(AnimatorTest, TriggerStaysSetUntilATransitionThatTestsItFires) {
    Animator& a = animated(parseOrFail(kChain));
    // Set while in "a", two states before the transition that uses it, to show that a trigger
    // waits as long as it has to.
    a.setTrigger("fire");
    step(5);  // nothing out of "a" tests "fire"
    EXPECT_EQ(a.currentState(), "a");
    EXPECT_TRUE(a.triggerSet("fire"));

    a.setBool("go", true);
    // With "go" and "fire" both set, an update that followed several transitions would end in "c".
    // Stopping in "b" proves that it takes one and leaves the next for the following frame.
    step();
    EXPECT_EQ(a.currentState(), "b");  // one transition per update
    EXPECT_TRUE(a.triggerSet("fire"));
    step();
    EXPECT_EQ(a.currentState(), "c");
    EXPECT_FALSE(a.triggerSet("fire")) << "the transition that tested it used it up";
}

TEST_F(AnimatorTest, FiredTransitionConsumesOnlyTheTriggersItTested) {
    Animator& a = animated(parseOrFail(kChain));
    a.setBool("go", true);
    step();
    a.setTrigger("fire");
    // Both triggers are pending in "b", but b to c tests only "fire", so "spare" must outlive that
    // step.
    a.setTrigger("spare");
    step();
    EXPECT_EQ(a.currentState(), "c");
    EXPECT_FALSE(a.triggerSet("fire"));
    EXPECT_TRUE(a.triggerSet("spare"));
    // Exactly one step: "go" is still true, so another would carry the machine on from "a" to "b".
    step();  // the leftover trigger fires the next transition that tests it
    EXPECT_EQ(a.currentState(), "a");
    EXPECT_FALSE(a.triggerSet("spare"));
}

TEST_F(AnimatorTest, ResetTriggerClearsAPendingTrigger) {
    Animator& a = animated(parseOrFail(kChain));
    a.setBool("go", true);
    step();
    a.setTrigger("fire");
    // Set and reset happen between two updates, so no transition ever sees the trigger. Without
    // the reset the first of the three steps would reach "c".
    a.resetTrigger("fire");
    step(3);
    EXPECT_EQ(a.currentState(), "b");
}

TEST_F(AnimatorTest, UnknownParameterWarnsOncePerName) {
    Animator& a = animated(parseOrFail(kChain));
    // Bool and trigger setters share one warning for a name, and getBool() on it answers false
    // without adding another.
    a.setBool("isFlying", true);
    a.setBool("isFlying", false);
    a.setTrigger("isFlying");
    EXPECT_FALSE(a.getBool("isFlying"));
    EXPECT_EQ(logged("\"isFlying\""), 1);
    a.setTrigger("isSwimming");
    EXPECT_EQ(logged("\"isSwimming\""), 1);
    EXPECT_EQ(a.currentState(), "a") << "unknown names change nothing";
}

TEST_F(AnimatorTest, ControllerSwapStartsInTheDefaultStateWithItsDefaults) {
    auto first = parseOrFail(kChain);
    // This controller differs from the first where a leak would show: its default state is not the
    // first one listed, "go" defaults to true, and a "fire" carried over would move it from "z" to
    // "y".
    auto second = parseOrFail(R"({
      "parameters": {"go": {"type": "bool", "default": true}, "fire": {"type": "trigger"}},
      "default": "z",
      "states": [{"name": "y"}, {"name": "z"}],
      "transitions": [{"from": "z", "to": "y", "when": ["fire"]}]})");
    Animator& a = animated(first);
    a.setBool("go", true);
    a.setTrigger("fire");
    // One step for a to b and one for b to c, the second using up "fire".
    step(2);
    ASSERT_EQ(a.currentState(), "c");
    // Left pending on purpose, so that the swap away and back can be shown to drop it.
    a.setTrigger("spare");

    a.setController(second);
    EXPECT_EQ(a.currentState(), "z");
    EXPECT_TRUE(a.getBool("go")) << "the new controller's default, not the old value";
    EXPECT_FALSE(a.triggerSet("fire"));
    step(3);
    EXPECT_EQ(a.currentState(), "z") << "no trigger carried over";

    // The first controller names no default state or value, so it starts in the first state
    // listed, with "go" false. The true value set on it earlier is not remembered.
    a.setController(first);
    EXPECT_EQ(a.currentState(), "a");
    EXPECT_FALSE(a.getBool("go"));
    EXPECT_FALSE(a.triggerSet("spare"));
}

TEST_F(AnimatorTest, TransitionIntoTheCurrentStateNeedsToSelf) {
    // Two transitions lead from any state to "hurt" and differ only in "toSelf", so the trigger
    // chosen decides whether a running "hurt" may restart.
    auto controller = parseOrFail(R"({
      "parameters": {"hit": {"type": "trigger"}, "again": {"type": "trigger"}},
      "states": [{"name": "idle"}, {"name": "hurt", "atlas": "frames", "prefix": "f", "fps": 10, "loop": false}],
      "transitions": [
        {"from": "any", "to": "hurt", "when": ["hit"]},
        {"from": "any", "to": "hurt", "when": ["again"], "toSelf": true}
      ]})");
    Animator& a = animated(controller);
    a.setTrigger("hit");
    step();
    ASSERT_EQ(a.currentState(), "hurt");
    // A tenth of a second in "hurt", so that a restart would show as a drop in the state's time.
    step(10);
    float before = a.stateTime();
    a.setTrigger("hit");
    step();
    EXPECT_GT(a.stateTime(), before) << "not restarted";
    EXPECT_TRUE(a.triggerSet("hit")) << "no transition fired, so the trigger stays set";

    a.setTrigger("again");
    step();
    // The time reads exactly zero after this step: the update that enters a state does not also
    // advance it.
    EXPECT_FLOAT_EQ(a.stateTime(), 0) << "restarted";
    EXPECT_FALSE(a.triggerSet("again"));
}

TEST_F(AnimatorTest, AtTimeScaleZeroConditionsFireButClipsAndExitTimesWait) {
    // The atlas is written before the controller is parsed, since the parser is handed the sprite
    // store to find its frames in.
    writeAtlas("frames", {{"f0", kRed}, {"f1", kBlue}, {"f2", kGreen}});
    auto controller = parseOrFail(R"({
      "parameters": {"hit": {"type": "trigger"}},
      "states": [
        {"name": "idle", "atlas": "frames", "prefix": "f", "fps": 10},
        {"name": "hurt", "atlas": "frames", "prefix": "f", "fps": 10, "loop": false}],
      "transitions": [
        {"from": "idle", "to": "hurt", "when": ["hit"]},
        {"from": "hurt", "to": "idle", "exitTime": 1.0}]})");
    Animator& a = animated(controller);
    auto* r = a.gameObject().getComponent<SpriteRenderer>();
    engine.time().setTimeScale(0);
    step();
    // Parameters are still tested while time stands still, so a paused game can change state. The
    // exit back to "idle" depends on clip time and must wait.
    a.setTrigger("hit");
    step();
    EXPECT_EQ(a.currentState(), "hurt");
    EXPECT_FALSE(a.triggerSet("hit"));
    // A full second of frames, over three times the clip's length, yet at scale zero none of it
    // counts.
    step(100);
    EXPECT_EQ(a.currentState(), "hurt") << "an exit time needs time to pass";
    EXPECT_EQ(r->sprite().name, "f0");

    engine.time().setTimeScale(1);
    // Three frames at 10 per second make 0.3 s, or 30 steps. The exit time of 1.0 is a share of
    // the clip, not a second, or the state would still be "hurt" here.
    step(31);  // the clip is 0.3 s; one frame more to see the exit
    EXPECT_EQ(a.currentState(), "idle");
}

TEST_F(AnimatorTest, FramesFollowTheClipOnTheSpriteRenderer) {
    writeAtlas("frames", {{"f0", kRed}, {"f1", kBlue}, {"f2", kGreen}});
    auto controller = parseOrFail(R"({
      "parameters": {"once": {"type": "bool"}},
      "states": [{"name": "loop", "atlas": "frames", "prefix": "f", "fps": 10},
                 {"name": "once", "atlas": "frames", "frames": ["f2", "f0"], "fps": 20, "loop": false}],
      "transitions": [{"from": "loop", "to": "once", "when": ["once"]}]})");
    Animator& a = animated(controller);
    auto* r = a.gameObject().getComponent<SpriteRenderer>();
    EXPECT_EQ(r->sprite().name, "f0") << "shown from the start";
    std::vector<std::string> seen;
    // Each frame lasts 0.1 s, or ten steps, so every sample falls just after a change. Starting
    // from f0, the samples are f1, f2, then f0 again as the clip loops, then f1.
    for (int i = 0; i < 4; ++i) {
        step(10);
        seen.push_back(r->sprite().name);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"f1", "f2", "f0", "f1"}));

    a.setBool("once", true);
    step();
    EXPECT_EQ(r->sprite().name, "f2");
    // Two frames at 20 per second are over after 0.1 s, so one second is ample time for a looping
    // clip to have started again.
    step(100);
    EXPECT_EQ(r->sprite().name, "f0") << "a clip that does not loop holds its last frame";
}

TEST_F(AnimatorTest, MissingArtKeepsTheTimingOfTheDeclaredFrames) {
    // The atlas does not exist, so the clip's length can come only from the declared count: 5
    // frames at 10 per second, or 0.5 s.
    auto controller = parseOrFail(R"({
      "parameters": {},
      "states": [{"name": "rise", "atlas": "nowhere", "prefix": "x", "count": 5, "fps": 10, "loop": false},
                 {"name": "done"}],
      "transitions": [{"from": "rise", "to": "done", "exitTime": 1}]})");
    Animator& a = animated(controller);
    // At 0.45 s the clip is still running, and ten steps later, at 0.55 s, it has ended. A state
    // without art must not finish at once, because the moves that follow it rely on the delay.
    step(45);
    EXPECT_EQ(a.currentState(), "rise");
    step(10);
    EXPECT_EQ(a.currentState(), "done");
    EXPECT_GE(logged("nowhere"), 1);
}

struct BrokenController {
    // Becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores, and must be unique in the list.
    const char* label;
    const char* json;
    // A piece of text the error must contain, such as the quoted name of the bad state or
    // parameter.
    const char* mentions;
};

// Parsing needs no engine or game object, so this suite does without the presentation fixture and
// builds its own log and assets.
class BrokenControllerTest : public ::testing::TestWithParam<BrokenController> {};

TEST_P(BrokenControllerTest, IsRefusedWithAMessageNamingTheFault) {
    // Declared before the assets that are given it, so it is destroyed after them. Echo is off
    // because the refusals are expected and would clutter the test output.
    Log quiet;
    quiet.setEcho(false);
    Assets assets(quiet);
    std::string error;
    // The path is only a label for messages, as the text comes from the parameter. An error must
    // carry both this path and the fault, so that a broken asset can be found from the log.
    auto c = AnimatorController::parse(GetParam().json, "assets/anim/broken.json", assets.sprites,
                                       &error);
    EXPECT_EQ(c, nullptr);
    EXPECT_NE(error.find("assets/anim/broken.json"), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().mentions), std::string::npos) << error;
}

// Each entry aims at one refusal. The transition in "unknown_target" also has an empty condition
// list, yet its message must name the missing state "zz". "unconditional" has neither a condition
// nor an exit time, so it would leave its state as soon as it was entered.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenControllerTest,
    ::testing::Values(
        BrokenController{"not_json", "{\"states\": [", "not valid JSON"},
        BrokenController{"no_states", "{\"parameters\": {}}", "\"states\""},
        BrokenController{
            "unknown_target",
            R"({"states": [{"name": "a"}], "transitions": [{"from": "a", "to": "zz", "when": []}]})",
            "\"zz\""},
        BrokenController{
            "undeclared_parameter",
            R"({"states": [{"name": "a"}, {"name": "b"}], "transitions": [{"from": "a", "to": "b", "when": ["isMagic"]}]})",
            "\"isMagic\""},
        BrokenController{
            "negated_trigger",
            R"({"parameters": {"t": {"type": "trigger"}}, "states": [{"name": "a"}, {"name": "b"}], "transitions": [{"from": "a", "to": "b", "when": ["!t"]}]})",
            "trigger \"t\""},
        BrokenController{"bad_type",
                         R"({"parameters": {"p": {"type": "float"}}, "states": [{"name": "a"}]})",
                         "\"p\""},
        BrokenController{"duplicate_state", R"({"states": [{"name": "a"}, {"name": "a"}]})",
                         "twice"},
        BrokenController{
            "unconditional",
            R"({"states": [{"name": "a"}, {"name": "b"}], "transitions": [{"from": "a", "to": "b"}]})",
            "at once"},
        BrokenController{"bad_default", R"({"default": "q", "states": [{"name": "a"}]})", "\"q\""}),
    [](const auto& info) { return std::string(info.param.label); });

// --- The game's controllers ----------------------------------------------------------------

/// One scripted moment of a hero's animator: set something, let time pass, expect a state.
struct Beat {
    // The first three change a parameter and step once, so they allow one transition. Wait lets
    // half a second pass, and WaitClip lasts as long as the named state's clip.
    enum Op { SetBool, ClearBool, Trigger, Wait, WaitClip } op;
    // Null for Wait, which does not read it.
    const char* name;  // parameter, or for WaitClip the state whose clip must play out
    const char* expected;
};

// The beats run in order on one animator and parameters keep their values between them, so a bool
// set in the first beat still counts in the last unless a beat clears it.
struct HeroScript {
    const char* label;
    std::vector<Beat> beats;
};

// The fixture already brings in GoogleTest's Test class, so the parameter comes through
// WithParamInterface. TestWithParam would add a second Test base.
class HeroControllerTest
    : public PresentationTest,
      public ::testing::WithParamInterface<std::tuple<const char*, HeroScript>> {};

TEST_P(HeroControllerTest, FollowsTheScript) {
    const auto& [hero, script] = GetParam();
    auto controller = assets().controllers.load(hero);
    ASSERT_NE(controller, nullptr) << ::testing::PrintToString(log().lines());
    GameObject& o = engine.createObject("karakter");
    o.addComponent<SpriteRenderer>();
    Animator& a = o.addComponent<Animator>(controller);
    // Checked before any step, so each script can count on starting in "idle".
    EXPECT_EQ(a.currentState(), "idle");
    int n = 0;
    for (const Beat& b : script.beats) {
        ++n;
        switch (b.op) {
            case Beat::SetBool:
                a.setBool(b.name, true);
                step();
                break;
            case Beat::ClearBool:
                a.setBool(b.name, false);
                step();
                break;
            case Beat::Trigger:
                a.setTrigger(b.name);
                step();
                break;
            case Beat::Wait:
                step(50);
                break;
            case Beat::WaitClip: {
                // The length is read from the loaded controller, so retiming a clip does not break
                // the scripts. The name must be one of its states, because the index is used
                // unchecked.
                float seconds =
                    controller->states()[static_cast<size_t>(controller->stateIndex(b.name))]
                        .clip.length();
                // A clip of 0.4 s gives 43 steps. The extra three cover the fraction lost in the
                // cast, the exit itself and a further transition, as when "hurt" ends while the
                // hero is still running.
                step(static_cast<int>(seconds * 100) + 3);
                break;
            }
        }
        // A wrong state does not stop the script, so one run reports every beat that went astray.
        // Beats are counted from 1.
        EXPECT_EQ(a.currentState(), b.expected) << "beat " << n << " of " << script.label;
    }
    EXPECT_EQ(logged("parameter"), 0) << "every parameter the game sets exists";
}

// The scripts fix which state wins when several parameters are set: a jump outlasts falling, a
// throw plays to its end after the jump is over, and death cuts into a hurt. A hurt that arrives
// during death waits as a pending trigger and is played after the revive.
const std::vector<HeroScript> kHeroScripts = {
    {"run_and_stop", {{Beat::SetBool, "isRunning", "run"}, {Beat::ClearBool, "isRunning", "idle"}}},
    {"jump_fall_land_running",
     {{Beat::SetBool, "isRunning", "run"},
      {Beat::SetBool, "isJumping", "jump"},
      {Beat::SetBool, "isFalling", "jump"},  // still rising: isJumping holds the jump
      {Beat::ClearBool, "isJumping", "fall"},
      {Beat::ClearBool, "isFalling", "run"}}},
    {"walk_off_a_ledge",
     {{Beat::SetBool, "isFalling", "fall"}, {Beat::ClearBool, "isFalling", "idle"}}},
    {"hurt_returns_to_idle",
     {{Beat::Trigger, "isHurting", "hurt"}, {Beat::WaitClip, "hurt", "idle"}}},
    {"hurt_returns_to_run_when_running",
     {{Beat::SetBool, "isRunning", "run"},
      {Beat::Trigger, "isHurting", "hurt"},
      {Beat::WaitClip, "hurt", "run"}}},
    {"throw_while_jumping",
     {{Beat::SetBool, "isJumping", "jump"},
      {Beat::Trigger, "isAtes", "throw"},
      {Beat::ClearBool, "isJumping", "throw"},
      {Beat::WaitClip, "throw", "idle"}}},
    {"dead_holds_until_revived",
     {{Beat::SetBool, "isRunning", "run"},
      {Beat::Trigger, "isDead", "dead"},
      {Beat::Wait, nullptr, "dead"},
      {Beat::ClearBool, "isRunning", "dead"},
      {Beat::Wait, nullptr, "dead"},
      {Beat::Trigger, "isCanlan", "revive"},
      {Beat::WaitClip, "revive", "idle"}}},
    {"trigger_set_while_dead_fires_after_the_revive",
     {{Beat::Trigger, "isDead", "dead"},
      {Beat::Trigger, "isHurting", "dead"},  // nothing but isCanlan leaves dead
      {Beat::Trigger, "isCanlan", "revive"},
      {Beat::WaitClip, "revive", "hurt"}}},
    {"death_interrupts_hurt",
     {{Beat::Trigger, "isHurting", "hurt"}, {Beat::Trigger, "isDead", "dead"}}},
};

// Every hero runs every script, 3 times 9 or 27 tests, so the three controllers must agree on
// state names, parameters and priorities although their clips may differ in length.
INSTANTIATE_TEST_SUITE_P(Heroes, HeroControllerTest,
                         ::testing::Combine(::testing::Values("hero1", "hero2", "hero3"),
                                            ::testing::ValuesIn(kHeroScripts)),
                         [](const auto& info) {
                             // The hero comes first, giving names such as hero1_run_and_stop, so a
                             // filter on "hero1" picks out all of one hero's scripts.
                             return std::string(std::get<0>(info.param)) + "_" +
                                    std::get<1>(info.param).label;
                         });

TEST_F(AnimatorTest, CheckpointRisesOnceCheckedAndThenWaves) {
    auto controller = assets().controllers.load("checkpoint");
    ASSERT_NE(controller, nullptr);
    GameObject& o = engine.createObject("checkpoint");
    auto& r = o.addComponent<SpriteRenderer>();
    Animator& a = o.addComponent<Animator>(controller);
    EXPECT_EQ(a.currentState(), "idle");
    // Checked before the first step, so a flag that nobody has reached yet is already visible.
    EXPECT_TRUE(r.sprite().valid()) << "the flag's art is in the objects sheet";
    a.setTrigger("Checked");
    step();
    EXPECT_EQ(a.currentState(), "rise");
    // The rise clip's length in frames, plus two for the rounding and for the exit into "active".
    step(static_cast<int>(controller->states()[static_cast<size_t>(controller->stateIndex("rise"))]
                              .clip.length() *
                          100) +
         2);
    EXPECT_EQ(a.currentState(), "active");
    // Three more seconds without a new trigger show that "active" is where the flag stays, and
    // does not fall back to "idle" or rise again.
    step(300);
    EXPECT_EQ(a.currentState(), "active");
}

// Every controller the game ships finds every frame it names: a renamed or missing sprite
// would otherwise show as a frozen or invisible object only when that state is reached.
TEST_F(AnimatorTest, EveryShippedControllerFindsAllItsFrames) {
    namespace fs = std::filesystem;
    // The source folder is fixed when the test is built, so the result does not depend on the
    // directory the test is run from.
    const fs::path folder = fs::path(HOPSTONE_SOURCE_DIR) / "assets" / "anim";
    int controllers = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        ++controllers;
        // The loader takes the bare name, without folder or extension, as in load("hero1").
        const std::string name = entry.path().stem().string();
        auto c = assets().controllers.load(name);
        // An ASSERT, since the states are read through this pointer next.
        ASSERT_NE(c, nullptr) << name;
        for (const AnimatorState& s : c->states()) {
            // Needed beside the comparison below, which a clip with no frames declared and none
            // found would pass as 0 equal to 0.
            EXPECT_GT(s.clip.frames.size(), 0u) << name << " state " << s.name;
            // The first number is the frames actually found and the second the frames the clip
            // counts for its timing. They part when art is missing, because a clip keeps its
            // declared length.
            EXPECT_EQ(static_cast<int>(s.clip.frames.size()), s.clip.frameCount())
                << name << " state " << s.name;
        }
    }
    // Without this, an empty folder would let the test pass having checked nothing.
    EXPECT_GT(controllers, 0);
    EXPECT_EQ(logged("AnimatorController"), 0);
}

TEST_F(AnimatorTest, SharedControllersLoadOnceAndMissingOnesAreReportedOnce) {
    auto first = assets().controllers.load("hero1");
    // Compares pointers, not contents: the second load must hand back the same object.
    EXPECT_EQ(first, assets().controllers.load("hero1"));
    EXPECT_EQ(assets().controllers.load("hero9"), nullptr);
    EXPECT_EQ(assets().controllers.load("hero9"), nullptr);
    // The failed load is remembered too, so a level with many objects asking for a missing
    // controller writes one line and not one for each.
    EXPECT_EQ(logged("hero9"), 1);
}

}  // namespace
}  // namespace hop::testing
