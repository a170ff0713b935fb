/*
 * Runs a coroutine inside a real engine, frame by frame with a fixed step, and checks in which
 * frame its timed wait hands control back.
 */
#include <gtest/gtest.h>

#include "platform/engine/engine.h"

namespace hop {
namespace {

struct Waiter : Cloneable<Waiter, Behaviour> {
    int resumedAtFrame = -1;
    void onStart() override { startRoutine("Wait", run()); }
    Routine run() {
        co_await WaitSeconds(0.5f);
        resumedAtFrame = static_cast<int>(engine()->time().frameCount());
    }
};

TEST(EngineSmoke, RoutineWaitsFiftyFrames) {
    Engine engine;
    engine.buildScene([](Engine& e) { e.createObject("a").addComponent<Waiter>(); });
    Waiter* w = engine.find("a")->getComponent<Waiter>();
    for (int i = 0; i < 60; ++i) engine.runFrame(0.01f);
    // Fifty steps of 0.01 s make up the 0.5 s wait, so the routine is expected back in the frame
    // after them, 51.
    EXPECT_EQ(w->resumedAtFrame, 51);
}

}  // namespace
}  // namespace hop
