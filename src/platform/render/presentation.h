#pragma once
// One call that gives an engine its window, drawing, animation and UI.
#include <string>

#include "platform/render/renderer_choice.h"

namespace hop {

class Engine;

struct PresentationOptions {
    bool headless = false;
    int width = 540, height = 960;
    RendererChoice renderer = RendererChoice::Automatic;
    /// When set, every frame is kept so finishPresentation() can write it as a PNG (headless
    /// runs then draw into an offscreen canvas).
    std::string screenshotPath;
};

/// Opens the display and adds the render and UI systems to `engine`. False, with the reason
/// in presentationError(), when no window can be opened.
bool installPresentation(Engine& engine, const PresentationOptions& options);
const std::string& presentationError();

/// Writes the requested screenshot (if any) and reports a failure in presentationError().
bool finishPresentation();

}  // namespace hop
