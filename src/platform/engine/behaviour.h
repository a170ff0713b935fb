#pragma once
// Game logic components: the lifecycle hooks and timed routines of one behaviour.
#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/contact.h"
#include "platform/engine/routine.h"

namespace hop {

class Services;

class Collider2D;

/// Override the hooks you need. The engine calls them in the order of a frame:
/// start (once, before the first physics step or frame), onPhysicsStep and the contact
/// hooks inside each 0.02 s physics step, onFrame, routines, onBeforeCulling.
/// Disabled behaviours get no start, frame or physics-step hooks but still get contacts.
class Behaviour : public Component {
  public:
    Behaviour() : Component(BehaviourKind{}) {}
    Behaviour(const Behaviour&) = default;
    ~Behaviour() override;

    virtual void onAwake() {}
    virtual void onStart() {}
    virtual void onFrame() {}
    virtual void onPhysicsStep() {}
    virtual void onContactBegin(const Collision&) {}
    virtual void onContactStay(const Collision&) {}
    virtual void onContactEnd(const Collision&) {}
    virtual void onTriggerEntry(Collider2D& /*other*/) {}
    virtual void onBeforeCulling() {}

    /// Starts a named routine; it runs at once up to its first wait. Several routines of
    /// one name may run at the same time.
    void startRoutine(std::string name, Routine routine);
    /// Stops every running routine of that name on this behaviour.
    void stopRoutine(std::string_view name);
    void stopAllRoutines();
    /// Number of routines of that name still running (tests and debugging).
    int runningRoutines(std::string_view name) const;

    bool started() const { return run_->started; }

    /// The store and device services of the engine this behaviour lives in; call it from
    /// hooks and routines (a template belongs to no engine).
    Services& services() const;

  private:
    friend class Engine;
    struct Run {
        bool started = false;
        bool registered = false;
    };
    ResetOnCopy<Run> run_;
};

/// The component as a behaviour, or nullptr, without a dynamic_cast.
inline Behaviour* asBehaviour(Component* c) {
    return c && c->isBehaviour() ? static_cast<Behaviour*>(c) : nullptr;
}

}  // namespace hop
