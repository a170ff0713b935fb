// How the virtual input merges its sources and turns held states into frame edges.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/virtual_input.h"

namespace hop {
namespace {

// Scripts writes from several sources into one VirtualInput and checks what can be read at each
// frame boundary. A write is kept per source; beginFrame() merges the sources into the values that
// axis() and the button queries return, and joinUiPhase() folds later writes into the frame
// already open. The setters called without a source id add one more contributor beside the two
// devices registered here. The jump helpers pack the three button queries into one string, so a
// run of frames reads as a run of expected strings.
class VirtualInputTest : public ::testing::Test {
  protected:
    // Must stay declared before the two ids: members are initialised in declaration order, and
    // both initialisers call addSource() on it.
    VirtualInput input;
    VirtualInput::SourceId keyboard = input.addSource("keyboard", VirtualInput::SourceKind::Device);
    VirtualInput::SourceId pad = input.addSource("pad", VirtualInput::SourceKind::Device);

    /// "held/down/up" of "Jump", e.g. "1/1/0".
    static std::string jump(const VirtualInput& in) {
        auto bit = [](bool b) { return b ? "1" : "0"; };
        return std::string(bit(in.button("Jump"))) + "/" + bit(in.buttonDown("Jump")) + "/" +
               bit(in.buttonUp("Jump"));
    }
    /// The same after the next frame begins.
    std::string jumpAfterFrame() {
        // Advances the input on each call, so two calls in a row check two successive frames.
        input.beginFrame();
        return jump(input);
    }
};

struct AxisCase {
    float direct, keyboard, pad, expected;
};

TEST_F(VirtualInputTest, AxisIsTheClampedSumOfAllSources) {
    // The clamp applies to the total: three times -1 gives -3 and reads -1, 1 + 0.5 reads 1, while
    // 1 and -1 cancel to 0.
    const AxisCase cases[] = {
        {0, 0, 0, 0}, {1, 0, 0, 1},     {0, -1, 0, -1},  {1, -1, 0, 0},
        {1, 1, 0, 1}, {-1, -1, -1, -1}, {0, 1, 0.5f, 1}, {0, 0, -0.25f, -0.25f},
    };
    for (const AxisCase& c : cases) {
        // Every row writes all three contributions, because a source keeps its last axis value
        // across frames and a skipped one would leak in from the row before.
        input.setAxis("Horizontal", c.direct);
        input.setAxis(keyboard, "Horizontal", c.keyboard);
        input.setAxis(pad, "Horizontal", c.pad);
        input.beginFrame();
        EXPECT_FLOAT_EQ(input.axis("Horizontal"), c.expected)
            << "direct " << c.direct << ", keyboard " << c.keyboard << ", pad " << c.pad;
    }
}

TEST_F(VirtualInputTest, ValuesWrittenDuringAFrameWaitForTheNextFrame) {
    input.setAxis(keyboard, "Horizontal", 1);
    input.setButton(keyboard, "Jump", true);
    EXPECT_EQ(input.axis("Horizontal"), 0);
    EXPECT_FALSE(input.button("Jump"));
    input.beginFrame();
    EXPECT_EQ(input.axis("Horizontal"), 1);
    EXPECT_TRUE(input.button("Jump"));
    EXPECT_EQ(input.axis("Vertical"), 0) << "unknown axes read 0";
}

TEST_F(VirtualInputTest, ButtonIsHeldWhileAnySourceHoldsIt) {
    input.setButton(keyboard, "Jump", true);
    EXPECT_EQ(jumpAfterFrame(), "1/1/0");
    input.setButton("Jump", true);  // an on-screen button joins in
    // No second down edge: edges come from the merged state, which was already held when the
    // second source joined.
    EXPECT_EQ(jumpAfterFrame(), "1/0/0");
    input.setButton(keyboard, "Jump", false);  // the key lifts, the finger still holds
    EXPECT_EQ(jumpAfterFrame(), "1/0/0");
    input.setButton("Jump", false);
    // Only the last holder letting go gives the up edge, and the next frame shows it gone.
    EXPECT_EQ(jumpAfterFrame(), "0/0/1");
    EXPECT_EQ(jumpAfterFrame(), "0/0/0");
}

TEST_F(VirtualInputTest, ATapBetweenTwoFramesIsHeldForOneFrame) {
    input.setButton(keyboard, "Jump", true);
    input.setButton(keyboard, "Jump", false);
    // The source is already released when the frame begins, yet the press is shown first and the
    // release put off to the following frame. Merging only the latest state would lose the tap.
    EXPECT_EQ(jumpAfterFrame(), "1/1/0");
    EXPECT_EQ(jumpAfterFrame(), "0/0/1");
    EXPECT_EQ(jumpAfterFrame(), "0/0/0");
}

TEST_F(VirtualInputTest, AReleaseAndPressBetweenTwoFramesShowsAsOneFrameUp) {
    input.setButton(keyboard, "Jump", true);
    EXPECT_EQ(jumpAfterFrame(), "1/1/0");
    // The button ends as it began, held, so comparing end states would show no edge. The lift
    // takes one frame and the new press the next, which makes the sequence up, down, held.
    input.setButton(keyboard, "Jump", false);
    input.setButton(keyboard, "Jump", true);
    EXPECT_EQ(jumpAfterFrame(), "0/0/1");
    EXPECT_EQ(jumpAfterFrame(), "1/1/0");
    EXPECT_EQ(jumpAfterFrame(), "1/0/0");
}

TEST_F(VirtualInputTest, TwoQuickTapsAreTwoPresses) {
    input.setButton(keyboard, "Jump", true);
    input.setButton(keyboard, "Jump", false);
    EXPECT_EQ(jumpAfterFrame(), "1/1/0");
    // The second press comes while the first tap is still being shown as held.
    input.setButton(keyboard, "Jump", true);
    // The first tap's release has to be shown before the second press can give a down edge, so
    // that press arrives one frame later. It is never released here and stays held.
    EXPECT_EQ(jumpAfterFrame(), "0/0/1");
    EXPECT_EQ(jumpAfterFrame(), "1/1/0");
}

TEST_F(VirtualInputTest, AReplayMutesTheDevicesButNotTheOnScreenControls) {
    input.setAxis(keyboard, "Horizontal", -1);
    input.setButton(pad, "Jump", true);
    // Makes the device values current before muting, so that the mute itself has a held button to
    // release.
    input.beginFrame();
    VirtualInput::SourceId replay = input.addSource("replay");
    VirtualInput::SourceId screen = input.addSource("on-screen controls");
    input.muteDevices(true);
    input.setAxis(replay, "Horizontal", 1);
    // The pad has not let go; muting takes it out of the merge, which leaves Jump without a holder
    // and gives an ordinary up edge.
    EXPECT_EQ(jumpAfterFrame(), "0/0/1");
    EXPECT_EQ(input.axis("Horizontal"), 1);
    input.setButton(screen, "Jump", true);  // the replay pressed the on-screen jump button
    input.setAxis(screen, "Horizontal", -1);
    EXPECT_EQ(jumpAfterFrame(), "1/1/0");
    EXPECT_EQ(input.axis("Horizontal"), 0) << "replay and on-screen arrow cancel out";

    // A muted device's writes are still stored. This one replaces the keyboard's -1, which would
    // otherwise return with the unmuting and make the axis read -1.
    input.setAxis(keyboard, "Horizontal", 0);  // devices keep reporting meanwhile
    input.muteDevices(false);
    input.clearSource(replay);
    input.setButton(screen, "Jump", false);
    input.setAxis(screen, "Horizontal", 0);
    // The pad's return and the screen's release fall into the same merge, so Jump passes from one
    // holder to the other without an edge.
    EXPECT_EQ(jumpAfterFrame(), "1/0/0") << "the pad still holds jump";
    EXPECT_EQ(input.axis("Horizontal"), 0);
}

TEST_F(VirtualInputTest, WhatTheUiPhaseWritesJoinsItsFrame) {
    // One row of a script: writes, beginFrame(), more writes, joinUiPhase(), a check, then another
    // beginFrame() and a check. An empty list means that phase writes nothing.
    struct Case {
        const char* name;
        bool heldBefore;                  // held since earlier frames
        std::vector<bool> betweenFrames;  // written before the frame begins
        std::vector<bool> inUiPhase;      // written after it began
        const char* afterUiPhase;         // held/down/up for the rest of the frame
        const char* nextFrame;
    };
    // An edge already shown in a frame is not taken back by the UI phase. A press from before the
    // frame that is let go in the UI phase stays 1/1/0 and turns 0/0/1 a frame later. With a lift
    // and new press in the UI phase the button ends held, so the frame stays 1/0/0 and the lift
    // shows in the next one.
    const Case cases[] = {
        {"a press counts at once", false, {}, {true}, "1/1/0", "1/0/0"},
        {"a tap is held to the end of the frame", false, {}, {true, false}, "1/1/0", "0/0/1"},
        {"a release counts at once", true, {}, {false}, "0/0/1", "0/0/0"},
        {"a press of this frame let go stays for the frame",
         false,
         {true},
         {false},
         "1/1/0",
         "0/0/1"},
        {"a release and press between frames keeps its frame up",
         true,
         {false, true},
         {},
         "0/0/1",
         "1/1/0"},
        {"a lift and a new press show as one frame up after",
         true,
         {},
         {false, true},
         "1/0/0",
         "0/0/1"},
        {"nothing written changes nothing", true, {}, {}, "1/0/0", "1/0/0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh input per row keeps held buttons and postponed edges from reaching the next row.
        VirtualInput in;
        const VirtualInput::SourceId screen = in.addSource("on-screen controls");
        if (c.heldBefore) {
            in.setButton(screen, "Jump", true);
            // Two frames are needed: the first shows the press as 1/1/0, the second settles to
            // 1/0/0, so the row starts without a down edge.
            in.beginFrame();
            in.beginFrame();
        }
        for (bool held : c.betweenFrames) in.setButton(screen, "Jump", held);
        in.beginFrame();
        for (bool held : c.inUiPhase) in.setButton(screen, "Jump", held);
        in.joinUiPhase();
        EXPECT_EQ(jump(in), c.afterUiPhase);
        in.beginFrame();
        EXPECT_EQ(jump(in), c.nextFrame);
    }
}

TEST_F(VirtualInputTest, AnAxisWrittenInTheUiPhaseCountsAtOnce) {
    input.setAxis(keyboard, "Horizontal", -1);
    input.beginFrame();
    input.setAxis("Horizontal", 1);
    // Still the value merged at beginFrame(); joining then adds the direct 1 to the keyboard's -1
    // and gives 0.
    EXPECT_EQ(input.axis("Horizontal"), -1);
    input.joinUiPhase();
    EXPECT_EQ(input.axis("Horizontal"), 0);
}

TEST_F(VirtualInputTest, ClearingASourceReleasesWhatItHeld) {
    input.setAxis(pad, "Horizontal", 1);
    input.setButton(pad, "Jump", true);
    input.setAxis(keyboard, "Horizontal", 1);
    input.beginFrame();
    input.clearSource(pad);
    // The cleared source lets go like a normal release, with its up edge. The axis reads 1 before
    // and after: first 1 + 1 clamped, then the keyboard's 1 alone.
    EXPECT_EQ(jumpAfterFrame(), "0/0/1");
    EXPECT_EQ(input.axis("Horizontal"), 1) << "the keyboard's share stays";
}

TEST_F(VirtualInputTest, WritesFromAnUnknownSourceAreIgnored) {
    // One id is far too large and one is negative, so an id lookup is tried beyond both ends.
    input.setAxis(42, "Horizontal", 1);
    input.setButton(-7, "Jump", true);
    EXPECT_EQ(jumpAfterFrame(), "0/0/0");
    EXPECT_EQ(input.axis("Horizontal"), 0);
}

}  // namespace
}  // namespace hop
