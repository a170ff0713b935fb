#include "scenes/error_scene.h"

#include "game/menus/level_select.h"
#include "game/ui_kit/ui_kit.h"
#include "game/ui_kit/ui_style.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/engine.h"
#include "platform/input/virtual_input.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace hop {
namespace {

/// Where the player goes from a level that cannot be played: the level select, or the main
/// menu when there is no level select.
void leaveErrorScene(Engine& engine) {
    engine.loadScene(engine.hasScene(Bolumler::kSceneIndex) ? Bolumler::kSceneIndex
                                                            : Bolumler::kMainMenuScene);
}

/// The back key (Escape, a controller's east button, Android's back) leaves as Back does:
/// without it the screen would be a dead end on a phone.
class ErrorSceneBack : public Cloneable<ErrorSceneBack, Behaviour> {
  public:
    void onFrame() override {
        if (engine()->input().buttonDown(kCancelButton)) leaveErrorScene(*engine());
    }
};

}  // namespace

void buildErrorScene(Engine& engine, const std::string& message) {
    GameObject& cameraObject = engine.createObject("Main Camera");
    cameraObject.setTag("MainCamera");
    cameraObject.transform().setPosition({0, 0, -10});
    auto& camera = cameraObject.addComponent<Camera>();
    camera.setBackgroundColor({0.12f, 0.10f, 0.14f, 1});

    GameObject& canvasObject = engine.createObject("ErrorCanvas");
    canvasObject.addComponent<UiRect>();
    canvasObject.addComponent<Canvas>();

    GameObject& title = engine.createObject("ErrorTitle", &canvasObject);
    title.addComponent<UiRect>().setAnchors({0.05f, 0.62f}, {0.95f, 0.72f});
    title.getComponent<UiRect>()->setSizeDelta({0, 0});
    auto& heading = title.addComponent<Text>("This level cannot be loaded");
    heading.setFontSize(64);
    heading.setColor({1.0f, 0.78f, 0.35f, 1});

    GameObject& body = engine.createObject("ErrorText", &canvasObject);
    auto& rect = body.addComponent<UiRect>();
    rect.setAnchors({0.06f, 0.25f}, {0.94f, 0.6f});
    rect.setSizeDelta({0, 0});
    auto& text = body.addComponent<Text>(message);
    text.setFontSize(44);
    text.setWrap(true);
    text.setAlignment(TextAlign::UpperCenter);
    text.setColor(Color::white());

    Engine* e = &engine;
    const UiKit kit(engine);
    kit.labelledButton(
        canvasObject, "BackBtn", "Back", ui_style::Tone::Go, {0, 160}, [e] { leaveErrorScene(*e); },
        {600, 150}, ui_style::kBottomCentre);
    canvasObject.addComponent<ErrorSceneBack>();
    kit.focusNavigation(canvasObject, true);
}

}  // namespace hop
