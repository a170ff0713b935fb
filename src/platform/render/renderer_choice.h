#pragma once
// Which renderer a window draws with. A GPU draws far cheaper than the CPU, but a GL driver
// that rasterises on the CPU (Mesa's llvmpipe on a machine without a GPU) costs several times
// what SDL's own software renderer does, with a worker thread per core.
#include <optional>
#include <string_view>

namespace hop {

enum class RendererChoice {
    Automatic,    // the GPU when the machine has one, else the software renderer
    Software,     // SDL's software renderer, drawing straight into the window
    Accelerated,  // SDL's accelerated renderer (GL or GLES), whatever its driver
};

/// "auto", "software" or "gpu"; nothing for any other text.
std::optional<RendererChoice> parseRendererChoice(std::string_view text);

}  // namespace hop
