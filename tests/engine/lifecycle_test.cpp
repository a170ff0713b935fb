// The order and timing of lifecycle hooks, destruction and scene loads that the game's
// rules rely on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/rigidbody.h"
#include "support/scene_fixture.h"

namespace hop {
namespace {

using Journal = std::vector<std::string>;

/// Writes every hook it receives into a shared journal, prefixed with its object's name.
/// On an object with a falling body it also writes "world" where the world stepped: before
/// the first hook that finds the body moved.
struct Recorder : Cloneable<Recorder, Behaviour> {
    explicit Recorder(Journal* j) : journal(j) {}
    Journal* journal;
    float lastY = 0;
    void note(const std::string& what) {
        if (gameObject().getComponent<Rigidbody2D>()) {
            const float y = gameObject().transform().position().y;
            if (y != lastY) journal->push_back("world");
            lastY = y;
        }
        journal->push_back(gameObject().name() + ":" + what);
    }
    void onAwake() override { note("awake"); }
    void onStart() override { note("start"); }
    void onPhysicsStep() override { note("physics"); }
    void onFrame() override { note("frame"); }
    void onBeforeCulling() override { note("cull"); }
};

class LifecycleTest : public testing::SceneFixture {
  protected:
    Journal journal;
    Recorder& addRecorder(GameObject& o) { return o.addComponent<Recorder>(&journal); }
};

TEST_F(LifecycleTest, EveryAwakeOfASceneRunsBeforeAnyStart) {
    build([&](Engine&) {
        addRecorder(make("a"));
        addRecorder(make("b"));
    });
    step();
    ASSERT_GE(journal.size(), 4u);
    EXPECT_EQ(Journal(journal.begin(), journal.begin() + 4),
              (Journal{"a:awake", "b:awake", "a:start", "b:start"}));
}

TEST_F(LifecycleTest, OneFrameRunsPhysicsThenFrameThenCulling) {
    // A falling body shows where the world step falls: after the physics hook, which sets
    // up the step, and before the frame hook, which sees its result.
    build([&](Engine&) {
        GameObject& a = make("a");
        a.addComponent<Rigidbody2D>();
        addRecorder(a);
    });
    step();  // 0.01 s: no physics step yet
    journal.clear();
    step();  // 0.02 s: exactly one physics step
    EXPECT_EQ(journal, (Journal{"a:physics", "world", "a:frame", "a:cull"}));
    journal.clear();
    step();
    EXPECT_EQ(journal, (Journal{"a:frame", "a:cull"}));
}

/// Creates a new recorder object from its frame hook once.
struct Spawner : Cloneable<Spawner, Behaviour> {
    Journal* journal = nullptr;
    bool done = false;
    void onFrame() override {
        if (done) return;
        done = true;
        GameObject& o = engine()->createObject("late");
        o.addComponent<Recorder>(journal);
        journal->push_back("spawned");
    }
};

TEST_F(LifecycleTest, ObjectCreatedMidFrameAwakesAtOnceAndStartsBeforeNextPhysicsStep) {
    build([&](Engine&) { make("spawner").addComponent<Spawner>().journal = &journal; });
    step();  // frame 1 spawns; awake runs inside the creation
    EXPECT_EQ(journal, (Journal{"late:awake", "spawned"}));
    journal.clear();
    step();  // frame 2 has a physics step: start comes first
    EXPECT_EQ(journal, (Journal{"late:start", "late:physics", "late:frame", "late:cull"}));
}

TEST_F(LifecycleTest, HiddenObjectsAndTheirChildrenGetNoHooks) {
    GameObject* parent = nullptr;
    build([&](Engine&) {
        parent = &make("parent");
        addRecorder(make("child", {}, parent));
        parent->setActive(false);
    });
    step(2);
    EXPECT_TRUE(journal.empty()) << journal.front();
    parent->setActive(true);
    step(1);
    EXPECT_EQ(journal, (Journal{"child:awake", "child:start", "child:frame", "child:cull"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    GameObject* victim = nullptr;
    build([&](Engine&) {
        victim = &make("victim");
        addRecorder(*victim);
        make("child", {}, victim);
    });
    step();
    Ref<GameObject> ref(victim);
    journal.clear();
    engine.destroy(*victim);
    EXPECT_EQ(engine.find("victim"), victim) << "still there until the frame ends";
    step();
    EXPECT_EQ(journal, (Journal{"victim:physics", "victim:frame", "victim:cull"}))
        << "a marked object keeps its hooks for the rest of the frame";
    EXPECT_FALSE(ref);
    EXPECT_EQ(engine.find("victim"), nullptr);
    EXPECT_EQ(engine.find("child"), nullptr) << "children go with their parent";
    journal.clear();
    step(3);
    EXPECT_TRUE(journal.empty());
}

TEST_F(LifecycleTest, DelayedDestroyCountsScaledGameTime) {
    GameObject* stone = nullptr;
    build([&](Engine&) { stone = &make("stone"); });
    Ref<GameObject> ref(stone);
    engine.destroy(*stone, 0.5f);
    step(49);
    EXPECT_TRUE(ref);
    engine.time().setTimeScale(0);
    step(100);
    EXPECT_TRUE(ref) << "frozen while the time scale is 0";
    engine.time().setTimeScale(1);
    step(1);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, TimeScaleZeroStopsPhysicsButNotFrames) {
    Recorder* r = nullptr;
    build([&](Engine&) { r = &addRecorder(make("a")); });
    step(2);
    engine.time().setTimeScale(0);
    journal.clear();
    step(4);
    EXPECT_EQ(journal, (Journal{"a:frame", "a:cull", "a:frame", "a:cull", "a:frame", "a:cull",
                                "a:frame", "a:cull"}));
    EXPECT_EQ(engine.time().deltaTime(), 0.0f);
    (void)r;
}

/// Reads the frame time inside each hook.
struct ClockReader : Cloneable<ClockReader, Behaviour> {
    float inPhysics = -1, inFrame = -1;
    void onPhysicsStep() override { inPhysics = engine()->time().deltaTime(); }
    void onFrame() override { inFrame = engine()->time().deltaTime(); }
};

TEST_F(LifecycleTest, TimeScaleChangeWaitsForTheNextFrameAndPhysicsSeesTheFixedStep) {
    ClockReader* c = nullptr;
    build([&](Engine&) { c = &make("a").addComponent<ClockReader>(); });
    step(2);
    EXPECT_FLOAT_EQ(c->inPhysics, 0.02f);
    EXPECT_FLOAT_EQ(c->inFrame, 0.01f);
    engine.time().setTimeScale(0.5f);
    step();
    EXPECT_FLOAT_EQ(c->inFrame, 0.005f);
}

TEST_F(LifecycleTest, SceneLoadHappensNextFrameAndKeepsMarkedRoots) {
    int builds = 0;
    engine.registerScene(3, [&](Engine& e) {
        ++builds;
        e.createObject("level3");
    });
    build([&](Engine&) {
        make("old");
        GameObject& music = make("music");
        make("track", {}, &music);
        engine.keepAcrossLoads(music);
    });
    engine.loadScene(3);
    EXPECT_EQ(builds, 0) << "deferred";
    EXPECT_NE(engine.find("old"), nullptr);
    step();
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(engine.sceneIndex(), 3);
    EXPECT_EQ(engine.find("old"), nullptr);
    EXPECT_NE(engine.find("level3"), nullptr);
    EXPECT_NE(engine.find("track"), nullptr) << "kept with its root";
}

TEST_F(LifecycleTest, LoadingAMissingSceneSaysSo) {
    engine.loadScene(42);
    step();
    ASSERT_FALSE(log().lines().empty());
    EXPECT_EQ(log().lines().back(), "Scene 42 is not built yet");
}

}  // namespace
}  // namespace hop
