#pragma once
// Writing pictures to disk: test atlases, generated art checks, tools.
#include <string>
#include <vector>

#include "platform/engine/math.h"

namespace hop {

/// Writes `pixels` (row by row from the top, w * h of them) as a PNG with alpha. False, with
/// the reason in `error`, when the size does not match or the file cannot be written.
bool savePng(const std::string& path, int w, int h, const std::vector<Color>& pixels,
             std::string* error = nullptr);

}  // namespace hop
