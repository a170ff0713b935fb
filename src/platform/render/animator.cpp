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

Animator::Animator(const Animator& other)
    : Cloneable<Animator, Component>(other), speed_(other.speed_) {
    setController(other.controller_);
}

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    values_.clear();
    state_ = -1;
    stateTime_ = 0;
    if (!controller_) return;
    for (auto& p : controller_->parameters()) values_.push_back(p.defaultValue);
    enterState(controller_->defaultState());
}

int Animator::parameterIndexOrWarn(std::string_view name, const char* operation) const {
    int index = controller_ ? controller_->parameterIndex(name) : -1;
    if (index >= 0) return index;
    if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
        warned_.emplace_back(name);
        std::string owner = attached() ? " on \"" + gameObject().name() + "\"" : "";
        logLine("Animator" + owner + ": " + operation + " of parameter \"" + std::string(name) +
                "\", which " +
                (controller_ ? "controller \"" + controller_->name() + "\" does not have"
                             : "no controller has (none is set)"));
    }
    return -1;
}

void Animator::setBool(std::string_view name, bool value) {
    int i = parameterIndexOrWarn(name, "setBool");
    if (i >= 0) values_[static_cast<size_t>(i)] = value;
}

bool Animator::getBool(std::string_view name) const {
    int i = parameterIndexOrWarn(name, "getBool");
    return i >= 0 && values_[static_cast<size_t>(i)];
}

void Animator::setTrigger(std::string_view name) {
    int i = parameterIndexOrWarn(name, "setTrigger");
    if (i >= 0) values_[static_cast<size_t>(i)] = true;
}

void Animator::resetTrigger(std::string_view name) {
    int i = parameterIndexOrWarn(name, "resetTrigger");
    if (i >= 0) values_[static_cast<size_t>(i)] = false;
}

bool Animator::triggerSet(std::string_view name) const {
    int i = controller_ ? controller_->parameterIndex(name) : -1;
    return i >= 0 && values_[static_cast<size_t>(i)];
}

const std::string& Animator::currentState() const {
    static const std::string none;
    if (!controller_ || state_ < 0) return none;
    return controller_->states()[static_cast<size_t>(state_)].name;
}

float Animator::normalizedTime() const {
    if (!controller_ || state_ < 0) return 0;
    float length = controller_->states()[static_cast<size_t>(state_)].clip.length();
    // A clip without frames has no length: it counts as played through at once.
    return length > 0 ? stateTime_ / length : 1e9f;
}

bool Animator::conditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions)
        if (values_[static_cast<size_t>(c.parameter)] != c.expected) return false;
    return true;
}

void Animator::enterState(int state) {
    state_ = state;
    stateTime_ = 0;
    showFrame();
}

void Animator::update(float dt) {
    if (!controller_ || state_ < 0) return;
    const AnimatorState& current = controller_->states()[static_cast<size_t>(state_)];
    stateTime_ += std::max(0.0f, dt) * speed_ * current.speed;
    const AnimatorTransition* fired = nullptr;
    // "Any state" transitions win over the current state's own, as listed.
    for (int pass = 0; pass < 2 && !fired; ++pass) {
        for (const AnimatorTransition& t : controller_->transitions()) {
            bool any = t.from == AnimatorTransition::kAnyState;
            if (pass == 0 ? !any : (any || t.from != state_)) continue;
            if (t.to == state_ && !t.toSelf) continue;
            if (t.exitTime && normalizedTime() < *t.exitTime) continue;
            if (!conditionsHold(t)) continue;
            fired = &t;
            break;
        }
    }
    if (fired) {
        // The fired transition uses up the triggers it tested; other triggers stay set.
        for (const AnimatorCondition& c : fired->conditions)
            if (controller_->parameters()[static_cast<size_t>(c.parameter)].type ==
                AnimatorParameter::Type::Trigger)
                values_[static_cast<size_t>(c.parameter)] = false;
        enterState(fired->to);
        return;
    }
    showFrame();
}

void Animator::showFrame() {
    if (!controller_ || state_ < 0 || !attached()) return;
    const AnimationClip& clip = controller_->states()[static_cast<size_t>(state_)].clip;
    const Sprite* frame = clip.frameAt(stateTime_);
    if (!frame) return;
    SpriteRenderer* r = gameObject().getComponent<SpriteRenderer>();
    if (!r) return;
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
