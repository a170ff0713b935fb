#pragma once
// On-screen controls that feed the virtual input while a pointer holds them: the left and
// right arrows (axis "Horizontal" -1 / +1) and the press-mode jump button (button "Jump").
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/reset_on_copy.h"

namespace hop {

class InputButton : public Cloneable<InputButton, Component> {
  public:
    enum class Kind { Axis, Button };

    InputButton() = default;
    /// Copies carry the setting, never a finger holding the original.
    InputButton(const InputButton&) = default;
    /// While held, sets `axisName` to `value`; back to 0 when released.
    static InputButton axis(std::string axisName, float value);
    /// While held, holds the virtual button `buttonName`.
    static InputButton button(std::string buttonName);

    Kind kind() const { return kind_; }
    const std::string& name() const { return name_; }
    float value() const { return value_; }
    /// Held by at least one pointer.
    bool held() const { return *holders_ > 0; }

    /// Called by the UI system.
    void pressBegan() { ++*holders_; }
    void pressEnded() {
        if (*holders_ > 0) --*holders_;
    }
    void releaseAll() { *holders_ = 0; }

    void onActiveChanged(bool activeAndEnabled) override {
        if (!activeAndEnabled) releaseAll();
    }

  private:
    Kind kind_ = Kind::Button;
    std::string name_ = "Jump";
    float value_ = 1;
    ResetOnCopy<int> holders_;
};

}  // namespace hop
