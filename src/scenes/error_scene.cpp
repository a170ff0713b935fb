#include "scenes/error_scene.h"

#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace hop {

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
}

}  // namespace hop
