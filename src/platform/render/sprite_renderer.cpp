#include "platform/render/sprite_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/render/render_system.h"
#include "platform/render/sorting_layers.h"
#include "platform/render/sprite_cells.h"

namespace hop {

void SpriteRenderer::setSortingLayer(std::string_view name) {
    sortingLayer_ = SortingLayers::id(name);
    if (sortingLayer_ == 0 && name != "Default")
        logLine("SortingLayers: no layer named \"" + std::string(name) +
                "\"; drawing it in \"Default\"");
}

Vec2 SpriteRenderer::tileSize() const {
    if (tileSize_.x > 0 && tileSize_.y > 0) return tileSize_;
    return sprite_.worldSize();
}

Rect SpriteRenderer::worldBounds() const {
    // Culling asks this of every sprite every frame: no cell list, just the outline.
    Vec2 lo, hi;
    switch (drawMode_) {
        case DrawMode::Simple: {
            Vec2 size = sprite_.worldSize();
            lo = {-sprite_.pivot.x * size.x, -sprite_.pivot.y * size.y};
            hi = lo + size;
            break;
        }
        case DrawMode::Tiled:
        case DrawMode::Sliced:
            lo = {-sprite_.pivot.x * size_.x, -sprite_.pivot.y * size_.y};
            hi = {lo.x + size_.x, lo.y + size_.y};
            break;
    }
    if (!sprite_.valid()) {
        Vec2 p = transform().position().xy();
        return {p.x, p.y, 0, 0};
    }
    Affine2 m = transform().worldMatrix();
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vec2 corner : {lo, hi, Vec2{lo.x, hi.y}, Vec2{hi.x, lo.y}}) {
        Vec2 w = m.apply(corner);
        x0 = std::min(x0, w.x);
        y0 = std::min(y0, w.y);
        x1 = std::max(x1, w.x);
        y1 = std::max(y1, w.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void SpriteRenderer::onAttach() {
    registration_.join(*this);
}

void SpriteRenderer::onDetach() {
    registration_.leave();
}

float ParallaxLayer::offsetFor(float cameraX) const {
    float offset = cameraX * factor_;
    if (repeatWidth_ > 0) {
        // Shift by whole repeats so the layer's centre stays within half a repeat of the
        // camera: a strip of three repeats then always covers the view.
        float shown = cameraX - offset;  // where the camera is, seen in the layer
        offset += std::round(shown / repeatWidth_) * repeatWidth_;
    }
    return offset;
}

}  // namespace hop
