/*
 * Keeps one tint on the target graphic in step with the interactable, pressed and active state,
 * and runs the click handlers.
 */
#include "platform/ui/button.h"

#include "platform/engine/game_object.h"
#include "platform/ui/graphic.h"

namespace hop {

void Button::remapReferences(const ReferenceMap& map) {
    target_ = map.remap(target_);
}

Graphic* Button::targetGraphic() const {
    // Without an explicit target, the lookup needs an attached object, so an unattached button
    // yields null.
    if (target_ || !attached()) return target_;
    return gameObject().getComponent<Graphic>();
}

void Button::setInteractable(bool on) {
    interactable_ = on;
    refreshTint();
}

bool Button::click() {
    if (!interactable_ || !isActiveAndEnabled()) return false;
    // A handler may add handlers or hide this button; run the list as it stood.
    std::vector<Handler> handlers = handlers_;
    for (auto& h : handlers)
        if (h) h();
    return true;
}

void Button::pressBegan() {
    ++*pressCount_;
    refreshTint();
}

void Button::pressEnded() {
    // Deactivation zeroes the count, so a press that ends afterwards must not take it below zero.
    if (*pressCount_ > 0) --*pressCount_;
    refreshTint();
}

void Button::refreshTint() {
    Graphic* g = targetGraphic();
    if (!g) return;
    // Disabled wins over pressed; with two presses held, ending one leaves 1 and keeps
    // pressedColor.
    g->setTint(!interactable_ ? disabledColor : *pressCount_ > 0 ? pressedColor : normalColor);
}

void Button::onAttach() {
    refreshTint();
}

void Button::onActiveChanged(bool activeAndEnabled) {
    if (!activeAndEnabled) *pressCount_ = 0;
    refreshTint();
}

}  // namespace hop
