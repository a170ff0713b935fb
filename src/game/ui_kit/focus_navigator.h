#pragma once
// Keyboard and controller use of a screen: the arrows (d-pad) move a focus ring between the
// buttons that can be pressed now, Enter (the south button) presses the focused one. Only
// the buttons of the topmost open window take part, whichever canvas it is on, so the focus
// never lands behind a panel or under an ad. A window that lists its closers (an ad) offers
// only those, and the back key presses them. The ring shows once the keys are used and
// follows the focused button; a focus a window covered comes back when the window goes.
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/ui/modal_layer.h"

namespace hop {

class Button;
class Engine;
class GameObject;

/// The back key went down in this frame and is the screen's to answer: false while a window
/// that answers the keys itself (an ad) covers the screen, since the focus navigator closes
/// that instead.
bool backPressed(Engine& engine);

class FocusNavigator : public Cloneable<FocusNavigator, Behaviour> {
  public:
    void onFrame() override;

    /// Moves the focus while no modal window is open (menus); a level navigates its
    /// panels only, since its arrow keys run and jump.
    bool navigateWithoutModal = true;
    /// The ring drawn around the focused button, on a canvas of its own above every other
    /// (the ads' included).
    GameObject* ring = nullptr;

    Button* focused() const;
    /// Focus `button` (null: none).
    void focus(Button* button);

  private:
    void placeRing();

    Ref<Button> focused_;
    /// The window on top in the last frame (none: the screen itself).
    Ref<GameObject> previousModal_;
    bool previousWithoutModal_ = true;
    /// Focuses windows took away, each with the window that was on top while it was held
    /// (none: the screen itself), latest last: when that window is on top again, the focus
    /// returns there, or to the button nearest it if that one can no longer be pressed.
    struct Covered {
        Ref<Button> button;
        Vec2 at;  // its centre on the screen then
        Ref<GameObject> under;
        bool withoutModal = false;
    };
    std::vector<Covered> covered_;
    bool visible_ = false;
};

}  // namespace hop
