#pragma once
// What the player sees instead of a level whose map was refused or is not made yet: the
// reason on screen, and a way back to the level select.
#include <string>

namespace hop {

class Engine;

/// Builds a camera and a canvas with the message in a wrapped label and a Back button that,
/// like the back key, leads to the level select (call from a scene builder). The caller logs
/// the message.
void buildErrorScene(Engine& engine, const std::string& message);

}  // namespace hop
