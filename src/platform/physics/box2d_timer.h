#pragma once
// Box2D's profiling timers, silenced.

namespace hop {

/// True when b2Timer reads no clock in this program. PhysicsWorld calls it, which also keeps
/// the silent timer in every program that steps a world (it sits in a static library).
bool box2dTimersSilent();

}  // namespace hop
