/*
 * Matches the three accepted words exactly, case included, so "GPU" and an empty text both give
 * nothing.
 */
#include "platform/render/renderer_choice.h"

namespace hop {

std::optional<RendererChoice> parseRendererChoice(std::string_view text) {
    if (text == "auto") return RendererChoice::Automatic;
    if (text == "software") return RendererChoice::Software;
    if (text == "gpu") return RendererChoice::Accelerated;
    return std::nullopt;
}

}  // namespace hop
