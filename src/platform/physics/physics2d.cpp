#include "platform/physics/physics2d.h"

#include <array>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/physics/physics_world.h"

namespace hop {
namespace {

constexpr int kLayers = 32;

/// Bit b of ignored()[a] set: layers a and b do not touch. Shared by every engine.
std::array<uint32_t, kLayers>& ignored() {
    static std::array<uint32_t, kLayers> matrix{};
    return matrix;
}

std::array<std::string, kLayers>& layerNames() {
    static std::array<std::string, kLayers> names = [] {
        std::array<std::string, kLayers> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        n[8] = "Player";
        n[9] = "Enemy";
        return n;
    }();
    return names;
}

bool validLayer(int layer) {
    return layer >= 0 && layer < kLayers;
}

bool checkPair(const char* what, int a, int b) {
    if (validLayer(a) && validLayer(b)) return true;
    logLine(std::string("Physics2D.") + what + ": layer " + std::to_string(validLayer(a) ? b : a) +
            " is outside 0..31; ignored");
    return false;
}

}  // namespace

bool layersCollide(int a, int b) {
    return ((ignored()[static_cast<size_t>(a)] >> b) & 1u) == 0;
}

namespace Physics2D {

RaycastHit raycast(Engine& engine, Vec2 origin, Vec2 direction, float distance,
                   uint32_t layerMask) {
    return PhysicsWorld::of(engine).raycast(origin, direction, distance, layerMask);
}

void ignoreLayerCollision(int a, int b, bool ignore) {
    if (!checkPair("ignoreLayerCollision", a, b)) return;
    if (getIgnoreLayerCollision(a, b) == ignore) return;
    auto& m = ignored();
    if (ignore) {
        m[static_cast<size_t>(a)] |= 1u << b;
        m[static_cast<size_t>(b)] |= 1u << a;
    } else {
        m[static_cast<size_t>(a)] &= ~(1u << b);
        m[static_cast<size_t>(b)] &= ~(1u << a);
    }
    for (PhysicsWorld* w : PhysicsWorld::all()) w->layerPairChanged(a, b);
}

bool getIgnoreLayerCollision(int a, int b) {
    if (!checkPair("getIgnoreLayerCollision", a, b)) return false;
    return !layersCollide(a, b);
}

void resetLayerCollisions() {
    for (int a = 0; a < kLayers; ++a)
        for (int b = a; b < kLayers; ++b)
            if (getIgnoreLayerCollision(a, b)) ignoreLayerCollision(a, b, false);
}

int nameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    const auto& names = layerNames();
    for (int i = 0; i < kLayers; ++i)
        if (names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string layerToName(int layer) {
    return validLayer(layer) ? layerNames()[static_cast<size_t>(layer)] : std::string();
}

void setLayerName(int layer, std::string name) {
    if (!validLayer(layer)) {
        logLine("Physics2D.setLayerName: layer " + std::to_string(layer) + " is outside 0..31; \"" +
                name + "\" not set");
        return;
    }
    layerNames()[static_cast<size_t>(layer)] = std::move(name);
}

}  // namespace Physics2D
}  // namespace hop
