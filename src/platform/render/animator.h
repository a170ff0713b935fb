#pragma once
// Plays an AnimatorController on the SpriteRenderer of the same object.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/reset_on_copy.h"
#include "platform/engine/system_registration.h"
#include "platform/render/animator_controller.h"

namespace hop {

class RenderSystem;

class Animator : public Cloneable<Animator, Component> {
  public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);
    /// Copies play the same controller from its start, at the same speed.
    Animator(const Animator&) = default;

    /// Replaces the controller: play starts over in its default state with its default
    /// parameter values (the wardrobe swaps a hero's look this way).
    void setController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return play_.controller; }

    /// Parameters. Naming one the controller lacks logs a warning once per name and does
    /// nothing; getBool of an unknown name is false.
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    /// A trigger stays set until a transition that tests it fires (which clears it).
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool triggerSet(std::string_view name) const;

    /// Current state's name; empty without a controller.
    const std::string& currentState() const;
    /// Seconds played in the current state (scaled by the state's speed).
    float stateTime() const { return play_.time; }
    /// Plays through clip lengths: 1 = the clip played once.
    float normalizedTime() const;
    /// Multiplies the time that animate() advances (default 1).
    float speed() const { return speed_; }
    void setSpeed(float s) { speed_ = s; }

    /// One animation update: tests the transitions (also at dt == 0), fires at most one,
    /// advances time and shows the frame on the SpriteRenderer. The render system calls it
    /// each frame with the scaled frame time.
    void update(float dt);

    void onAttach() override;
    void onDetach() override;

  private:
    int parameterIndexOrWarn(std::string_view name, const char* operation) const;
    bool conditionsHold(const AnimatorTransition& t) const;
    void enterState(int state);
    void showFrame();

    /// Where play stands in a controller. A copy starts the same controller over from its
    /// default state with default parameters: a copied animator never inherits a run.
    struct Playback {
        Playback() = default;
        Playback(const Playback& other);
        Playback& operator=(const Playback&) = delete;
        void start(std::shared_ptr<const AnimatorController> from);

        std::shared_ptr<const AnimatorController> controller;
        std::vector<bool> values;
        int state = -1;
        float time = 0;  // seconds played in the state
    };

    Playback play_;
    float speed_ = 1;
    mutable ResetOnCopy<std::vector<std::string>> warned_;  // parameters already warned of
    SystemRegistration<RenderSystem, Animator> registration_;
};

}  // namespace hop
