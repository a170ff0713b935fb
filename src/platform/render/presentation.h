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

/// Opens the display of `engine`'s game and adds the render and UI systems to `engine`.
/// False, with the reason in presentationError(), when no window can be opened.
bool installPresentation(Engine& engine, const PresentationOptions& options);
/// Why the display of `engine`'s game last failed.
const std::string& presentationError(const Engine& engine);

/// Writes the screenshot `options` asked for (if any); false, with the reason in
/// presentationError(), when it cannot be written.
bool finishPresentation(Engine& engine, const PresentationOptions& options);

}  // namespace hop
