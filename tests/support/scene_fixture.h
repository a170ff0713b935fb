#pragma once
// A scene built in code, fed through the virtual input and stepped frame by frame.
#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/services/services.h"

namespace hop::testing {

class SceneFixture : public ::testing::Test {
protected:
    Engine engine;

    void SetUp() override {
        log().setEcho(false);
        log().clear();
    }

    /// The engine's own log (quiet: lines are kept, not printed).
    Log& log() { return engine.services().log(); }

    /// Runs `fn` as a scene build: every awake runs after all its objects exist.
    void build(const std::function<void(Engine&)>& fn) { engine.buildScene(fn); }

    /// A live object at a world position.
    GameObject& make(const std::string& name, Vec3 position = {}, GameObject* parent = nullptr) {
        GameObject& o = engine.createObject(name, parent);
        o.transform().setPosition(position);
        return o;
    }

    /// Runs `frames` logic frames of 0.01 s.
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.runFrame(0.01f);
    }

    /// Runs frames until `done` holds or `limit` frames ran; returns the frames run.
    int stepUntil(const std::function<bool()>& done, int limit = 1000) {
        int frames = 0;
        while (frames < limit && !done()) {
            step();
            ++frames;
        }
        return frames;
    }

    void setAxis(float value) { engine.input().setAxis("Horizontal", value); }
    void setJump(bool held) { engine.input().setButton("Jump", held); }
};

}  // namespace hop::testing
