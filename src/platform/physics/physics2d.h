#pragma once
// Physics queries and settings of one engine: ray casts, the layer-pair collision matrix
// and layer names.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/math.h"

namespace hop {

class Engine;
class Collider2D;

struct RaycastHit {
    Collider2D* collider = nullptr;
    Vec2 point{};
    /// Surface normal at the hit; minus the ray direction when the ray starts inside.
    Vec2 normal{};
    /// World units from the origin; fraction of the cast distance.
    float distance = 0;
    float fraction = 0;
    explicit operator bool() const { return collider != nullptr; }
};

namespace Physics2D {

/// Every layer except 2 ("Ignore Raycast").
inline constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);

/// The closest collider along the ray within `distance` on a layer of `layerMask`.
/// Triggers are hit; a collider containing the origin is hit at fraction 0; disabled
/// colliders are not; the layer pairs do not filter queries.
RaycastHit raycast(Engine& engine, Vec2 origin, Vec2 direction, float distance,
                   uint32_t layerMask = kDefaultRaycastLayers);

/// Switches the pair (a, b) off or on for solid contacts and triggers alike, in `engine`
/// only. The switches survive scene loads. Contacts of a pair switched off end in the next
/// physics step; pairs switched on while overlapping begin in it.
void ignoreLayerCollision(Engine& engine, int a, int b, bool ignore = true);
bool getIgnoreLayerCollision(Engine& engine, int a, int b);
/// Every pair collides again (tests and a fresh start).
void resetLayerCollisions(Engine& engine);

/// Layer index of a name in `engine`, or -1 when no layer has it.
int nameToLayer(Engine& engine, std::string_view name);
/// Name of a layer, empty when unnamed or out of range.
std::string layerToName(Engine& engine, int layer);
/// Names a layer (scene data); layers are 0..31.
void setLayerName(Engine& engine, int layer, std::string name);

}  // namespace Physics2D
}  // namespace hop
