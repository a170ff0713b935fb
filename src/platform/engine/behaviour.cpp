/*
 * Passes a behaviour's routine calls on to the engine it lives in, which keeps the routines and
 * finds them again by behaviour and name.
 */
#include "platform/engine/behaviour.h"

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace hop {

Behaviour::~Behaviour() = default;

Services& Behaviour::services() const {
    return engine()->services();
}

void Behaviour::startRoutine(std::string name, Routine routine) {
    Engine* e = engine();
    // Checked here because the engine's startRoutine runs the first step at once, without looking
    // at the object's state.
    if (!e || !attached() || !gameObject().activeInHierarchy()) {
        logLine("Routine " + name + " not started: its object " + ownerName() + " is not active");
        return;
    }
    e->startRoutine(*this, std::move(name), std::move(routine));
}

void Behaviour::stopRoutine(std::string_view name) {
    if (Engine* e = engine()) e->stopRoutines(*this, name);
}

void Behaviour::stopAllRoutines() {
    if (Engine* e = engine()) e->stopAllRoutines(*this);
}

int Behaviour::runningRoutines(std::string_view name) const {
    Engine* e = engine();
    return e ? e->countRoutines(*this, name) : 0;
}

}  // namespace hop
