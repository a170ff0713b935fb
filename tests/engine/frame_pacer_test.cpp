// The windowed frame loop's pacing: logic keeps wall time at 100 Hz however long drawing
// takes, drawing stays at or under 60 Hz, and a stall is dropped rather than raced through.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/engine/frame_pacer.h"

namespace hop {
namespace {

struct PacedRun {
    long logicFrames = 0;
    long draws = 0;
    int64_t dropped = 0;
    long worstLag = 0;  // logic frames due at a plan but not run by it
    std::vector<int64_t> drawTimes;
};

/// Plays the game loop against a fake clock for `wallMicros`: each logic frame costs
/// `logicCost`, each drawn frame `drawCost` on top, and the loop sleeps until the next
/// logic frame is due, as the real loop does.
PacedRun simulate(int64_t wallMicros, int64_t logicCost, int64_t drawCost) {
    PacedRun run;
    int64_t now = 0;
    FramePacer pacer(now);
    while (now < wallMicros) {
        FramePacer::Plan plan = pacer.plan(now);
        run.dropped += plan.droppedMicros;
        run.worstLag = std::max(run.worstLag, static_cast<long>(now / 10000 + 1) -
                                                  (run.logicFrames + plan.logicFrames));
        for (int i = 0; i < plan.logicFrames; ++i) {
            now += logicCost;
            ++run.logicFrames;
            if (plan.draw && i == plan.logicFrames - 1) {
                now += drawCost;
                ++run.draws;
                run.drawTimes.push_back(now);
            }
        }
        now = std::max(now, pacer.nextLogicMicros());
    }
    return run;
}

TEST(FramePacer, LogicKeepsWallTimeAndDrawingStaysAtOrUnderSixtyHertz) {
    struct Case {
        const char* what;
        int64_t logicCost, drawCost;
        long minDraws, maxDraws;
    };
    const Case cases[] = {
        {"drawing is free", 5, 0, 59, 61},
        {"a draw fits between two logic frames", 5, 8000, 59, 61},
        {"a draw takes longer than a logic frame", 5, 14000, 45, 61},
        {"a draw takes two and a half logic frames", 5, 25000, 30, 41},
        {"a draw takes twelve logic frames", 5, 120000, 7, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PacedRun run = simulate(1000000, c.logicCost, c.drawCost);
        // Every plan runs every frame due by then, and none ahead of time.
        EXPECT_EQ(run.worstLag, 0);
        EXPECT_GE(run.logicFrames, 100 - c.drawCost / 10000 - 1);
        EXPECT_LE(run.logicFrames, 101);
        EXPECT_GE(run.draws, c.minDraws);
        EXPECT_LE(run.draws, c.maxDraws);
        EXPECT_EQ(run.dropped, 0);
    }
}

TEST(FramePacer, NoSecondOfWallTimeHoldsMoreThanSixtyDraws) {
    PacedRun run = simulate(3000000, 5, 1000);
    ASSERT_GT(run.drawTimes.size(), 120u);
    for (size_t i = 60; i < run.drawTimes.size(); ++i)
        EXPECT_GE(run.drawTimes[i] - run.drawTimes[i - 60], 990000) << "draw " << i;
}

TEST(FramePacer, TheFirstPlanRunsAndDrawsOneFrameAndNothingIsDueBeforeTheNext) {
    FramePacer pacer(500);
    FramePacer::Plan first = pacer.plan(500);
    EXPECT_EQ(first.logicFrames, 1);
    EXPECT_TRUE(first.draw);
    EXPECT_EQ(pacer.nextLogicMicros(), 10500);
    FramePacer::Plan early = pacer.plan(10499);
    EXPECT_EQ(early.logicFrames, 0);
    EXPECT_FALSE(early.draw);
    EXPECT_EQ(pacer.plan(10500).logicFrames, 1);
}

TEST(FramePacer, AStallRunsTheCapDropsTheRestAndPacingResumes) {
    FramePacer pacer(0);
    pacer.plan(0);
    // Two seconds without a look at the clock: 200 frames due, 25 run, 175 given up.
    FramePacer::Plan stall = pacer.plan(2000000);
    EXPECT_EQ(stall.logicFrames, 25);
    EXPECT_TRUE(stall.draw);
    EXPECT_EQ(stall.droppedMicros, 175 * 10000);
    EXPECT_EQ(pacer.nextLogicMicros(), 2010000);
    FramePacer::Plan after = pacer.plan(2010000);
    EXPECT_EQ(after.logicFrames, 1);
    EXPECT_EQ(after.droppedMicros, 0);
}

TEST(FramePacer, ALateWakeUpCatchesUpEveryDueFrameWithOneDraw) {
    FramePacer pacer(0);
    pacer.plan(0);
    FramePacer::Plan late = pacer.plan(47000);  // frames due at 10, 20, 30 and 40 ms
    EXPECT_EQ(late.logicFrames, 4);
    EXPECT_TRUE(late.draw);
    EXPECT_EQ(pacer.nextLogicMicros(), 50000);
}

}  // namespace
}  // namespace hop
