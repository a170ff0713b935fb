/*
 * Runs a controller's state machine and puts the current clip's frame on the object's
 * SpriteRenderer. The controller is only read; the parameter values, the current state and the
 * time spent in it belong to this animator and live in play_. The setters only write parameter
 * values; update() advances the time, tests the transitions against those values, takes at most
 * one and shows the resulting frame. States and parameters are indices into the controller's
 * lists, with -1 for none.
 */
#include "platform/render/animator.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_renderer.h"

namespace hop {

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
    setController(std::move(controller));
}

// A copy takes over the controller only and starts in its default state with default parameter
// values, wherever the other one had got to.
Animator::Playback::Playback(const Playback& other) {
    start(other.controller);
}

void Animator::Playback::start(std::shared_ptr<const AnimatorController> from) {
    controller = std::move(from);
    values.clear();
    state = -1;
    time = 0;
    if (!controller) return;
    // Keeps values in the same order as the controller's parameters, so that a parameter index is
    // valid in both lists.
    for (auto& p : controller->parameters()) values.push_back(p.defaultValue);
    state = controller->defaultState();
}

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    play_.start(std::move(controller));
    showFrame();
}

int Animator::parameterIndexOrWarn(std::string_view name, const char* operation) const {
    int index = play_.controller ? play_.controller->parameterIndex(name) : -1;
    if (index >= 0) return index;
    // An unknown name is logged once per name, not per operation: a setBool followed by a getBool
    // of the same name gives one line, even if called every frame.
    if (std::find(warned_->begin(), warned_->end(), name) == warned_->end()) {
        warned_->emplace_back(name);
        std::string owner = attached() ? " on \"" + gameObject().name() + "\"" : "";
        logLine("Animator" + owner + ": " + operation + " of parameter \"" + std::string(name) +
                "\", which " +
                (play_.controller ? "controller \"" + play_.controller->name() + "\" does not have"
                                  : "no controller has (none is set)"));
    }
    return -1;
}

void Animator::setBool(std::string_view name, bool value) {
    int i = parameterIndexOrWarn(name, "setBool");
    if (i >= 0) play_.values[static_cast<size_t>(i)] = value;
}

bool Animator::getBool(std::string_view name) const {
    int i = parameterIndexOrWarn(name, "getBool");
    return i >= 0 && play_.values[static_cast<size_t>(i)];
}

// A trigger is a plain value beside the bools. It does not expire after an update: it stays set
// until a fired transition that tested it, or another write, clears it.
void Animator::setTrigger(std::string_view name) {
    int i = parameterIndexOrWarn(name, "setTrigger");
    if (i >= 0) play_.values[static_cast<size_t>(i)] = true;
}

void Animator::resetTrigger(std::string_view name) {
    int i = parameterIndexOrWarn(name, "resetTrigger");
    if (i >= 0) play_.values[static_cast<size_t>(i)] = false;
}

// Unlike getBool, asks without logging when the name is unknown.
bool Animator::triggerSet(std::string_view name) const {
    int i = play_.controller ? play_.controller->parameterIndex(name) : -1;
    return i >= 0 && play_.values[static_cast<size_t>(i)];
}

const std::string& Animator::currentState() const {
    static const std::string none;
    if (!play_.controller || play_.state < 0) return none;
    return play_.controller->states()[static_cast<size_t>(play_.state)].name;
}

// Counts in clip lengths and is not wrapped: 1.25 seconds into a 0.5 second clip gives 2.5.
float Animator::normalizedTime() const {
    if (!play_.controller || play_.state < 0) return 0;
    float length = play_.controller->states()[static_cast<size_t>(play_.state)].clip.length();
    // A clip without frames has no length: it counts as played through at once.
    return length > 0 ? play_.time / length : 1e9f;
}

// With no conditions the answer is true, so such a transition depends on its exit time alone.
bool Animator::conditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions)
        if (play_.values[static_cast<size_t>(c.parameter)] != c.expected) return false;
    return true;
}

void Animator::enterState(int state) {
    play_.state = state;
    // Time left over from the previous state is dropped; the new clip starts at its first moment.
    play_.time = 0;
    showFrame();
}

void Animator::update(float dt) {
    if (!play_.controller || play_.state < 0) return;
    const AnimatorState& current = play_.controller->states()[static_cast<size_t>(play_.state)];
    // A negative dt counts as zero. With dt 0.02, animator speed 2 and state speed 1.5 the time
    // grows by 0.06.
    play_.time += std::max(0.0f, dt) * speed_ * current.speed;
    const AnimatorTransition* fired = nullptr;
    // "Any state" transitions win over the current state's own, as listed.
    for (int pass = 0; pass < 2 && !fired; ++pass) {
        for (const AnimatorTransition& t : play_.controller->transitions()) {
            bool any = t.from == AnimatorTransition::kAnyState;
            // Pass 0 looks only at "any state" transitions, pass 1 only at those leaving the
            // current state; within a pass the first in the list that qualifies wins.
            if (pass == 0 ? !any : (any || t.from != play_.state)) continue;
            // Without this, an "any state" transition would restart its own target on each update
            // for as long as its conditions held.
            if (t.to == play_.state && !t.toSelf) continue;
            // Uses the time already advanced above: exit time 1 on a 0.4 second clip holds the
            // transition back until 0.4 seconds are reached.
            if (t.exitTime && normalizedTime() < *t.exitTime) continue;
            if (!conditionsHold(t)) continue;
            fired = &t;
            break;
        }
    }
    if (fired) {
        // The fired transition uses up the triggers it tested; other triggers stay set.
        for (const AnimatorCondition& c : fired->conditions)
            if (play_.controller->parameters()[static_cast<size_t>(c.parameter)].type ==
                AnimatorParameter::Type::Trigger)
                play_.values[static_cast<size_t>(c.parameter)] = false;
        enterState(fired->to);
        // enterState has already shown the new state's frame, and a further transition has to wait
        // for the next update.
        return;
    }
    showFrame();
}

void Animator::showFrame() {
    // The constructor gets here through setController before there is an object to draw on;
    // onAttach shows the frame later.
    if (!play_.controller || play_.state < 0 || !attached()) return;
    const AnimationClip& clip = play_.controller->states()[static_cast<size_t>(play_.state)].clip;
    const Sprite* frame = clip.frameAt(play_.time);
    if (!frame) return;
    SpriteRenderer* r = gameObject().getComponent<SpriteRenderer>();
    if (!r) return;
    // Compared with what the renderer holds now, not with the last frame shown, so a different
    // sprite set by other code is replaced at the next update.
    const Sprite& shown = r->sprite();
    if (shown.texture == frame->texture && shown.rect == frame->rect && shown.name == frame->name)
        return;
    r->setSprite(*frame);
}

void Animator::onAttach() {
    registration_.join(*this);
    showFrame();
}

void Animator::onDetach() {
    registration_.leave();
}

}  // namespace hop
