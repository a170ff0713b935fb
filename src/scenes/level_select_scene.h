#pragma once
// Scene 51, the level select: five world pages of ten level buttons, the counters, the way
// home and the shop.

namespace hop {

class Engine;

void buildLevelSelectScene(Engine& engine);

}  // namespace hop
