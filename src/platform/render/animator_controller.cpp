/*
 * Turns a JSON description of an animation state machine into an AnimatorController and answers
 * lookups by name, index and time on the result. parse() reads parameters first, then states, then
 * the default state and the transitions, because the later sections name things from the earlier
 * ones and store the index found. A malformed description is reported through fail(), whose
 * exception parse() catches and turns into an error text and a null result, so a caller gets a
 * whole controller or none. Missing pictures do not stop the load: they are logged and the clip
 * remembers how many frames it should have. loadFile() feeds a file's text to parse(), and
 * AnimatorControllers puts a registry keyed by name in front of loadFile().
 */
#include "platform/render/animator_controller.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/engine/log.h"

namespace hop {
namespace fs = std::filesystem;
using nlohmann::json;

// The index runs over the frames actually found, not over nominalFrames. The pointer returned
// points into this clip's vector, so it lasts only while the clip lives and its frames are left
// alone.
const Sprite* AnimationClip::frameAt(float seconds) const {
    if (frames.empty()) return nullptr;
    int n = static_cast<int>(frames.size());
    // The small addend makes up for float rounding at a frame boundary: at 10 fps a time of
    // 0.29999998 s gives 2.9999998, which would floor to 2 and show the old frame once more; with
    // it the index is 3. Negative times count as 0, and an fps of 0 or less holds the first frame.
    int index = fps > 0 ? static_cast<int>(std::floor(std::max(0.0f, seconds) * fps + 1e-4f)) : 0;
    // With 4 frames, index 6 becomes 2 in a looping clip and stays at 3, the last frame, in one
    // that does not loop.
    index = loop ? index % n : std::min(index, n - 1);
    return &frames[static_cast<size_t>(index)];
}

namespace {

// Not derived from std::exception, so the inner handler for JSON errors in parse() does not take
// it; it reaches the outer handler there.
struct ParseError {
    std::string message;
};

// Being noreturn, it lets the code after a failed check rely on what was checked, without a return
// or an else.
[[noreturn]] void fail(const std::string& message) {
    throw ParseError{message};
}

// Optional keys that are absent leave the defaults of AnimationClip in place: 10 fps and looping.
// A value of the wrong kind fails the whole controller, while frames the atlas lacks only shorten
// the clip and are logged at the end.
AnimationClip readClip(const json& s, const std::string& stateName, const std::string& source,
                       Sprites& sprites) {
    AnimationClip clip;
    if (s.contains("fps")) {
        if (!s["fps"].is_number() || s["fps"].get<float>() <= 0)
            fail("state \"" + stateName + "\": \"fps\" must be a positive number");
        clip.fps = s["fps"].get<float>();
    }
    if (s.contains("loop")) {
        if (!s["loop"].is_boolean())
            fail("state \"" + stateName + "\": \"loop\" must be true or false");
        clip.loop = s["loop"].get<bool>();
    }
    if (!s.contains("atlas")) {
        if (s.contains("prefix") || s.contains("frames"))
            fail("state \"" + stateName + "\" names frames but no \"atlas\"");
        return clip;  // a state without pictures (it keeps whatever sprite is showing)
    }
    if (!s["atlas"].is_string()) fail("state \"" + stateName + "\": \"atlas\" must be a name");
    std::string atlasName = s["atlas"].get<std::string>();
    // The atlas may be null from here on. The checks below still run in that case, so a malformed
    // state is rejected whether or not its art is present.
    auto atlas = sprites.atlas(atlasName);  // a missing atlas is logged there, once
    if (s.contains("frames")) {
        if (!s["frames"].is_array())
            fail("state \"" + stateName + "\": \"frames\" must be a list of names");
        // Counted before the lookup, so names that are not found still take up time: 6 names with
        // 4 found at 10 fps give a length of 0.6 s, not 0.4 s.
        clip.nominalFrames = static_cast<int>(s["frames"].size());
        for (auto& f : s["frames"]) {
            if (!f.is_string()) fail("state \"" + stateName + "\": frame names must be text");
            if (!atlas) continue;
            // The sprite is copied into the clip. A name that is not found leaves no gap, so the
            // frames after it move up by one.
            if (const Sprite* sp = atlas->find(f.get<std::string>())) clip.frames.push_back(*sp);
        }
    } else if (s.contains("prefix")) {
        if (!s["prefix"].is_string()) fail("state \"" + stateName + "\": \"prefix\" must be text");
        std::string prefix = s["prefix"].get<std::string>();
        if (s.contains("count")) {
            if (!s["count"].is_number_integer() || s["count"].get<int>() <= 0)
                fail("state \"" + stateName + "\": \"count\" must be a positive whole number");
            // A count of 6 looks for the prefix followed by 0 to 5, and like a list of names it
            // fixes the length even when some are missing.
            clip.nominalFrames = s["count"].get<int>();
            if (atlas)
                for (int i = 0; i < clip.nominalFrames; ++i)
                    if (const Sprite* sp = atlas->find(prefix + std::to_string(i)))
                        clip.frames.push_back(*sp);
        } else if (atlas) {
            // Here nominalFrames stays 0, so the number of frames found alone sets the clip's
            // length.
            clip.frames = atlas->sequence(prefix);
        }
    } else {
        fail("state \"" + stateName + "\" has an \"atlas\" but neither \"prefix\" nor \"frames\"");
    }
    // At least one frame is expected even when no number was given, so a prefix that matches
    // nothing is reported as 0 of 1 instead of passing in silence. Without an atlas this line is
    // skipped, as its absence was already logged.
    if (atlas && static_cast<int>(clip.frames.size()) < std::max(1, clip.nominalFrames))
        sprites.log().line("AnimatorController " + source + ": state \"" + stateName + "\" found " +
                           std::to_string(clip.frames.size()) + " of " +
                           std::to_string(std::max(1, clip.nominalFrames)) + " frames in atlas \"" +
                           atlasName + "\"");
    return clip;
}

}  // namespace

// The source serves only for messages and for the controller's name, which is the file name
// without folder and extension: anim/hero.json gives hero. A null error pointer is allowed; the
// text is then dropped.
std::shared_ptr<AnimatorController> AnimatorController::parse(std::string_view jsonText,
                                                              const std::string& source,
                                                              Sprites& sprites,
                                                              std::string* error) {
    auto c = std::make_shared<AnimatorController>();
    c->name_ = fs::path(source).stem().string();
    try {
        json doc;
        // Only the parsing itself needs this handler: further down, values are checked for their
        // type before they are read with get.
        try {
            doc = json::parse(jsonText);
        } catch (const json::exception& e) {
            fail(std::string("not valid JSON (") + e.what() + ")");
        }
        if (!doc.is_object()) fail("the top level must be an object");

        // Parameters come before transitions because conditions store an index into this list. The
        // JSON library keeps object keys sorted, so the indices follow the names' alphabetical
        // order, not the order in the file.
        if (doc.contains("parameters")) {
            if (!doc["parameters"].is_object())
                fail("\"parameters\" must be an object of named parameters");
            for (auto& [name, p] : doc["parameters"].items()) {
                AnimatorParameter param;
                param.name = name;
                // An entry that is not an object, one without a type and one whose type is not
                // text all end in the same message below. Past that check p is known to be an
                // object.
                std::string type = p.is_object() && p.contains("type") && p["type"].is_string()
                                       ? p["type"].get<std::string>()
                                       : "";
                if (type == "bool")
                    param.type = AnimatorParameter::Type::Bool;
                else if (type == "trigger")
                    param.type = AnimatorParameter::Type::Trigger;
                else
                    fail("parameter \"" + name + "\": \"type\" must be \"bool\" or \"trigger\"");
                if (p.contains("default")) {
                    if (!p["default"].is_boolean())
                        fail("parameter \"" + name + "\": \"default\" must be true or false");
                    param.defaultValue = p["default"].get<bool>();
                }
                c->parameters_.push_back(param);
            }
        }

        if (!doc.contains("states") || !doc["states"].is_array() || doc["states"].empty())
            fail("\"states\" must be a non-empty list");
        // A state's position in this list is its identity for the default state and for
        // transitions, so states are only appended.
        for (auto& s : doc["states"]) {
            if (!s.is_object() || !s.contains("name") || !s["name"].is_string())
                fail("every state needs a \"name\"");
            AnimatorState state;
            state.name = s["name"].get<std::string>();
            if (state.name == "any") fail("\"any\" is reserved for transitions from every state");
            // Looks only at the states added so far, which is enough to catch the second of two
            // equal names. Lookups return the first match, so a duplicate could not be reached by
            // name.
            if (c->stateIndex(state.name) >= 0)
                fail("state \"" + state.name + "\" is listed twice");
            // Unlike fps, any number is accepted, zero and negative ones included.
            if (s.contains("speed")) {
                if (!s["speed"].is_number())
                    fail("state \"" + state.name + "\": \"speed\" must be a number");
                state.speed = s["speed"].get<float>();
            }
            state.clip = readClip(s, state.name, source, sprites);
            c->states_.push_back(std::move(state));
        }

        // Without this key defaultState_ stays 0, the first state listed; the check for a
        // non-empty list above makes that index valid.
        if (doc.contains("default")) {
            if (!doc["default"].is_string()) fail("\"default\" must name a state");
            c->defaultState_ = c->stateIndex(doc["default"].get<std::string>());
            if (c->defaultState_ < 0)
                fail("default state \"" + doc["default"].get<std::string>() + "\" does not exist");
        }

        if (doc.contains("transitions")) {
            if (!doc["transitions"].is_array()) fail("\"transitions\" must be a list");
            // Counts from 1, so a message about "transition 1" means the first entry of the list.
            int n = 0;
            for (auto& t : doc["transitions"]) {
                ++n;
                std::string where = "transition " + std::to_string(n);
                if (!t.is_object()) fail(where + " must be an object");
                if (!t.contains("to") || !t["to"].is_string()) fail(where + " needs \"to\"");
                int to = c->stateIndex(t["to"].get<std::string>());
                if (to < 0)
                    fail(where + ": state \"" + t["to"].get<std::string>() + "\" does not exist");
                // Collects all that the entry says except where it starts from; one copy per
                // starting state is made at the end.
                AnimatorTransition base;
                base.to = to;
                if (t.contains("exitTime")) {
                    if (!t["exitTime"].is_number() || t["exitTime"].get<float>() < 0)
                        fail(where + ": \"exitTime\" must be a number of clip plays (0 or more)");
                    base.exitTime = t["exitTime"].get<float>();
                }
                if (t.contains("toSelf")) {
                    if (!t["toSelf"].is_boolean())
                        fail(where + ": \"toSelf\" must be true or false");
                    base.toSelf = t["toSelf"].get<bool>();
                }
                if (t.contains("when")) {
                    if (!t["when"].is_array())
                        fail(where + ": \"when\" must be a list of conditions");
                    for (auto& w : t["when"]) {
                        if (!w.is_string() || w.get<std::string>().empty())
                            fail(where + ": conditions are parameter names, \"!name\" for false");
                        std::string text = w.get<std::string>();
                        AnimatorCondition cond;
                        // "!isRunning" gives expected = false and the name isRunning; "isRunning"
                        // gives true and the name unchanged. Reading text[0] relies on the check
                        // for empty text above.
                        cond.expected = text[0] != '!';
                        std::string name = cond.expected ? text : text.substr(1);
                        cond.parameter = c->parameterIndex(name);
                        if (cond.parameter < 0)
                            fail(where + ": parameter \"" + name + "\" is not declared");
                        if (!cond.expected &&
                            c->parameters_[static_cast<size_t>(cond.parameter)].type ==
                                AnimatorParameter::Type::Trigger)
                            fail(where + ": trigger \"" + name + "\" cannot be tested for false");
                        base.conditions.push_back(cond);
                    }
                }
                // Tests whether an exit time is present, not its value, so an explicit exitTime of
                // 0 counts as having one.
                if (base.conditions.empty() && !base.exitTime)
                    fail(where + " has neither conditions nor an exit time: it would fire at once");
                // One entry may start from a single state or from a list of them; an empty list
                // adds no transition.
                std::vector<int> froms;
                auto addFrom = [&](const json& f) {
                    if (!f.is_string())
                        fail(where + ": \"from\" must be a state name, a list or \"any\"");
                    std::string name = f.get<std::string>();
                    if (name == "any") {
                        froms.push_back(AnimatorTransition::kAnyState);
                        return;
                    }
                    int idx = c->stateIndex(name);
                    if (idx < 0) fail(where + ": state \"" + name + "\" does not exist");
                    froms.push_back(idx);
                };
                if (!t.contains("from")) fail(where + " needs \"from\"");
                if (t["from"].is_array()) {
                    for (auto& f : t["from"]) addFrom(f);
                } else {
                    addFrom(t["from"]);
                }
                // Going from ["idle", "run"] to jump becomes two transitions with the same
                // conditions. They are appended in file order and then in list order, which has to
                // be kept because the first transition that holds wins.
                for (int from : froms) {
                    if (from == AnimatorTransition::kAnyState && base.exitTime)
                        fail(where + ": an exit time needs a state to measure it in, not \"any\"");
                    AnimatorTransition tr = base;
                    tr.from = from;
                    c->transitions_.push_back(tr);
                }
            }
        }
    } catch (const ParseError& e) {
        if (error) *error = "animator controller " + source + ": " + e.message;
        return nullptr;
    }
    return c;
}

// The path doubles as the source, so it appears in messages and gives the controller its name. An
// unreadable file is reported here without reaching parse().
std::shared_ptr<AnimatorController> AnimatorController::loadFile(const std::string& path,
                                                                 Sprites& sprites,
                                                                 std::string* error) {
    std::ifstream in(path);
    if (!in) {
        if (error) *error = "animator controller " + path + ": file not found";
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), path, sprites, error);
}

int AnimatorController::parameterIndex(std::string_view name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

// Also used while parse() is still filling the list, where it sees only the states read so far.
int AnimatorController::stateIndex(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

// --- A game's controllers -----------------------------------------------------------------

AnimatorControllers::AnimatorControllers(Sprites& sprites)
    : registry_(
          sprites.log(), "AnimatorControllers", ".json",
          [](std::string_view name) {
              // The name "hero" leads to anim/hero.json under the asset directory.
              return std::vector<std::string>{
                  (fs::path(assetDirectory()) / "anim" / (std::string(name) + ".json")).string()};
          },
          [&sprites](const std::string& path,
                     std::string* error) -> std::shared_ptr<const AnimatorController> {
              // The controller becomes const on its way into the registry, so the animators
              // sharing it cannot change it for one another.
              return AnimatorController::loadFile(path, sprites, error);
          }) {}

}  // namespace hop
