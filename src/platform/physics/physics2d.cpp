/*
 * Offers ray casts, layer-pair switches and layer names as free functions over the physics world
 * of the engine passed in. Layer numbers are checked here before a pair is switched or read or a
 * name is set, because LayerMatrix indexes its arrays unchecked in those calls; a bad number is
 * logged and the call has no effect.
 */
#include "platform/physics/physics2d.h"

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/physics/physics_world.h"
#include "platform/services/services.h"

namespace hop {
namespace {

bool checkPair(Engine& engine, const char* what, int a, int b) {
    if (LayerMatrix::valid(a) && LayerMatrix::valid(b)) return true;
    // Names the first bad layer: for (40, 50) it reports 40, for (3, 50) it reports 50.
    engine.services().log().line(std::string("Physics2D.") + what + ": layer " +
                                 std::to_string(LayerMatrix::valid(a) ? b : a) +
                                 " is outside 0..31; ignored");
    return false;
}

}  // namespace

namespace Physics2D {

RaycastHit raycast(Engine& engine, Vec2 origin, Vec2 direction, float distance,
                   uint32_t layerMask) {
    return PhysicsWorld::of(engine).raycast(origin, direction, distance, layerMask);
}

void ignoreLayerCollision(Engine& engine, int a, int b, bool ignore) {
    if (!checkPair(engine, "ignoreLayerCollision", a, b)) return;
    PhysicsWorld& world = PhysicsWorld::of(engine);
    // Existing contacts are filtered again only when the switch really changed, so repeating a
    // call costs no walk over the colliders.
    if (world.layers().setIgnored(a, b, ignore)) world.layerPairChanged(a, b);
}

bool getIgnoreLayerCollision(Engine& engine, int a, int b) {
    if (!checkPair(engine, "getIgnoreLayerCollision", a, b)) return false;
    return !PhysicsWorld::of(engine).layers().collide(a, b);
}

void resetLayerCollisions(Engine& engine) {
    // Starting at b = a visits each unordered pair once, a layer with itself included, since
    // setIgnored() writes both directions.
    for (int a = 0; a < LayerMatrix::kLayers; ++a)
        for (int b = a; b < LayerMatrix::kLayers; ++b) ignoreLayerCollision(engine, a, b, false);
}

int nameToLayer(Engine& engine, std::string_view name) {
    return PhysicsWorld::of(engine).layers().layerOf(name);
}

std::string layerToName(Engine& engine, int layer) {
    return PhysicsWorld::of(engine).layers().nameOf(layer);
}

void setLayerName(Engine& engine, int layer, std::string name) {
    if (!LayerMatrix::valid(layer)) {
        engine.services().log().line("Physics2D.setLayerName: layer " + std::to_string(layer) +
                                     " is outside 0..31; \"" + name + "\" not set");
        return;
    }
    PhysicsWorld::of(engine).layers().setName(layer, std::move(name));
}

}  // namespace Physics2D
}  // namespace hop
