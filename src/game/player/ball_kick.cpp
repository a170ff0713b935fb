#include "game/player/ball_kick.h"

#include "game/object_names.h"
#include "game/tags.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/button.h"

namespace hop {

namespace {
// The kick button the level's controls hold, hidden until a level has a ball.
constexpr std::string_view kControls = "Kontroller";
constexpr std::string_view kKickButton = "SutBtn";
constexpr float kKickLift = 400;
}  // namespace

void VurScript::onStart() {
    if (!top) top = gameObject().getComponent<Rigidbody2D>();
    if (!karakter)
        if (GameObject* hero = engine()->find(names::Hero))
            karakter = hero->getComponent<Rigidbody2D>();
    GameObject* controls = engine()->find(kControls);
    if (GameObject* button = controls ? controls->findChild(kKickButton) : nullptr) {
        if (auto* b = button->getComponent<Button>()) {
            b->addClickHandler([this, alive = gameObject().aliveFlag()] {
                if (*alive) SutBtn();
            });
            button->setActive(true);
        }
    }
}

void VurScript::onContactBegin(const Collision& collision) {
    if (collision.gameObject && collision.gameObject->compareTag(tags::Hero)) temas = true;
}

void VurScript::SutBtn() {
    if (!temas) return;
    temas = false;
    if (!top || !karakter) return;
    // The force is built as the game has always built it: the hero's x position (plus
    // `speed`) across and the ball's own height plus 400 up.
    top->addForce({karakter->position().x + speed,
                   top->gameObject().transform().localPosition().y + kKickLift});
}

}  // namespace hop
