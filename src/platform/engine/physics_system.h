#pragma once
// What the frame loop needs from physics; the Box2D implementation lives in physics/.
#include <memory>

namespace hop {

class Engine;
class GameObject;

class PhysicsSystem {
public:
    virtual ~PhysicsSystem() = default;
    /// One fixed step: simulate, copy poses back to transforms, deliver contact callbacks.
    virtual void step(float dt) = 0;
    /// Game code wrote the transform of `object` (its subtree moved with it).
    virtual void transformWritten(GameObject& object) = 0;
    /// Called before the objects of a scene are torn down on a scene load.
    virtual void sceneUnloading() = 0;
};

/// Made by every Engine; defined by the physics implementation.
std::unique_ptr<PhysicsSystem> createPhysicsSystem(Engine& engine);

}  // namespace hop
