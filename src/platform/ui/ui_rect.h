#pragma once
// Where a UI element sits inside its parent, in reference pixels of the canvas (1080 x 1920
// for the whole canvas), origin at the bottom-left, y up.
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace hop {

class UiRect : public Cloneable<UiRect, Component> {
  public:
    UiRect() = default;

    /// Anchors: fractions of the parent's rectangle the element's corners follow.
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    void setAnchorMin(Vec2 a) { anchorMin_ = a; }
    void setAnchorMax(Vec2 a) { anchorMax_ = a; }
    void setAnchors(Vec2 min, Vec2 max) {
        anchorMin_ = min;
        anchorMax_ = max;
    }
    /// The element's own reference point, in fractions of its size.
    Vec2 pivot() const { return pivot_; }
    void setPivot(Vec2 p) { pivot_ = p; }
    /// Offset of the pivot from the anchor point.
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    void setAnchoredPosition(Vec2 p) { anchoredPosition_ = p; }
    /// Size beyond the anchors' span (the full size when both anchors are equal).
    Vec2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(Vec2 s) { sizeDelta_ = s; }

    /// Shorthand: anchors and pivot at `anchor`, given size, pivot offset `position`.
    void place(Vec2 anchor, Vec2 position, Vec2 size) {
        anchorMin_ = anchorMax_ = pivot_ = anchor;
        anchoredPosition_ = position;
        sizeDelta_ = size;
    }
    /// Shorthand: fill the parent, inset by `margin` on every side.
    void stretch(float margin = 0) {
        anchorMin_ = {0, 0};
        anchorMax_ = {1, 1};
        anchoredPosition_ = {0, 0};
        sizeDelta_ = {-2 * margin, -2 * margin};
    }

    /// The element's rectangle for a parent rectangle (both in canvas reference pixels).
    Rect resolve(const Rect& parent) const;

  private:
    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_{0, 0};
    Vec2 sizeDelta_{100, 100};
};

}  // namespace hop
