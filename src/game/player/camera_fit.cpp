#include "game/player/camera_fit.h"

#include "platform/engine/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"

namespace hop {

namespace {
// Width over height of the picture the levels are laid out for.
constexpr float kTargetAspect = 0.5625f;
}  // namespace

void CameraResolution::onStart() {
    fit();
}

void CameraResolution::onFrame() {
    fit();
}

void CameraResolution::fit() {
    const int width = Screen::width(engine());
    const int height = Screen::height(engine());
    if (width == ScreenSizeX && height == ScreenSizeY) return;
    Camera* camera = gameObject().getComponent<Camera>();
    if (camera && height > 0) {
        const float windowAspect = static_cast<float>(width) / static_cast<float>(height);
        const float s = windowAspect / kTargetAspect;
        if (s < 1) {
            camera->setRect({0, (1 - s) / 2, 1, s});
        } else {
            const float w = 1 / s;
            camera->setRect({(1 - w) / 2, 0, w, 1});
        }
    }
    ScreenSizeX = width;
    ScreenSizeY = height;
}

void CameraResolution::onBeforeCulling() {
    // The bars outside the viewport would keep whatever the last frame left there.
    Camera* camera = Camera::main(*engine());
    if (!camera) return;
    const Rect kept = camera->rect();
    camera->setRect({0, 0, 1, 1});
    camera->clear(Color::clear());
    camera->setRect(kept);
}

}  // namespace hop
