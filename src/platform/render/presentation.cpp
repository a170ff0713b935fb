#include "platform/render/presentation.h"

#include <memory>

#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/render/render_system.h"
#include "platform/ui/ui_system.h"

namespace hop {
namespace {
std::string g_error;
std::string g_screenshot;
}  // namespace

bool installPresentation(Engine& engine, const PresentationOptions& options) {
    g_error.clear();
    Display& display = Display::instance();
    if (!display.isOpen() || display.headless() != options.headless) {
        if (!display.open(options.headless, options.width, options.height, options.renderer)) {
            g_error = display.lastError();
            return false;
        }
    }
    g_screenshot = options.screenshotPath;
    if (!g_screenshot.empty()) {
        if (options.headless) {
            if (!display.enableOffscreen()) {
                g_error = display.lastError();
                return false;
            }
        } else {
            display.setKeepFrames(true);
        }
    }
    RenderSystem& render = engine.addSystem(std::make_unique<RenderSystem>(engine, &display));
    UiSystem& ui = engine.addSystem(std::make_unique<UiSystem>(engine, &display, &render));
    render.addOverlay([&ui](Camera& camera, Display& d) { ui.drawCanvases(camera, d); });
    return true;
}

const std::string& presentationError() {
    return g_error;
}

bool finishPresentation() {
    if (g_screenshot.empty()) return true;
    if (!Display::instance().screenshot(g_screenshot)) {
        g_error = Display::instance().lastError();
        return false;
    }
    return true;
}

}  // namespace hop
