#pragma once
// What UI images and labels share: a colour and whether pointers can hit them.
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace hop {

class Graphic : public Component {
  public:
    Graphic() = default;
    Graphic(const Graphic& other)
        : Component(other), color_(other.color_), raycastTarget_(other.raycastTarget_) {}

    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    /// Hit by pointers (and blocking what lies below). Images are by default, labels not.
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool on) { raycastTarget_ = on; }

    /// Colour multiplied in by a Button using this graphic (its tint for the button state).
    Color tint() const { return tint_; }
    void setTint(Color c) { tint_ = c; }

  protected:
    explicit Graphic(bool raycastTarget) : raycastTarget_(raycastTarget) {}

  private:
    Color color_ = Color::white();
    Color tint_ = Color::white();
    bool raycastTarget_ = true;
};

}  // namespace hop
