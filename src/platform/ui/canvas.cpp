/*
 * Maps between a canvas's reference pixels and screen pixels: viewport picks the area, scaleFactor
 * derives one scale from it, and the rectangle and both point conversions build on those two.
 * Nothing is cached here, so a resized viewport shows at the next call.
 */
#include "platform/ui/canvas.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/ui/ui_system.h"

namespace hop {

Camera* Canvas::camera() const {
    return camera_.get();
}
void Canvas::setCamera(Camera* c) {
    camera_.reset(c);
}

void Canvas::remapReferences(const ReferenceMap& map) {
    camera_.reset(map.remap(camera_.get()));
}

PixelRect Canvas::viewport() const {
    Camera* cam = camera_.get();
    if (!cam && attached())
        if (RenderSystem* rs = RenderSystem::of(engine())) cam = rs->mainCamera();
    if (cam) return cam->pixelRect();
    return {0, 0, Screen::width(engine()), Screen::height(engine())};
}

float Canvas::scaleFactor() const {
    PixelRect vp = viewport();
    if (vp.w <= 0 || vp.h <= 0 || reference_.x <= 0 || reference_.y <= 0) return 1;
    float byWidth = std::log(vp.w / reference_.x), byHeight = std::log(vp.h / reference_.y);
    // Blending logarithms lets doubling and halving cancel out: a 2160 x 960 viewport on the 1080
    // x 1920 reference with match 0.5 gives exp(0) = 1.
    return std::exp(byWidth + (byHeight - byWidth) * match_);
}

Rect Canvas::canvasRect() const {
    PixelRect vp = viewport();
    float s = scaleFactor();
    return {0, 0, vp.w / s, vp.h / s};
}

Vec2 Canvas::canvasToScreen(Vec2 p) const {
    PixelRect vp = viewport();
    float s = scaleFactor();
    return {vp.x + p.x * s, vp.y + vp.h - p.y * s};
}

Vec2 Canvas::screenToCanvas(Vec2 p) const {
    PixelRect vp = viewport();
    float s = scaleFactor();
    return {(p.x - vp.x) / s, (vp.y + vp.h - p.y) / s};
}

void Canvas::onAttach() {
    registration_.join(*this);
}

void Canvas::onDetach() {
    registration_.leave();
}

}  // namespace hop
