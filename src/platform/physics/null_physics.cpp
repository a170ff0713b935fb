// Placeholder until the Box2D world is in: a world with nothing in it.
#include "platform/engine/physics_system.h"

namespace hop {
namespace {
class NullPhysics final : public PhysicsSystem {
public:
    void step(float) override {}
    void transformWritten(GameObject&) override {}
    void sceneUnloading() override {}
};
}  // namespace

std::unique_ptr<PhysicsSystem> createPhysicsSystem(Engine&) { return std::make_unique<NullPhysics>(); }
}  // namespace hop
