#pragma once
// What the player sees instead of a level whose map was refused: the reason on screen.
#include <string>

namespace hop {

class Engine;

/// Builds a camera and a canvas with the message in a wrapped label (call from a scene
/// builder). The caller logs the message.
void buildErrorScene(Engine& engine, const std::string& message);

}  // namespace hop
