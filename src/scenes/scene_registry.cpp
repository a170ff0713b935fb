#include "scenes/scene_registry.h"

#include <cstdio>
#include <filesystem>

#include "game/menus/level_select.h"
#include "game/menus/main_menu.h"
#include "game/types/game_types.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/render/sprite.h"
#include "platform/services/services.h"
#include "scenes/level_loader.h"
#include "scenes/level_select_scene.h"
#include "scenes/main_menu_scene.h"

namespace hop {

std::string levelMapPath(int index) {
    char name[32];
    std::snprintf(name, sizeof name, "level_%02d.tmj", index);
    return assetDirectory() + "/levels/" + name;
}

namespace {

/// The maps need the type table; an application installs it first and stops on a clash, a
/// test or benchmark that skips that step gets it here.
void ensureObjectTypes(Engine& engine) {
    std::string problem = installObjectTypes(engine);
    if (!problem.empty()) engine.services().log().line(problem);
}

}  // namespace

void registerScenes(Engine& engine) {
    ensureObjectTypes(engine);
    engine.registerScene(AnaSayfa::kSceneIndex, buildMainMenuScene);
    engine.registerScene(Bolumler::kSceneIndex, buildLevelSelectScene);
    for (int index = 1; index <= 50; ++index) {
        std::string path = levelMapPath(index);
        std::error_code ec;
        if (std::filesystem::exists(path, ec)) engine.registerScene(index, levelSceneBuilder(path));
    }
}

void registerLevelFile(Engine& engine, int index, const std::string& path) {
    ensureObjectTypes(engine);
    engine.registerScene(index, levelSceneBuilder(path));
}

}  // namespace hop
