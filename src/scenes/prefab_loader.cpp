/*
 * Turns JSON prefab descriptions into game objects with their components and children, and reports
 * a refused description as an error text. Text is parsed and checked for size and nesting, then
 * merged over its chain of bases when it comes through the library, and finally read recursively
 * by readObject. Each JSON object is read through a Fields wrapper that records the keys asked
 * for, so its closing done() call can refuse the rest. Helpers throw PrefabError through fail(),
 * and the loading functions catch it and return it in a PrefabResult. The library keeps merged
 * descriptions and finished results, so a repeated name is not read again.
 */
#include "scenes/prefab_loader.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <set>
#include <vector>

#include "platform/engine/file_reading.h"
#include "platform/engine/input_limits.h"

#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/platform_effector.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/animator.h"
#include "platform/render/animator_controller.h"
#include "platform/render/particles.h"
#include "platform/render/sorting_layers.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/services/assets.h"

#include "scenes/json_errors.h"

namespace hop {
namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;

/// The largest size, position or other number a prefab may give.
constexpr double kMaxNumber = 1e6;

// The unsigned case comes first because the JSON library stores non-negative whole numbers as
// unsigned, and one above the 64-bit signed range would wrap if read as signed. For example
// 3000000000 is refused against 2147483647 here, while -5 goes on to the signed check. A number
// written as 1.0 is a float and does not fit.
bool fitsInt(const json& v) {
    if (v.is_number_unsigned())
        return v.get<std::uint64_t>() <=
               static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    if (!v.is_number_integer()) return false;
    const std::int64_t n = v.get<std::int64_t>();
    return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
}

/// JSON nesting a prefab may have: a child sits two levels below its parent (its list and
/// itself), and a component or field value a few more.
constexpr int kMaxNesting = 2 * limits::kMaxPrefabDepth + 8;

// Not derived from std::exception, so a handler for json::exception does not catch it; each entry
// point needs its own catch for this type.
struct PrefabError {
    std::string message;
};

// Being noreturn, it lets callers use a value straight after a failed check without an else
// branch.
[[noreturn]] void fail(const std::string& message) {
    throw PrefabError{message};
}

/// Reads one JSON object field by field. `path` is the field path used in messages, e.g.
/// "colliders[0]"; unknown keys are refused so that a misspelt field is not silently lost.
class Fields {
  public:
    // Keeps a reference to the JSON value, not a copy, so the value must outlive this reader.
    // Anything but an object is refused here, which is why the other methods can look up keys
    // without checking again.
    Fields(const json& j, std::string source, std::string path)
        : j_(j), source_(std::move(source)), path_(std::move(path)) {
        if (!j_.is_object()) fail(at("") + "must be an object");
    }

    // Makes the start of an error message. With source "door.json", path "colliders[0]" and key
    // "size" it gives "door.json: colliders[0].size: "; with both path and key empty it gives
    // "door.json: ".
    std::string at(const std::string& key) const {
        std::string p = path_;
        if (!key.empty()) p += (p.empty() ? "" : ".") + key;
        return source_ + ": " + (p.empty() ? "" : p + ": ");
    }
    // Gives the path for a nested reader, without the source, which is passed on separately.
    std::string child(const std::string& key) const {
        return path_.empty() ? key : path_ + "." + key;
    }
    const std::string& source() const { return source_; }

    // Marks the key as known even when it is absent, so asking for an optional field is enough for
    // done() to accept it.
    bool has(const char* key) {
        used_.insert(key);
        return j_.contains(key);
    }
    // Throws a JSON library exception when the key is absent, so callers ask has() first.
    const json& raw(const char* key) {
        used_.insert(key);
        return j_.at(key);
    }
    std::string text(const char* key, const std::string& fallback) {
        if (!has(key)) return fallback;
        const json& v = j_.at(key);
        if (!v.is_string()) fail(at(key) + "must be text, not " + typeName(v));
        return v.get<std::string>();
    }
    float number(const char* key, float fallback) {
        if (!has(key)) return fallback;
        const json& v = j_.at(key);
        if (!v.is_number()) fail(at(key) + "must be a number, not " + typeName(v));
        return bounded(v, key);
    }
    int integer(const char* key, int fallback) {
        if (!has(key)) return fallback;
        const json& v = j_.at(key);
        // The type is tested before the range so that 1.5 and 3000000000 get different messages.
        if (!v.is_number_integer()) fail(at(key) + "must be a whole number, not " + typeName(v));
        if (!fitsInt(v)) fail(at(key) + "is " + v.dump() + ", too large a whole number");
        return v.get<int>();
    }
    /// A number small enough for sizes and positions: a float past it would reach the
    /// physics as infinity.
    float bounded(const json& v, const char* key) {
        const double value = v.get<double>();
        // Written as a negated comparison so that NaN is refused too: every ordered comparison
        // with NaN is false. The test is made on the double, before narrowing to float could turn
        // a huge value into infinity.
        if (!(std::fabs(value) <= kMaxNumber))
            fail(at(key) + "holds " + v.dump() + ", beyond the 1000000 a prefab may use");
        return static_cast<float>(value);
    }
    bool boolean(const char* key, bool fallback) {
        if (!has(key)) return fallback;
        const json& v = j_.at(key);
        if (!v.is_boolean()) fail(at(key) + "must be true or false, not " + typeName(v));
        return v.get<bool>();
    }
    Vec2 vec2(const char* key, Vec2 fallback) {
        if (!has(key)) return fallback;
        const json& v = j_.at(key);
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
            fail(at(key) + "must be a list of two numbers [x, y]");
        return {bounded(v[0], key), bounded(v[1], key)};
    }
    /// [x, y], [x, y, z], or one number for all three axes.
    Vec3 vec3(const char* key, Vec3 fallback) {
        if (!has(key)) return fallback;
        const json& v = j_.at(key);
        if (v.is_number()) {
            float s = bounded(v, key);
            return {s, s, s};
        }
        if (!v.is_array() || (v.size() != 2 && v.size() != 3))
            fail(at(key) + "must be a number or a list [x, y] or [x, y, z]");
        for (const json& e : v)
            if (!e.is_number()) fail(at(key) + "must hold numbers only");
        // A two-element list takes z from the fallback: a scale of [2, 3] with fallback {1, 1, 1}
        // becomes (2, 3, 1), while the single number 2 becomes (2, 2, 2).
        return {bounded(v[0], key), bounded(v[1], key),
                v.size() == 3 ? bounded(v[2], key) : fallback.z};
    }
    /// Refuses keys nobody asked for.
    void done() const {
        // Must run after every optional field has been asked for, since a key not yet in used_
        // counts as misspelt. A reader that gains a new field has to query it before this call.
        for (auto it = j_.begin(); it != j_.end(); ++it)
            if (!used_.count(it.key())) fail(at(it.key()) + "is not a field here (misspelt?)");
    }

    static std::string typeName(const json& v) {
        if (v.is_string()) return "text";
        if (v.is_boolean()) return "true/false";
        if (v.is_number()) return "a number";
        if (v.is_array()) return "a list";
        if (v.is_object()) return "an object";
        return "null";
    }

  private:
    const json& j_;
    std::string source_, path_;
    std::set<std::string> used_;
};

// Takes its Fields by value, as the other component readers do, because each description has its
// own set of used keys. The component is added before its fields are checked; when a check fails
// during prefabFrom, the exception discards the whole unfinished prefab.
void readRigidbody(Fields f, GameObject& object) {
    auto& body = object.addComponent<Rigidbody2D>();
    std::string type = f.text("type", "dynamic");
    if (type == "dynamic")
        body.setBodyType(BodyType::Dynamic);
    else if (type == "kinematic")
        body.setBodyType(BodyType::Kinematic);
    else
        fail(f.at("type") + "unknown body type '" + type + "' (dynamic, kinematic)");
    float mass = f.number("mass", 1);
    if (mass <= 0) fail(f.at("mass") + "must be above 0");
    body.setMass(mass);
    body.setGravityScale(f.number("gravityScale", 1));
    body.setFreezeRotation(f.boolean("freezeRotation", false));
    body.setLinearDrag(f.number("linearDrag", 0));
    body.setAngularDrag(f.number("angularDrag", 0.05f));
    f.done();
}

// Takes the reader by reference so that the key is marked in the caller's own set; with a copy,
// the caller's done() would refuse the size it had just read.
Vec2 positiveSize(Fields& f, const char* key, Vec2 fallback) {
    Vec2 s = f.vec2(key, fallback);
    if (s.x <= 0 || s.y <= 0) fail(f.at(key) + "must be above 0 on both axes");
    return s;
}

void readCollider(Fields f, GameObject& object) {
    // Tested apart from the value so that a missing kind and an unknown kind give different
    // messages.
    if (!f.has("kind")) fail(f.at("kind") + "is missing (box, capsule, circle)");
    std::string kind = f.text("kind", "");
    // Every branch below either sets this pointer or throws, so the settings shared by all shapes
    // can be applied through it afterwards without a null check.
    Collider2D* collider = nullptr;
    if (kind == "box") {
        auto& box = object.addComponent<BoxCollider2D>();
        box.setSize(positiveSize(f, "size", {1, 1}));
        collider = &box;
    } else if (kind == "capsule") {
        // The shape-specific keys are asked for only in their own branch. A "direction" on a box
        // or a "radius" on a capsule therefore stays unused and is refused by done().
        auto& capsule = object.addComponent<CapsuleCollider2D>();
        capsule.setSize(positiveSize(f, "size", {0.5f, 1}));
        std::string dir = f.text("direction", "vertical");
        if (dir == "vertical")
            capsule.setDirection(CapsuleDirection::Vertical);
        else if (dir == "horizontal")
            capsule.setDirection(CapsuleDirection::Horizontal);
        else
            fail(f.at("direction") + "unknown direction '" + dir + "' (vertical, horizontal)");
        collider = &capsule;
    } else if (kind == "circle") {
        auto& circle = object.addComponent<CircleCollider2D>();
        float r = f.number("radius", 0.5f);
        if (r <= 0) fail(f.at("radius") + "must be above 0");
        circle.setRadius(r);
        collider = &circle;
    } else {
        fail(f.at("kind") + "unknown collider kind '" + kind + "' (box, capsule, circle)");
    }
    collider->setOffset(f.vec2("offset", {0, 0}));
    collider->setTrigger(f.boolean("trigger", false));
    float friction = f.number("friction", Collider2D::kDefaultFriction);
    if (friction < 0) fail(f.at("friction") + "must be 0 or more");
    collider->setFriction(friction);
    collider->setUsedByEffector(f.boolean("usedByEffector", false));
    f.done();
}

void readEffector(Fields f, GameObject& object) {
    auto& effector = object.addComponent<PlatformEffector2D>();
    effector.setUseOneWay(f.boolean("oneWay", true));
    effector.setSurfaceArc(f.number("surfaceArc", 180));
    effector.setRotationalOffset(f.number("rotationalOffset", 0));
    // Without this key the effector's mask settings are left as the component made them. An empty
    // list is different: it switches the mask on with no layer in it.
    if (f.has("colliderMask")) {
        const json& mask = f.raw("colliderMask");
        if (!mask.is_array()) fail(f.at("colliderMask") + "must be a list of layer numbers");
        uint32_t bits = 0;
        for (const json& l : mask) {
            if (!l.is_number_integer() || !fitsInt(l) || l.get<int>() < 0 || l.get<int>() > 31)
                fail(f.at("colliderMask") + "layers are whole numbers 0 to 31");
            // Each layer number becomes one bit, so [0, 3] gives 1 | 8 = 9 and a repeated layer
            // changes nothing. The range check above keeps the shift within 32 bits, and the
            // unsigned 1u keeps layer 31 clear of the sign bit.
            bits |= 1u << l.get<int>();
        }
        effector.setUseColliderMask(true);
        effector.setColliderMask(bits);
    }
    f.done();
}

void readHinge(Fields f, GameObject& object) {
    auto& hinge = object.addComponent<HingeJoint2D>();
    // The pivot stays where the anchor lies when the level starts, fixed in the world.
    hinge.setAnchor(f.vec2("anchor", {0, 0}));
    f.done();
}

void readSprite(Fields f, GameObject& object, Sprites& sprites) {
    std::string atlas = f.text("atlas", "");
    std::string name = f.text("name", "");
    if (atlas.empty()) fail(f.at("atlas") + "is missing");
    if (name.empty()) fail(f.at("name") + "is missing");
    auto& renderer = object.addComponent<SpriteRenderer>(sprites.get(atlas, name));
    std::string layer = f.text("sortingLayer", "Default");
    const auto& names = SortingLayers::names();
    // The name is checked against the known layers before it is turned into an id, so that a typo
    // gives a message listing the valid names.
    if (std::find(names.begin(), names.end(), layer) == names.end()) {
        std::string known;
        for (const auto& n : names) known += (known.empty() ? "" : ", ") + n;
        fail(f.at("sortingLayer") + "unknown sorting layer '" + layer + "' (" + known + ")");
    }
    renderer.setSortingLayer(SortingLayers::id(layer));
    renderer.setSortingOrder(f.integer("order", 0));
    renderer.setFlipX(f.boolean("flipX", false));
    std::string mode = f.text("drawMode", "simple");
    if (mode == "simple")
        renderer.setDrawMode(SpriteRenderer::DrawMode::Simple);
    else if (mode == "tiled")
        renderer.setDrawMode(SpriteRenderer::DrawMode::Tiled);
    else if (mode == "sliced")
        renderer.setDrawMode(SpriteRenderer::DrawMode::Sliced);
    else
        fail(f.at("drawMode") + "unknown draw mode '" + mode + "' (simple, tiled, sliced)");
    renderer.setSize(f.vec2("size", {1, 1}));
    if (f.has("color")) {
        const json& c = f.raw("color");
        if (!c.is_array() || (c.size() != 3 && c.size() != 4))
            fail(f.at("color") + "must be a list [r, g, b] or [r, g, b, a] of 0..1");
        // Starts as opaque white, so a three-element list keeps alpha at 1.
        float v[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < c.size(); ++i) {
            if (!c[i].is_number()) fail(f.at("color") + "must hold numbers only");
            v[i] = c[i].get<float>();
        }
        renderer.setColor({v[0], v[1], v[2], v[3]});
    }
    f.done();
}

// Takes the raw value instead of a Fields because the short form is a plain string: "animator":
// "hero" means the same as "animator": {"controller": "hero"}. Anything else that is not an object
// is refused by the Fields constructor.
void readAnimator(const json& j, const std::string& source, const std::string& path,
                  GameObject& object, AnimatorControllers& controllers) {
    std::string controller;
    if (j.is_string()) {
        controller = j.get<std::string>();
    } else {
        Fields f(j, source, path);
        controller = f.text("controller", "");
        f.done();
    }
    if (controller.empty()) fail(source + ": " + path + ": names no controller");
    // A controller that is missing or broken is logged once by the controller cache; the
    // object still gets its animator, so a level plays while its art is being made.
    object.addComponent<Animator>(controllers.load(controller));
}

void readAudio(Fields f, GameObject& object) {
    std::string clip = f.text("clip", "");
    if (clip.empty()) fail(f.at("clip") + "is missing");
    auto& source = object.addComponent<AudioSource>();
    source.setClip(clip);
    source.setLoop(f.boolean("loop", false));
    float volume = f.number("volume", 1);
    if (volume < 0 || volume > 1) fail(f.at("volume") + "must be between 0 and 1");
    source.setVolume(volume);
    source.setPlayOnAwake(f.boolean("playOnAwake", false));
    f.done();
}

/// [min, max] or one number for both.
FloatRange range(Fields& f, const char* key, FloatRange fallback) {
    if (!f.has(key)) return fallback;
    const json& v = f.raw(key);
    // A single number such as 2 becomes the range 2 to 2. In the list form equal ends are
    // accepted, but [3, 1] is refused.
    if (v.is_number()) return {v.get<float>(), v.get<float>()};
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number() ||
        v[0].get<float>() > v[1].get<float>())
        fail(f.at(key) + "must be a number or a list [min, max] with min <= max");
    return {v[0].get<float>(), v[1].get<float>()};
}

// The fallbacks are the new component's own current values, so a key left out of the prefab keeps
// the default set by ParticleSystem, and changing a default there changes every prefab that omits
// the key.
void readParticles(Fields f, GameObject& object, Sprites& sprites) {
    auto& p = object.addComponent<ParticleSystem>();
    p.burstCount = f.integer("burst", p.burstCount);
    if (p.burstCount < 0) fail(f.at("burst") + "must be 0 or more");
    p.startLifetime = range(f, "lifetime", p.startLifetime);
    p.startSpeed = range(f, "speed", p.startSpeed);
    p.startSize = range(f, "size", p.startSize);
    p.startSpin = range(f, "spin", p.startSpin);
    p.direction = f.number("direction", p.direction);
    p.spread = f.number("spread", p.spread);
    p.gravity = f.vec2("gravity", p.gravity);
    p.fade = f.boolean("fade", p.fade);
    p.shrink = f.boolean("shrink", p.shrink);
    if (f.has("sprite")) {
        // The nested object needs its own reader with its own done(), because the outer one sees
        // only that "sprite" was used and not the keys inside it. Its messages carry the path
        // "particles.sprite".
        Fields s(f.raw("sprite"), f.source(), f.child("sprite"));
        std::string atlas = s.text("atlas", ""), name = s.text("name", "");
        if (atlas.empty()) fail(s.at("atlas") + "is missing");
        if (name.empty()) fail(s.at("name") + "is missing");
        p.sprite = sprites.get(atlas, name);
        s.done();
    }
    std::string layer = f.text("sortingLayer", "Effects");
    const auto& names = SortingLayers::names();
    if (std::find(names.begin(), names.end(), layer) == names.end())
        fail(f.at("sortingLayer") + "unknown sorting layer '" + layer + "'");
    p.sortingLayer = SortingLayers::id(layer);
    f.done();
}

/// A list of component descriptions, each read by `read`.
template <class Read>
void readList(Fields& f, const char* key, const char* why, GameObject& object, Read read) {
    // `why` is added to the refusal when the value is not a list, and may be empty. Each element
    // gets its own reader with an indexed path, so an error in the second collider is reported
    // under "colliders[1]".
    const json& list = f.raw(key);
    if (!list.is_array()) fail(f.at(key) + "must be a list" + why);
    for (size_t i = 0; i < list.size(); ++i)
        read(Fields(list[i], f.source(), f.child(std::string(key) + "[" + std::to_string(i) + "]")),
             object);
}

/// Reads the component description under `key` of `f` onto the object; art comes from
/// `assets`.
using ComponentReader = void (*)(Fields& f, const char* key, GameObject& object, Assets& assets);

struct ComponentKind {
    const char* key;
    ComponentReader read;
};

/// Every component a prefab can carry, in the order they are added to the object (colliders
/// before the effector that uses them; audio sources in file order, behaviours take them by
/// position). A new kind of component is one entry here.
const std::vector<ComponentKind>& componentKinds() {
    // Each key is also accepted by refuseUnknownKeys and asked for by readObject, both of which
    // walk this table, so an entry needs no further registration. The lambdas must stay without
    // captures to convert to the plain function pointer type.
    static const std::vector<ComponentKind> kinds = {
        {"rigidbody",
         [](Fields& f, const char* key, GameObject& o, Assets&) {
             readRigidbody(Fields(f.raw(key), f.source(), f.child(key)), o);
         }},
        {"colliders", [](Fields& f, const char* key, GameObject& o,
                         Assets&) { readList(f, key, "", o, readCollider); }},
        {"effector",
         [](Fields& f, const char* key, GameObject& o, Assets&) {
             readEffector(Fields(f.raw(key), f.source(), f.child(key)), o);
         }},
        {"hinge",
         [](Fields& f, const char* key, GameObject& o, Assets&) {
             readHinge(Fields(f.raw(key), f.source(), f.child(key)), o);
         }},
        {"sprite",
         [](Fields& f, const char* key, GameObject& o, Assets& assets) {
             readSprite(Fields(f.raw(key), f.source(), f.child(key)), o, assets.sprites);
         }},
        {"animator",
         [](Fields& f, const char* key, GameObject& o, Assets& assets) {
             readAnimator(f.raw(key), f.source(), f.child(key), o, assets.controllers);
         }},
        {"audio",
         [](Fields& f, const char* key, GameObject& o, Assets&) {
             readList(f, key, " (the order is the order behaviours take them in)", o, readAudio);
         }},
        {"particles",
         [](Fields& f, const char* key, GameObject& o, Assets& assets) {
             readParticles(Fields(f.raw(key), f.source(), f.child(key)), o, assets.sprites);
         }},
    };
    return kinds;
}

/// What an object description may hold besides components.
const std::vector<std::string>& objectSettings(bool root) {
    // A child gets no "sizedByMap", "fixedName", "fields" or "base", because readObject stores or
    // accepts these for the root alone. A setting added here must also be asked for in readObject,
    // or its done() will refuse it.
    static const std::vector<std::string> child = {"name",  "tag",      "layer",    "active",
                                                   "scale", "rotation", "position", "children"};
    static const std::vector<std::string> top = {"name",       "tag",       "layer",    "active",
                                                 "scale",      "rotation",  "position", "children",
                                                 "sizedByMap", "fixedName", "fields",   "base"};
    return root ? top : child;
}

/// Refuses a key that is neither a component kind nor an object setting, naming both lists.
void refuseUnknownKeys(const json& j, const Fields& f, bool root) {
    const auto& settings = objectSettings(root);
    // Runs before any field is read, so an unknown key is reported with the list of component
    // kinds instead of the shorter message from done().
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (std::find(settings.begin(), settings.end(), key) != settings.end()) continue;
        bool component = false;
        for (const ComponentKind& k : componentKinds()) component |= key == k.key;
        if (component) continue;
        std::string kinds;
        for (const ComponentKind& k : componentKinds())
            kinds += (kinds.empty() ? "" : ", ") + std::string(k.key);
        fail(f.at(key) + "unknown component kind '" + key + "' (" + kinds + ")");
    }
}

/// Fills `object` from one prefab (or child) description.
void readObject(const json& j, Fields f, GameObject& object, bool root, Prefab* prefab,
                Assets& assets) {
    // The recursion into children has no depth check of its own; it relies on checkShape having
    // passed the description first.
    if (j.is_object()) refuseUnknownKeys(j, f, root);
    // The root may leave out its name and keeps the one it was created with, which comes from the
    // file. A child has no such source, so its name is required.
    if (f.has("name"))
        object.setName(f.text("name", object.name()));
    else if (!root)
        fail(f.at("name") + "is missing");
    object.setTag(f.text("tag", "Untagged"));
    int layer = f.integer("layer", 0);
    if (layer < 0 || layer > 31) fail(f.at("layer") + "must be 0 to 31");
    object.setLayer(layer);
    object.setActive(f.boolean("active", true));
    Vec3 position = f.vec3("position", {0, 0, 0});
    // "position" is in the root's list of settings so that it gets this explanation instead of
    // being reported as an unknown component kind.
    if (root && f.has("position"))
        fail(f.at("position") + "the map places a prefab; only children have a position");
    object.transform().setLocalPosition(position);
    object.transform().setLocalScale(f.vec3("scale", {1, 1, 1}));
    if (f.has("rotation")) object.transform().setLocalEulerAngles({0, 0, f.number("rotation", 0)});

    // The order comes from the table and not from the file, so the position of a component key in
    // the JSON has no effect. Components are added before the children are made.
    for (const ComponentKind& kind : componentKinds())
        if (f.has(kind.key)) kind.read(f, kind.key, object, assets);
    // `prefab` is used in this branch alone; the recursive calls pass it along without touching
    // it.
    if (root) {
        prefab->sizedByMap = f.boolean("sizedByMap", false);
        prefab->fixedName = f.boolean("fixedName", false);
        if (f.has("fields")) {
            const json& fields = f.raw("fields");
            if (!fields.is_object())
                fail(f.at("fields") + "must be an object of behaviour field values");
            prefab->fields = fields;
        }
        f.has("base");  // resolved before reading
    }
    if (f.has("children")) {
        const json& list = f.raw("children");
        if (!list.is_array()) fail(f.at("children") + "must be a list");
        for (size_t i = 0; i < list.size(); ++i) {
            // The name is a placeholder: readObject replaces it, or fails if the description gives
            // none.
            GameObject& child = object.createChild("child");
            readObject(list[i],
                       Fields(list[i], f.source(), f.child("children[" + std::to_string(i) + "]")),
                       child, false, prefab, assets);
        }
    }
    f.done();
}

// Turns "door.json" into "door", and returns the source unchanged when it has no stem.
std::string stem(const std::string& source) {
    std::string s = fs::path(source).stem().string();
    return s.empty() ? source : s;
}

/// Refuses a description nested or populated past the limits, walking it without recursion:
/// the reader and the base merge recurse, and 5000 levels would overflow their stack.
void checkShape(const json& description, const std::string& source) {
    struct Entry {
        const json* value;
        int nesting;
        int childDepth;
    };
    // The root starts at nesting 1 and child depth 0. A child is pushed two levels deeper because
    // its list is stepped over, so a grandchild arrives with nesting 5 and child depth 2.
    std::vector<Entry> pending{{&description, 1, 0}};
    std::int64_t objects = 1;
    while (!pending.empty()) {
        // Copied rather than referenced, since pop_back and the later push_back calls would
        // invalidate a reference into the vector.
        const Entry entry = pending.back();
        pending.pop_back();
        if (entry.nesting > kMaxNesting)
            fail(source + ": nested more than " + std::to_string(kMaxNesting) + " levels deep");
        const json& value = *entry.value;
        if (!value.is_object() && !value.is_array()) continue;
        const json* children = nullptr;
        if (value.is_object() && value.contains("children") && value["children"].is_array()) {
            children = &value["children"];
            if (entry.childDepth + 1 > limits::kMaxPrefabDepth)
                fail(source + ": children nest more than " +
                     std::to_string(limits::kMaxPrefabDepth) + " deep");
            // The whole list is counted before its elements are pushed, so an oversized list is
            // refused without first filling the work stack. The count starts at 1 for the root
            // itself.
            objects += static_cast<std::int64_t>(children->size());
            if (objects > limits::kMaxPrefabObjects)
                fail(source + ": has more than " + std::to_string(limits::kMaxPrefabObjects) +
                     " objects with its children");
        }
        for (const json& member : value) {
            // Compared by address to recognise the children list that was already counted above.
            // Its elements are pushed directly, with the child depth raised; every other member
            // keeps the depth of its owner.
            if (&member == children) {
                for (const json& child : member)
                    pending.push_back({&child, entry.nesting + 2, entry.childDepth + 1});
            } else {
                pending.push_back({&member, entry.nesting + 1, entry.childDepth});
            }
        }
    }
}

/// JSON text to a value, or the refusal naming `source`.
json parseJson(std::string_view text, const std::string& source) {
    json value;
    try {
        value = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        fail(source + ": not valid JSON: " + parseErrorText(e));
    }
    // Done here so that everything parsed by this function has passed the limits before mergeOver
    // or readObject recurses into it.
    checkShape(value, source);
    return value;
}

/// A derived description over its base's: objects merge key by key, a list of objects merges
/// element by element (a derived list may be shorter: its entries override the first ones;
/// longer: the rest are added), anything else replaces the base's value.
json mergeOver(const json& base, const json& derived) {
    // Elements of lists are matched by position and not by name. If the base has colliders [A, B]
    // and the derived prefab gives [{"trigger": true}], the result is A with trigger set, followed
    // by B unchanged.
    if (base.is_object() && derived.is_object()) {
        json out = base;
        for (auto it = derived.begin(); it != derived.end(); ++it)
            out[it.key()] =
                out.contains(it.key()) ? mergeOver(out[it.key()], it.value()) : it.value();
        return out;
    }
    // An empty list says "none": it replaces the base's list.
    bool objectList =
        base.is_array() && derived.is_array() && !derived.empty() &&
        std::all_of(derived.begin(), derived.end(), [](const json& e) { return e.is_object(); });
    if (objectList) {
        json out = base;
        for (size_t i = 0; i < derived.size(); ++i) {
            if (i < out.size())
                out[i] = mergeOver(out[i], derived[i]);
            else
                out.push_back(derived[i]);
        }
        return out;
    }
    return derived;
}

}  // namespace

/// Builds the prefab from its description, bases already merged in.
std::shared_ptr<Prefab> prefabFrom(json description, const std::string& source, Assets& assets) {
    auto prefab = std::make_shared<Prefab>();
    // The description is moved into the prefab before it is read, so the references used during
    // reading point at the stored copy. Together with the source and the assets pointer it lets
    // makeTemplate read it again later, which means the assets must still exist then.
    prefab->description_ = std::move(description);
    prefab->source_ = source;
    prefab->assets_ = &assets;
    prefab->name = stem(source);
    prefab->object = std::make_unique<GameObject>(prefab->name);
    readObject(prefab->description_, Fields(prefab->description_, source, ""), *prefab->object,
               true, prefab.get(), assets);
    return prefab;
}

PrefabResult parsePrefab(std::string_view jsonText, const std::string& source, Assets& assets) {
    PrefabResult result;
    // The second handler covers JSON library errors that parseJson does not translate, since it
    // catches parse errors alone. Either way the caller gets a result with an error text and no
    // prefab.
    try {
        json j = parseJson(jsonText, source);
        // Bases are looked up by name in the library's folders, and this path has no library to
        // resolve them, so a base is refused rather than ignored.
        if (j.is_object() && j.contains("base"))
            fail(source + ": base: only a prefab file in a prefab folder can name a base");
        result.prefab = prefabFrom(std::move(j), source, assets);
    } catch (const PrefabError& e) {
        result.error = e.message;
    } catch (const json::exception& e) {
        result.error = source + ": " + e.what();
    }
    return result;
}

// Builds a new object from the stored description on each call, so the caller owns it separately
// from the prefab's own object.
std::unique_ptr<GameObject> Prefab::makeTemplate() const {
    auto object = std::make_unique<GameObject>(name);
    try {
        // A throwaway receiver for the root's flags and field values: this method is const, and
        // the prefab already holds them.
        Prefab flags;
        readObject(description_, Fields(description_, source_, ""), *object, true, &flags,
                   *assets_);
    } catch (...) {
        // The description was accepted once already; a failure now leaves the bare object.
    }
    return object;
}

namespace {

/// The text of a file, or the refusal naming it.
std::string readText(const std::string& path) {
    // Messages name the file without its folder, matching the source name that loadPrefabFile
    // passes to parsePrefab.
    std::string source = fs::path(path).filename().string();
    std::string text, error;
    if (!readBoundedFile(path, limits::kMaxPrefabFileBytes, "prefab file", text, error))
        fail(source + ": the prefab file cannot be read (" + error + ")");
    return text;
}

}  // namespace

PrefabResult loadPrefabFile(const std::string& path, Assets& assets) {
    PrefabResult result;
    try {
        std::string text = readText(path);
        // parsePrefab reports its own failures in the result, so the handler below is there for
        // readText.
        return parsePrefab(text, fs::path(path).filename().string(), assets);
    } catch (const PrefabError& e) {
        result.error = e.message;
    }
    return result;
}

// Accepts either a plain name or a path to a JSON file: "walls/door.json" becomes "door", while
// "door" and "walls/door" come back unchanged.
std::string prefabNameOf(const std::string& text) {
    if (text.empty()) return "";
    fs::path p(text);
    return p.extension() == ".json" ? p.stem().string() : text;
}

namespace {

/// The folders added to the game's assets, then the game's prefab folder.
std::vector<std::string> prefabFolders(const Assets& assets) {
    // Added folders come first and findPrefab takes the first match, so a prefab in an added
    // folder replaces the game's prefab of the same name.
    std::vector<std::string> folders = assets.prefabFolders;
    folders.push_back(assetDirectory() + "/prefabs");
    return folders;
}

std::string findPrefab(const std::vector<std::string>& folders, std::string_view name) {
    for (const std::string& folder : folders) {
        fs::path p = fs::path(folder) / (std::string(name) + ".json");
        std::error_code ec;
        // The error_code overload does not throw, so a folder that cannot be examined counts as
        // not holding the prefab and the search goes on.
        if (fs::exists(p, ec)) return p.string();
    }
    return "";
}

}  // namespace

// The folder list is copied when the library is made; a folder added to the assets later is not
// searched by this library.
PrefabLibrary::PrefabLibrary(Assets& assets) : assets_(assets), folders_(prefabFolders(assets)) {}

std::string PrefabLibrary::pathOf(std::string_view name) const {
    return findPrefab(folders_, name);
}

// Returns the description with its bases merged in, calling itself for each base. `chain` holds
// the prefabs still waiting for this one, outermost first; it is used to detect cycles, limit
// depth and name the right file in errors.
const nlohmann::json& PrefabLibrary::description(const std::string& name,
                                                 std::vector<std::string>& chain) {
    auto done = descriptions_.find(name);
    if (done != descriptions_.end()) return done->second;
    std::string source = name + ".json";
    // A prefab enters the cache only once it is fully merged, so one still in progress is found
    // here. If a builds on b and b on a, the message shows "a.json -> b.json -> a.json".
    if (std::find(chain.begin(), chain.end(), name) != chain.end()) {
        std::string cycle;
        for (const std::string& n : chain) cycle += n + ".json -> ";
        fail(chain.front() + ".json: prefab '" + chain.front() +
             "': its bases go round in a cycle (" + cycle + source + ")");
    }
    std::string path = pathOf(name);
    if (path.empty()) {
        if (chain.empty()) fail(source + ": no such prefab in the prefab folders");
        fail(chain.back() + ".json: prefab '" + chain.back() + "': base '" + name +
             "': no such prefab in the prefab folders");
    }
    if (chain.size() > static_cast<std::size_t>(limits::kMaxPrefabDepth))
        fail(chain.front() + ".json: prefab '" + chain.front() + "': builds on more than " +
             std::to_string(limits::kMaxPrefabDepth) + " bases");
    ++filesRead_;
    json own = parseJson(readText(path), source);
    if (own.is_object() && own.contains("base")) {
        const json& base = own["base"];
        if (!base.is_string() || base.get<std::string>().empty())
            fail(source + ": base: must be the name of another prefab");
        chain.push_back(name);
        // A copy, because the name is erased and the derived values are laid over it, while the
        // cached base must stay as it is for other prefabs built on it.
        json merged = description(base.get<std::string>(), chain);
        chain.pop_back();
        // The object is named after its own file unless it says otherwise.
        merged.erase("name");
        // `base` refers into `own`, so it must not be used after this point. Removing the key also
        // keeps it out of the cached result.
        own.erase("base");
        own = mergeOver(merged, own);
        // Both sides passed the limits alone, but together they can exceed them, for instance when
        // the derived list adds children beyond those of the base.
        checkShape(own, source);
    }
    return descriptions_.emplace(name, std::move(own)).first->second;
}

// Failures are stored as well as successes, so a broken or missing prefab gives the same error on
// every later request, and a file corrected meanwhile needs a new library.
PrefabResult PrefabLibrary::load(std::string_view name) {
    auto it = loaded_.find(name);
    if (it != loaded_.end()) return it->second;
    PrefabResult result;
    std::string key(name);
    try {
        std::vector<std::string> chain;
        const json& merged = description(key, chain);
        // prefabFrom takes its description by value, so the prefab gets its own copy and the
        // cached one stays available to derived prefabs.
        result.prefab = prefabFrom(merged, key + ".json", assets_);
    } catch (const PrefabError& e) {
        result.error = e.message;
    } catch (const json::exception& e) {
        result.error = key + ".json: " + e.what();
    }
    loaded_.emplace(std::move(key), result);
    return result;
}

std::shared_ptr<const GameObject> PrefabLibrary::templateOf(std::string_view name) {
    PrefabResult r = load(name);
    if (!r.ok()) return nullptr;
    // Shares ownership with the whole prefab while pointing at its object, so the object stays
    // alive as long as the returned pointer does, even after the library is gone.
    return std::shared_ptr<const GameObject>(r.prefab, r.prefab->object.get());
}

PrefabResult Prefabs::load(std::string_view name, Assets& assets) {
    // Uses a library made for this one call, so nothing is cached between calls; keep a
    // PrefabLibrary when loading many prefabs.
    return PrefabLibrary(assets).load(name);
}

std::string Prefabs::pathOf(std::string_view name, const Assets& assets) {
    return findPrefab(prefabFolders(assets), name);
}

void Prefabs::addFolder(Assets& assets, std::string folder) {
    assets.prefabFolders.push_back(std::move(folder));
}

void Prefabs::reset(Assets& assets) {
    // The game's own prefab folder is not in this list, because prefabFolders appends it on each
    // lookup, so it is still searched after a reset.
    assets.prefabFolders.clear();
}

}  // namespace hop
