#include "platform/ui/ui_rect.h"

namespace hop {

Rect UiRect::resolve(const Rect& parent) const {
    Vec2 lo{parent.x + anchorMin_.x * parent.w, parent.y + anchorMin_.y * parent.h};
    Vec2 hi{parent.x + anchorMax_.x * parent.w, parent.y + anchorMax_.y * parent.h};
    Vec2 size{hi.x - lo.x + sizeDelta_.x, hi.y - lo.y + sizeDelta_.y};
    // The pivot sits at anchoredPosition from the point the pivot picks between the anchors.
    Vec2 reference{lo.x + (hi.x - lo.x) * pivot_.x, lo.y + (hi.y - lo.y) * pivot_.y};
    Vec2 at = reference + anchoredPosition_;
    return {at.x - pivot_.x * size.x, at.y - pivot_.y * size.y, size.x, size.y};
}

}  // namespace hop
