#pragma once
// What UI images and labels share: a colour and whether pointers can hit them.
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/reset_on_copy.h"

namespace hop {

class Graphic : public Component {
  public:
    Graphic() = default;
    Graphic(const Graphic&) = default;

    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    /// Hit by pointers (and blocking what lies below). Images are by default, labels not.
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool on) { raycastTarget_ = on; }

    /// Colour multiplied in by a Button using this graphic (its tint for the button state).
    Color tint() const { return tint_->color; }
    void setTint(Color c) { tint_->color = c; }

  protected:
    explicit Graphic(bool raycastTarget) : raycastTarget_(raycastTarget) {}

  private:
    // The tint belongs to the button state of this copy, which starts released.
    struct Tint {
        Color color = Color::white();
    };
    Color color_ = Color::white();
    ResetOnCopy<Tint> tint_;
    bool raycastTarget_ = true;
};

}  // namespace hop
