/*
 * Adds the menu scenes and empty levels to the level fixture, then loads them and reads their
 * buttons for the tests.
 */
#include "menu_fixture.h"

#include "game/menus/level_select.h"
#include "game/menus/main_menu.h"
#include "platform/engine/engine.h"
#include "platform/ui/button.h"
#include "scenes/level_select_scene.h"
#include "scenes/main_menu_scene.h"

namespace hop::testing {

void MenuFixture::SetUp() {
    LevelFixture::SetUp();
    engine.registerScene(AnaSayfa::kSceneIndex, buildMainMenuScene);
    engine.registerScene(Bolumler::kSceneIndex, buildLevelSelectScene);
    // Skips kLevel, which keeps LevelFixture's own level.
    for (int level = 1; level <= 50; ++level)
        if (level != kLevel)
            engine.registerScene(level, [](Engine& e) { e.createObject("Level"); });
}

void MenuFixture::enter(int index) {
    engine.loadSceneNow(index);
    step();
}

// A missing object or one without a Button gives false, so a misspelt name looks like a locked
// button.
bool MenuFixture::pressable(std::string_view name) const {
    GameObject* o = engine.find(name);
    Button* b = o ? o->getComponent<Button>() : nullptr;
    return b && b->interactable() && o->activeInHierarchy();
}

}  // namespace hop::testing
