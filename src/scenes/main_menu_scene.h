#pragma once
// Scene 0, the main menu: the title screen with the game's name and the three heroes, play,
// the settings (with the reset of progress), quit, and the music player of the whole run.

namespace hop {

class Engine;

void buildMainMenuScene(Engine& engine);

}  // namespace hop
