#pragma once
// Animation state machines as data, loaded from assets/anim/<name>.json:
//   {"parameters": {"isRunning": {"type": "bool", "default": false},
//                   "isHurting": {"type": "trigger"}},
//    "default": "idle",
//    "states": [{"name": "idle", "atlas": "hero1", "prefix": "hero1_idle_",
//                "count": 6, "fps": 10, "loop": true},
//               {"name": "hit", "atlas": "hero1", "frames": ["a", "b"], "fps": 12}],
//    "transitions": [{"from": "any", "to": "hurt", "when": ["isHurting"]},
//                    {"from": ["idle", "run"], "to": "jump", "when": ["isJumping"]},
//                    {"from": "run", "to": "idle", "when": ["!isRunning"]},
//                    {"from": "hurt", "to": "idle", "exitTime": 1.0}]}
// "count" is optional: without it every consecutive frame prefix0, prefix1, ... is used.
// A condition "name" holds when a bool is true or a trigger is set; "!name" when a bool is
// false. Transitions are tried "any" first, then the current state's, each list in file
// order; the first that holds fires. "exitTime" (a fraction of the clip, 1 = one full play)
// must also be reached. A transition into the state it leaves only fires with
// "toSelf": true.
#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/sprite.h"

namespace hop {

struct AnimationClip {
    std::vector<Sprite> frames;
    /// Frames the clip is meant to have; the timing keeps to it while art is missing.
    int nominalFrames = 0;
    float fps = 10;
    bool loop = true;
    int frameCount() const { return std::max(static_cast<int>(frames.size()), nominalFrames); }
    /// Seconds for one play of the clip (0 for an empty clip).
    float length() const { return fps <= 0 ? 0 : frameCount() / fps; }
    /// The frame shown `seconds` after the clip started (held on the last when not looping).
    const Sprite* frameAt(float seconds) const;
};

struct AnimatorParameter {
    enum class Type { Bool, Trigger };
    std::string name;
    Type type = Type::Bool;
    bool defaultValue = false;
};

struct AnimatorCondition {
    int parameter = -1;  // index into the controller's parameters
    bool expected = true;
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    std::optional<float> exitTime;
    bool toSelf = false;
};

struct AnimatorState {
    std::string name;
    AnimationClip clip;
    float speed = 1;
};

class AnimatorController {
  public:
    /// Parses a controller; its frames are looked up in `sprites`. On a fault returns
    /// nullptr and sets `error` to a message naming `source` and what is wrong.
    static std::shared_ptr<AnimatorController> parse(std::string_view jsonText,
                                                     const std::string& source, Sprites& sprites,
                                                     std::string* error);
    static std::shared_ptr<AnimatorController> loadFile(const std::string& path, Sprites& sprites,
                                                        std::string* error);

    const std::string& name() const { return name_; }
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
    int defaultState() const { return defaultState_; }
    /// -1 when unknown.
    int parameterIndex(std::string_view name) const;
    int stateIndex(std::string_view name) const;

  private:
    std::string name_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
    int defaultState_ = 0;
};

/// A game's controllers, shared by every animator that uses them, loaded once by name from
/// assets/anim/<name>.json (or from a folder added for tests).
class AnimatorControllers {
  public:
    /// Frames come from `sprites`, which must outlive this.
    explicit AnimatorControllers(Sprites& sprites);
    /// nullptr (the fault logged once) when the file is missing or broken.
    std::shared_ptr<const AnimatorController> load(std::string_view name) {
        return registry_.get(name);
    }
    void addFolder(std::string folder) { registry_.addFolder(std::move(folder)); }
    void reset() { registry_.reset(); }

  private:
    AssetRegistry<const AnimatorController> registry_;
};

}  // namespace hop
