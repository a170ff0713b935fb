/*
 * Sets up what an engine needs to show a picture and, at the end of a run, saves that picture if a
 * screenshot was asked for. installPresentation() has to succeed first, since it prepares the
 * display to keep frames for finishPresentation().
 */
#include "platform/render/presentation.h"

#include <memory>

#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/render/render_system.h"
#include "platform/services/services.h"
#include "platform/ui/ui_system.h"

namespace hop {

bool installPresentation(Engine& engine, const PresentationOptions& options) {
    Display& display = engine.services().display();
    // A display already open in the wanted mode is kept as it is, so the width, height and
    // renderer options count only when it is opened here.
    if (!display.isOpen() || display.headless() != options.headless) {
        if (!display.open(options.headless, options.width, options.height, options.renderer))
            return false;
    }
    if (!options.screenshotPath.empty()) {
        if (options.headless) {
            if (!display.enableOffscreen()) return false;
        } else {
            display.setKeepFrames(true);
        }
    }
    RenderSystem& render = engine.addSystem(std::make_unique<RenderSystem>(engine, &display));
    // The UI system is given the render system, so that one has to be added first. The overlay
    // then holds the UI system by reference and needs it alive whenever a frame is drawn.
    UiSystem& ui = engine.addSystem(std::make_unique<UiSystem>(engine, &display, &render));
    render.addOverlay([&ui](Camera& camera, Display& d) { ui.drawCanvases(camera, d); });
    return true;
}

const std::string& presentationError(const Engine& engine) {
    return engine.services().display().lastError();
}

bool finishPresentation(Engine& engine, const PresentationOptions& options) {
    if (options.screenshotPath.empty()) return true;
    return engine.services().display().screenshot(options.screenshotPath);
}

}  // namespace hop
