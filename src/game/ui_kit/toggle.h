#pragma once
// An on/off switch drawn by the UI kit: a round button whose face is white while on and
// greyed while off, and whose icon shows the state (a crossed-out speaker when the sound is
// off). The screen's logic decides the state and calls setOn; the switch only shows it.
#include <string>

#include "platform/engine/component.h"

namespace hop {

class Button;

class Toggle : public Cloneable<Toggle, Component> {
  public:
    Toggle() = default;
    Toggle(std::string onIcon, std::string offIcon)
        : onIcon_(std::move(onIcon)), offIcon_(std::move(offIcon)) {}

    bool isOn() const { return on_; }
    /// Colours the face (the button's target graphic) and picks the icon of child "Icon".
    void setOn(bool on);

    /// Shows `on` on a switch button: through its Toggle when it has one, else by colouring
    /// its target graphic. A null button is ignored.
    static void show(Button* button, bool on);

  private:
    std::string onIcon_;
    std::string offIcon_;
    bool on_ = true;
};

}  // namespace hop
