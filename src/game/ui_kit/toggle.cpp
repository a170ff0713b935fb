/*
 * Shows an on or off state by colour and, where the button carries a Toggle, by icon too.
 */
#include "game/ui_kit/toggle.h"

#include "game/ui_kit/ui_kit.h"
#include "game/ui_kit/ui_style.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"

namespace hop {

void Toggle::setOn(bool on) {
    on_ = on;
    // Unattached, only the state is stored.
    if (!attached()) return;
    Button* button = gameObject().getComponent<Button>();
    // A button without a target graphic is not recoloured; the object's own graphic serves only
    // when there is no Button.
    Graphic* face = button ? button->targetGraphic() : gameObject().getComponent<Graphic>();
    if (face) face->setColor(on ? ui_style::kOn : ui_style::kOff);
    if (GameObject* holder = gameObject().findChild("Icon"))
        if (Image* icon = holder->getComponent<Image>()) {
            const std::string& name = on ? onIcon_ : offIcon_;
            // An empty name leaves the present sprite in place.
            if (!name.empty()) icon->setSprite(UiKit::sprite(*engine(), name));
        }
}

void Toggle::show(Button* button, bool on) {
    if (!button) return;
    if (Toggle* toggle = button->gameObject().getComponent<Toggle>()) {
        toggle->setOn(on);
        return;
    }
    if (Graphic* face = button->targetGraphic())
        face->setColor(on ? ui_style::kOn : ui_style::kOff);
}

}  // namespace hop
