#pragma once
// Pointer down and up on any UI element, for handlers that need both halves of a touch (the
// hold-mode jump button).
#include <functional>
#include <vector>

#include "platform/engine/component.h"

namespace hop {

class PointerEvents : public Cloneable<PointerEvents, Component> {
  public:
    using Handler = std::function<void()>;

    PointerEvents() = default;

    void addPointerDownHandler(Handler h) { down_.push_back(std::move(h)); }
    void addPointerUpHandler(Handler h) { up_.push_back(std::move(h)); }
    void clearHandlers() {
        down_.clear();
        up_.clear();
    }

    /// Called by the UI system (only when the component is enabled and its object active).
    void pointerDown();
    void pointerUp();

  private:
    std::vector<Handler> down_;
    std::vector<Handler> up_;
};

}  // namespace hop
