// How the virtual input merges its sources and turns held states into frame edges.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/virtual_input.h"

namespace hop {
namespace {

class VirtualInputTest : public ::testing::Test {
  protected:
    VirtualInput input;
    VirtualInput::SourceId keyboard = input.addSource("keyboard");
    VirtualInput::SourceId pad = input.addSource("pad");

    /// "held/down/up" of "Jump" after the next frame begins, e.g. "1/1/0".
    std::string jumpAfterFrame() {
        input.beginFrame();
        auto bit = [](bool b) { return b ? "1" : "0"; };
        return std::string(bit(input.button("Jump"))) + "/" + bit(input.buttonDown("Jump")) + "/" +
               bit(input.buttonUp("Jump"));
    }
};

struct AxisCase {
    float direct, keyboard, pad, expected;
};

TEST_F(VirtualInputTest, AxisIsTheClampedSumOfAllSources) {
    const AxisCase cases[] = {
        {0, 0, 0, 0}, {1, 0, 0, 1},     {0, -1, 0, -1},  {1, -1, 0, 0},
        {1, 1, 0, 1}, {-1, -1, -1, -1}, {0, 1, 0.5f, 1}, {0, 0, -0.25f, -0.25f},
    };
    for (const AxisCase& c : cases) {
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
    EXPECT_EQ(jumpAfterFrame(), "1/0/0");
    input.setButton(keyboard, "Jump", false);  // the key lifts, the finger still holds
    EXPECT_EQ(jumpAfterFrame(), "1/0/0");
    input.setButton("Jump", false);
    EXPECT_EQ(jumpAfterFrame(), "0/0/1");
    EXPECT_EQ(jumpAfterFrame(), "0/0/0");
}

TEST_F(VirtualInputTest, ATapBetweenTwoFramesIsHeldForOneFrame) {
    input.setButton(keyboard, "Jump", true);
    input.setButton(keyboard, "Jump", false);
    EXPECT_EQ(jumpAfterFrame(), "1/1/0");
    EXPECT_EQ(jumpAfterFrame(), "0/0/1");
    EXPECT_EQ(jumpAfterFrame(), "0/0/0");
}

TEST_F(VirtualInputTest, AReleaseAndPressBetweenTwoFramesShowsAsOneFrameUp) {
    input.setButton(keyboard, "Jump", true);
    EXPECT_EQ(jumpAfterFrame(), "1/1/0");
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
    EXPECT_EQ(jumpAfterFrame(), "0/0/1");
    EXPECT_EQ(jumpAfterFrame(), "1/1/0");
}

TEST_F(VirtualInputTest, AnExclusiveSourceSilencesTheOthersUntilReleased) {
    input.setAxis(keyboard, "Horizontal", -1);
    input.setButton(pad, "Jump", true);
    input.beginFrame();
    VirtualInput::SourceId replay = input.addSource("replay");
    input.setExclusiveSource(replay);
    input.setAxis(replay, "Horizontal", 1);
    EXPECT_EQ(jumpAfterFrame(), "0/0/1");
    EXPECT_EQ(input.axis("Horizontal"), 1);
    input.setAxis(keyboard, "Horizontal", 0);  // devices keep reporting meanwhile
    input.setExclusiveSource(VirtualInput::kNoSource);
    input.clearSource(replay);
    EXPECT_EQ(jumpAfterFrame(), "1/1/0") << "the pad still holds jump";
    EXPECT_EQ(input.axis("Horizontal"), 0);
}

TEST_F(VirtualInputTest, ClearingASourceReleasesWhatItHeld) {
    input.setAxis(pad, "Horizontal", 1);
    input.setButton(pad, "Jump", true);
    input.setAxis(keyboard, "Horizontal", 1);
    input.beginFrame();
    input.clearSource(pad);
    EXPECT_EQ(jumpAfterFrame(), "0/0/1");
    EXPECT_EQ(input.axis("Horizontal"), 1) << "the keyboard's share stays";
}

TEST_F(VirtualInputTest, WritesFromAnUnknownSourceAreIgnored) {
    input.setAxis(42, "Horizontal", 1);
    input.setButton(-7, "Jump", true);
    EXPECT_EQ(jumpAfterFrame(), "0/0/0");
    EXPECT_EQ(input.axis("Horizontal"), 0);
}

}  // namespace
}  // namespace hop
