#pragma once
// A showcase of the presentation layer: the three heroes cycling through their animations
// on forest ground under the parallax sky, with buttons, a label, a particle burst on click
// and the menu music.

namespace hop {

class Engine;

void buildDemoScene(Engine& engine);

}  // namespace hop
