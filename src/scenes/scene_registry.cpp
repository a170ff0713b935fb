#include "scenes/scene_registry.h"

#include <cstdio>
#include <filesystem>

#include "game/game_types.h"
#include "platform/engine/engine.h"
#include "platform/render/sprite.h"
#include "scenes/level_loader.h"

namespace hop {

std::string levelMapPath(int index) {
    char name[32];
    std::snprintf(name, sizeof name, "level_%02d.tmj", index);
    return assetDirectory() + "/levels/" + name;
}

void registerScenes(Engine& engine) {
    registerGameTypes();
    for (int index = 1; index <= 50; ++index) {
        std::string path = levelMapPath(index);
        std::error_code ec;
        if (std::filesystem::exists(path, ec)) engine.registerScene(index, levelSceneBuilder(path));
    }
}

void registerLevelFile(Engine& engine, int index, const std::string& path) {
    registerGameTypes();
    engine.registerScene(index, levelSceneBuilder(path));
}

}  // namespace hop
