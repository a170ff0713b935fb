#pragma once
// The parallax sky behind a level (and the demo): assets/backgrounds/<name>.json lists image layers back to
// front, each with how strongly it follows the world rather than the camera:
//   {"layers": [{"image": "forest_0.png", "parallax": 0.1}, ...]}
// parallax 0 is painted on the sky (moves with the camera), 1 scrolls with the ground.
#include <string>

namespace hop {

class Engine;

/// Checks that the background exists and reads; "" when fine, else what is wrong.
std::string checkBackground(const std::string& name);

/// Adds the layers, each as tall as the view (2 * viewHalfHeight) and centred on viewY,
/// repeated sideways; drawn on the "Background" sorting layer.
void buildBackground(Engine& engine, const std::string& name, float viewHalfHeight, float viewY);

}  // namespace hop
