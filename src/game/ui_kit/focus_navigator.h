#pragma once
// Keyboard and controller use of a screen: the arrows (d-pad) move a focus ring between the
// buttons that can be pressed now, Enter (the south button) presses the focused one. Only
// the buttons of the topmost open modal window take part, so the focus never lands behind
// a panel. The ring shows once the keys are used and follows the focused button.
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"

namespace hop {

class Button;
class GameObject;

/// Marks the root of a modal window (the UI kit's modal does), so focus stays inside it.
class ModalLayer : public Cloneable<ModalLayer, Component> {};

class FocusNavigator : public Cloneable<FocusNavigator, Behaviour> {
  public:
    void onFrame() override;

    /// Moves the focus while no modal window is open (menus); a level navigates its
    /// panels only, since its arrow keys run and jump.
    bool navigateWithoutModal = true;
    /// The ring drawn around the focused button (a child of the canvas, drawn last).
    GameObject* ring = nullptr;

    Button* focused() const;
    /// Focus `button` (null: none).
    void focus(Button* button);

  private:
    void placeRing();

    Ref<Button> focused_;
    bool visible_ = false;
};

}  // namespace hop
