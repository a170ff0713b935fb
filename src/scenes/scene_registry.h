#pragma once
// The level scenes 1 to 50, each built from its map assets/levels/level_NN.tmj.
#include <string>

namespace hop {

class Engine;

/// Registers the main menu (0), the level select (51) and a builder for every level whose map file
/// exists; the engine answers a level without a map with "Scene N is not built yet". Also fills the
/// object type table.
void registerScenes(Engine& engine);

/// The map file of level `index` (1..50): <assets>/levels/level_NN.tmj, existing or not.
std::string levelMapPath(int index);

/// Registers an arbitrary map file as scene `index` (a designer's --level-file run).
void registerLevelFile(Engine& engine, int index, const std::string& path);

}  // namespace hop
