#include "scenes/prefab_loader.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/physics/platform_effector.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/animator.h"
#include "platform/render/animator_controller.h"
#include "platform/render/sorting_layers.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"

namespace hop {
namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;

struct PrefabError {
    std::string message;
};

[[noreturn]] void fail(const std::string& message) {
    throw PrefabError{message};
}

/// Reads one JSON object field by field. `path` is the field path used in messages, e.g.
/// "colliders[0]"; unknown keys are refused so that a misspelt field is not silently lost.
class Fields {
  public:
    Fields(const json& j, std::string source, std::string path)
        : j_(j), source_(std::move(source)), path_(std::move(path)) {
        if (!j_.is_object()) fail(at("") + "must be an object");
    }

    std::string at(const std::string& key) const {
        std::string p = path_;
        if (!key.empty()) p += (p.empty() ? "" : ".") + key;
        return source_ + ": " + (p.empty() ? "" : p + ": ");
    }
    std::string child(const std::string& key) const {
        return path_.empty() ? key : path_ + "." + key;
    }
    const std::string& source() const { return source_; }

    bool has(const char* key) {
        used_.insert(key);
        return j_.contains(key);
    }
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
        return v.get<float>();
    }
    int integer(const char* key, int fallback) {
        if (!has(key)) return fallback;
        const json& v = j_.at(key);
        if (!v.is_number_integer()) fail(at(key) + "must be a whole number, not " + typeName(v));
        return v.get<int>();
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
        return {v[0].get<float>(), v[1].get<float>()};
    }
    /// [x, y], [x, y, z], or one number for all three axes.
    Vec3 vec3(const char* key, Vec3 fallback) {
        if (!has(key)) return fallback;
        const json& v = j_.at(key);
        if (v.is_number()) {
            float s = v.get<float>();
            return {s, s, s};
        }
        if (!v.is_array() || (v.size() != 2 && v.size() != 3))
            fail(at(key) + "must be a number or a list [x, y] or [x, y, z]");
        for (const json& e : v)
            if (!e.is_number()) fail(at(key) + "must hold numbers only");
        return {v[0].get<float>(), v[1].get<float>(),
                v.size() == 3 ? v[2].get<float>() : fallback.z};
    }
    /// Refuses keys nobody asked for.
    void done() const {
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

Vec2 positiveSize(Fields& f, const char* key, Vec2 fallback) {
    Vec2 s = f.vec2(key, fallback);
    if (s.x <= 0 || s.y <= 0) fail(f.at(key) + "must be above 0 on both axes");
    return s;
}

void readCollider(Fields f, GameObject& object) {
    if (!f.has("kind")) fail(f.at("kind") + "is missing (box, capsule, circle)");
    std::string kind = f.text("kind", "");
    Collider2D* collider = nullptr;
    if (kind == "box") {
        auto& box = object.addComponent<BoxCollider2D>();
        box.setSize(positiveSize(f, "size", {1, 1}));
        collider = &box;
    } else if (kind == "capsule") {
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
    collider->setUsedByEffector(f.boolean("usedByEffector", false));
    f.done();
}

void readEffector(Fields f, GameObject& object) {
    auto& effector = object.addComponent<PlatformEffector2D>();
    effector.setUseOneWay(f.boolean("oneWay", true));
    effector.setSurfaceArc(f.number("surfaceArc", 180));
    effector.setRotationalOffset(f.number("rotationalOffset", 0));
    if (f.has("colliderMask")) {
        const json& mask = f.raw("colliderMask");
        if (!mask.is_array()) fail(f.at("colliderMask") + "must be a list of layer numbers");
        uint32_t bits = 0;
        for (const json& l : mask) {
            if (!l.is_number_integer() || l.get<int>() < 0 || l.get<int>() > 31)
                fail(f.at("colliderMask") + "layers are whole numbers 0 to 31");
            bits |= 1u << l.get<int>();
        }
        effector.setUseColliderMask(true);
        effector.setColliderMask(bits);
    }
    f.done();
}

void readSprite(Fields f, GameObject& object) {
    std::string atlas = f.text("atlas", "");
    std::string name = f.text("name", "");
    if (atlas.empty()) fail(f.at("atlas") + "is missing");
    if (name.empty()) fail(f.at("name") + "is missing");
    auto& renderer = object.addComponent<SpriteRenderer>(Sprites::get(atlas, name));
    std::string layer = f.text("sortingLayer", "Default");
    const auto& names = SortingLayers::names();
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
        float v[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < c.size(); ++i) {
            if (!c[i].is_number()) fail(f.at("color") + "must hold numbers only");
            v[i] = c[i].get<float>();
        }
        renderer.setColor({v[0], v[1], v[2], v[3]});
    }
    f.done();
}

void readAnimator(const json& j, const std::string& source, const std::string& path,
                  GameObject& object) {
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
    object.addComponent<Animator>(AnimatorControllers::load(controller));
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

/// Fills `object` from one prefab (or child) description.
void readObject(Fields f, GameObject& object, bool root, Prefab* prefab) {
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
    if (root && f.has("position"))
        fail(f.at("position") + "the map places a prefab; only children have a position");
    object.transform().setLocalPosition(position);
    object.transform().setLocalScale(f.vec3("scale", {1, 1, 1}));
    if (f.has("rotation")) object.transform().setLocalEulerAngles({0, 0, f.number("rotation", 0)});

    if (f.has("rigidbody"))
        readRigidbody(Fields(f.raw("rigidbody"), f.source(), f.child("rigidbody")), object);
    if (f.has("colliders")) {
        const json& list = f.raw("colliders");
        if (!list.is_array()) fail(f.at("colliders") + "must be a list");
        for (size_t i = 0; i < list.size(); ++i)
            readCollider(
                Fields(list[i], f.source(), f.child("colliders[" + std::to_string(i) + "]")),
                object);
    }
    if (f.has("effector"))
        readEffector(Fields(f.raw("effector"), f.source(), f.child("effector")), object);
    if (f.has("sprite")) readSprite(Fields(f.raw("sprite"), f.source(), f.child("sprite")), object);
    if (f.has("animator")) readAnimator(f.raw("animator"), f.source(), f.child("animator"), object);
    if (f.has("audio")) {
        const json& list = f.raw("audio");
        if (!list.is_array())
            fail(f.at("audio") + "must be a list (the order is the order behaviours take them in)");
        for (size_t i = 0; i < list.size(); ++i)
            readAudio(Fields(list[i], f.source(), f.child("audio[" + std::to_string(i) + "]")),
                      object);
    }
    if (root) {
        prefab->sizedByMap = f.boolean("sizedByMap", false);
        prefab->fixedName = f.boolean("fixedName", false);
    }
    if (f.has("children")) {
        const json& list = f.raw("children");
        if (!list.is_array()) fail(f.at("children") + "must be a list");
        for (size_t i = 0; i < list.size(); ++i) {
            GameObject& child = object.createChild("child");
            readObject(Fields(list[i], f.source(), f.child("children[" + std::to_string(i) + "]")),
                       child, false, prefab);
        }
    }
    f.done();
}

std::string stem(const std::string& source) {
    std::string s = fs::path(source).stem().string();
    return s.empty() ? source : s;
}

struct Cache {
    std::vector<std::string> folders;
    std::map<std::string, PrefabResult, std::less<>> loaded;
};

Cache& cache() {
    static Cache c;
    return c;
}

}  // namespace

PrefabResult parsePrefab(std::string_view jsonText, const std::string& source) {
    PrefabResult result;
    try {
        json j;
        try {
            j = json::parse(jsonText.begin(), jsonText.end());
        } catch (const json::parse_error& e) {
            std::string what = e.what();
            auto cut = what.find("] ");
            if (cut != std::string::npos) what = what.substr(cut + 2);
            fail(source + ": not valid JSON: " + what);
        }
        auto prefab = std::make_shared<Prefab>();
        prefab->text_ = std::string(jsonText);
        prefab->source_ = source;
        prefab->name = stem(source);
        prefab->object = std::make_unique<GameObject>(prefab->name);
        readObject(Fields(j, source, ""), *prefab->object, true, prefab.get());
        result.prefab = std::move(prefab);
    } catch (const PrefabError& e) {
        result.error = e.message;
    } catch (const json::exception& e) {
        result.error = source + ": " + e.what();
    }
    return result;
}

std::unique_ptr<GameObject> Prefab::makeTemplate() const {
    auto object = std::make_unique<GameObject>(name);
    try {
        Prefab flags;
        json j = json::parse(text_);
        readObject(Fields(j, source_, ""), *object, true, &flags);
    } catch (...) {
        // The text was accepted once already; a failure now leaves the bare object.
    }
    return object;
}

PrefabResult loadPrefabFile(const std::string& path) {
    std::string source = fs::path(path).filename().string();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        PrefabResult r;
        r.error = source + ": the prefab file cannot be read (" + path + ")";
        return r;
    }
    std::ostringstream s;
    s << in.rdbuf();
    return parsePrefab(s.str(), source);
}

std::string Prefabs::pathOf(std::string_view name) {
    std::vector<std::string> folders = cache().folders;
    folders.push_back(assetDirectory() + "/prefabs");
    for (const std::string& folder : folders) {
        fs::path p = fs::path(folder) / (std::string(name) + ".json");
        std::error_code ec;
        if (fs::exists(p, ec)) return p.string();
    }
    return "";
}

PrefabResult Prefabs::load(std::string_view name) {
    Cache& c = cache();
    auto it = c.loaded.find(name);
    if (it != c.loaded.end()) return it->second;
    std::string path = pathOf(name);
    PrefabResult result;
    if (path.empty())
        result.error = std::string(name) + ".json: no such prefab in assets/prefabs";
    else
        result = loadPrefabFile(path);
    c.loaded.emplace(std::string(name), result);
    return result;
}

void Prefabs::addFolder(std::string folder) {
    cache().folders.push_back(std::move(folder));
}

void Prefabs::reset() {
    cache().folders.clear();
    cache().loaded.clear();
}

}  // namespace hop
