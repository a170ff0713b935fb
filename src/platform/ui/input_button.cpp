/*
 * Named constructors that overwrite a default InputButton's kind, name and value; the button kind
 * carries 1 as its value.
 */
#include "platform/ui/input_button.h"

namespace hop {

InputButton InputButton::axis(std::string axisName, float value) {
    InputButton b;
    b.kind_ = Kind::Axis;
    b.name_ = std::move(axisName);
    b.value_ = value;
    return b;
}

InputButton InputButton::button(std::string buttonName) {
    InputButton b;
    b.kind_ = Kind::Button;
    b.name_ = std::move(buttonName);
    b.value_ = 1;
    return b;
}

}  // namespace hop
