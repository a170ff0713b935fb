#pragma once
// A clickable element: a press and release on it (with the same pointer) clicks it.
#include <functional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/reset_on_copy.h"

namespace hop {

class Graphic;

class Button final : public Cloneable<Button, Component> {
  public:
    using Handler = std::function<void()>;

    Button() = default;
    /// Copies carry the settings and handlers; a copy starts released.
    Button(const Button&) = default;
    void remapReferences(const ReferenceMap& map) override;

    /// A button that is not interactable ignores pointers and clicks and shows its
    /// disabled tint.
    bool interactable() const { return interactable_; }
    void setInteractable(bool on);

    /// Handlers run in the order added, at any time scale.
    void addClickHandler(Handler handler) { handlers_.push_back(std::move(handler)); }
    void clearClickHandlers() { handlers_.clear(); }
    /// Runs the handlers when interactable and active; returns whether it did.
    bool click();

    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    /// The graphic tinted by the button's state; by default the Image on the same object.
    Graphic* targetGraphic() const;
    void setTargetGraphic(Graphic* g) { target_ = g; }

    /// Held down by a pointer right now (press tint showing).
    bool pressed() const { return *pressCount_ > 0; }
    /// Called by the UI system when a pointer goes down and up on it.
    void pressBegan();
    void pressEnded();
    /// Puts the tint for the current state on the target graphic.
    void refreshTint();

    void onAttach() override;
    void onActiveChanged(bool activeAndEnabled) override;

  private:
    bool interactable_ = true;
    std::vector<Handler> handlers_;
    Graphic* target_ = nullptr;
    ResetOnCopy<int> pressCount_;
};

}  // namespace hop
