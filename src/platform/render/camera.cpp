/*
 * Converts between world units, screen pixels and viewport fractions for an orthographic camera.
 * The conversions rest on viewportOf(), which gives the camera's rectangle in pixels; the camera's
 * position is its centre, the orthographic size sets the vertical scale and the width follows from
 * the aspect. World y points up and screen y down, so y changes sign between them. The camera
 * joins the render system on attach, and clear() passes its request on through that link.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/render/render_system.h"

namespace hop {
namespace {

/// The viewport in float screen pixels: x, top y, width, height.
struct ViewportF {
    float x, top, w, h;
};

/// `r` on the screen of `engine`'s game.
ViewportF viewportOf(const Rect& r, const Engine* engine) {
    float W = static_cast<float>(Screen::width(engine)),
          H = static_cast<float>(Screen::height(engine));
    // Drawing clamps the rectangle to the screen, as the picture can never leave it.
    float x0 = std::clamp(r.x, 0.0f, 1.0f), x1 = std::clamp(r.x + r.w, 0.0f, 1.0f);
    float y0 = std::clamp(r.y, 0.0f, 1.0f), y1 = std::clamp(r.y + r.h, 0.0f, 1.0f);
    // The rectangle's y starts at the bottom, the screen's at the top: the upper half, y 0.5 to 1,
    // gets top 0.
    return {x0 * W, (1 - y1) * H, std::max(0.0f, x1 - x0) * W, std::max(0.0f, y1 - y0) * H};
}

}  // namespace

PixelRect Camera::pixelRect() const {
    ViewportF v = viewportOf(rect_, engine());
    int x0 = static_cast<int>(std::lround(v.x)), y0 = static_cast<int>(std::lround(v.top));
    // Rounds the edges, not the size, so neighbouring viewports meet: two halves of 101 pixels
    // become 0 to 51 and 51 to 101.
    int x1 = static_cast<int>(std::lround(v.x + v.w)),
        y1 = static_cast<int>(std::lround(v.top + v.h));
    return {x0, y0, x1 - x0, y1 - y0};
}

void Camera::clear(Color color) {
    if (RenderSystem* rs = registration_.system()) rs->requestClear(pixelRect(), color);
}

float Camera::aspect() const {
    ViewportF v = viewportOf(rect_, engine());
    return v.h > 0 ? v.w / v.h : 1;
}

Rect Camera::worldView() const {
    Vec2 c = transform().position().xy();
    float h = 2 * orthographicSize_, w = h * aspect();
    return {c.x - w / 2, c.y - h / 2, w, h};
}

Vec2 Camera::worldToScreen(Vec2 world) const {
    ViewportF v = viewportOf(rect_, engine());
    Vec2 c = transform().position().xy();
    float scale = orthographicSize_ > 0 ? v.h / (2 * orthographicSize_) : 1;
    return {v.x + v.w / 2 + (world.x - c.x) * scale, v.top + v.h / 2 - (world.y - c.y) * scale};
}

Vec2 Camera::screenToWorld(Vec2 screen) const {
    ViewportF v = viewportOf(rect_, engine());
    Vec2 c = transform().position().xy();
    // The scale is a divisor here, so a viewport without height must fall back to 1 too.
    float scale = orthographicSize_ > 0 && v.h > 0 ? v.h / (2 * orthographicSize_) : 1;
    return {c.x + (screen.x - v.x - v.w / 2) / scale, c.y - (screen.y - v.top - v.h / 2) / scale};
}

Vec2 Camera::worldToViewport(Vec2 world) const {
    Rect view = worldView();
    if (view.w <= 0 || view.h <= 0) return {0, 0};
    return {(world.x - view.x) / view.w, (world.y - view.y) / view.h};
}

Camera* Camera::main(const Engine& engine) {
    RenderSystem* rs = engine.system<RenderSystem>();
    return rs ? rs->mainCamera() : nullptr;
}

void Camera::onAttach() {
    registration_.join(*this);
}

void Camera::onDetach() {
    registration_.leave();
}

}  // namespace hop
