// Timed routines: run to the first wait at once, wait in scaled game time, stop by name,
// and end with their object.
#include <gtest/gtest.h>

#include <vector>

#include "support/scene_fixture.h"

namespace hop {
namespace {

// Runs timed routines on an object and records the frame number at each step they reach, so a test
// can tell when they resumed or that they did not. Timer supplies the routines; the fixture owns
// the list of marks, creates the object and runs one frame, so a routine started by a test makes
// its first mark in frame 1. Frames last 0.01 s, which turns waits in seconds into frame counts.
struct Timer : Cloneable<Timer, Behaviour> {
    std::vector<uint64_t>* marks = nullptr;  // frame of each step; outlives the object
    // The marks pointer must be set before a routine starts, since the first step runs inside
    // startRoutine().
    void mark() { marks->push_back(engine()->time().frameCount()); }
    Routine waitThenMark(float seconds) {
        mark();
        co_await WaitSeconds(seconds);
        mark();
    }
    Routine everyFrame(int n) {
        for (int i = 0; i < n; ++i) {
            co_await NextFrame{};
            mark();
        }
    }
    Routine stopsItself() {
        mark();
        co_await WaitSeconds(0.1f);
        // The name has to match the one passed to startRoutine(). The stop takes effect at the
        // next wait, not here.
        stopRoutine("self");
        mark();  // the current step still finishes
        co_await WaitSeconds(0.1f);
        mark();
    }
};

class RoutineTest : public testing::SceneFixture {
protected:
    std::vector<uint64_t> marks;
    Timer* timer = nullptr;
    GameObject* object = nullptr;
    void SetUp() override {
        SceneFixture::SetUp();
        build([&](Engine&) {
            object = &make("timer");
            timer = &object->addComponent<Timer>();
            timer->marks = &marks;
        });
        step();  // frame 1
    }
};

TEST_F(RoutineTest, RunsToItsFirstWaitAtOnceAndResumesFiftyFramesLater) {
    timer->startRoutine("Hurt", timer->waitThenMark(0.5f));
    ASSERT_EQ(marks, (std::vector<uint64_t>{1}));
    step(49);
    EXPECT_EQ(marks.size(), 1u);
    step(1);
    // 0.5 s is 50 frames of 0.01 s: started in frame 1, still waiting in frame 50, resumed in
    // frame 51.
    EXPECT_EQ(marks, (std::vector<uint64_t>{1, 51}));
}

TEST_F(RoutineTest, NeverResumesInTheFrameItWaitedEvenForATinyWait) {
    timer->startRoutine("tiny", timer->waitThenMark(0.001f));
    step();
    // The wait is shorter than one frame, yet the second mark falls in frame 2, not in frame 1.
    EXPECT_EQ(marks, (std::vector<uint64_t>{1, 2}));
}

TEST_F(RoutineTest, TimeScaleZeroFreezesSecondsWaitsButNotFrameWaits) {
    engine.time().setTimeScale(0);
    timer->startRoutine("wait", timer->waitThenMark(0.5f));
    timer->startRoutine("frames", timer->everyFrame(3));
    step(200);
    // At scale 0 no game time passes, so even 200 frames do not use up half a second.
    EXPECT_EQ(timer->runningRoutines("wait"), 1);
    EXPECT_EQ(timer->runningRoutines("frames"), 0) << "frame waits keep running at scale 0";
}

TEST_F(RoutineTest, StopByNameEndsEveryCopyAndOnlyThatName) {
    timer->startRoutine("GetInvulnerable", timer->waitThenMark(2));
    timer->startRoutine("GetInvulnerable", timer->waitThenMark(2));
    timer->startRoutine("Hurt", timer->waitThenMark(2));
    EXPECT_EQ(timer->runningRoutines("GetInvulnerable"), 2);
    timer->stopRoutine("GetInvulnerable");
    EXPECT_EQ(timer->runningRoutines("GetInvulnerable"), 0);
    EXPECT_EQ(timer->runningRoutines("Hurt"), 1);
    timer->stopAllRoutines();
    EXPECT_EQ(timer->runningRoutines("Hurt"), 0);
    step(300);
    // The three marks are the first steps made at the start; 300 frames are 3 s, longer than the 2
    // s waits.
    EXPECT_EQ(marks.size(), 3u) << "no stopped routine resumed";
}

TEST_F(RoutineTest, ARoutineThatStopsItselfFinishesItsCurrentStep) {
    timer->startRoutine("self", timer->stopsItself());
    step(30);
    // 30 frames outlast both 0.1 s waits, so a routine that had kept going would have made a third
    // mark.
    EXPECT_EQ(marks.size(), 2u);
}

TEST_F(RoutineTest, DestroyingOrHidingTheObjectEndsItsRoutines) {
    timer->startRoutine("a", timer->waitThenMark(0.05f));
    object->setActive(false);
    EXPECT_EQ(timer->runningRoutines("a"), 0);
    // Showing the object again does not bring back the routine that hiding it ended.
    object->setActive(true);
    timer->startRoutine("b", timer->waitThenMark(0.05f));
    engine.destroy(*object);
    step();  // the routine is cancelled as the object goes, before it could resume
    step(10);
    // The marks are read because they belong to the fixture; the timer went with its object.
    EXPECT_EQ(marks.size(), 2u);  // the two first steps only
}

}  // namespace
}  // namespace hop
