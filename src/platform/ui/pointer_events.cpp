/*
 * Runs each half's handlers from a snapshot, so one added or cleared during the run counts from
 * the next.
 */
#include "platform/ui/pointer_events.h"

namespace hop {

void PointerEvents::pointerDown() {
    std::vector<Handler> handlers = down_;  // handlers may add handlers
    for (auto& h : handlers)
        if (h) h();
}

void PointerEvents::pointerUp() {
    std::vector<Handler> handlers = up_;
    for (auto& h : handlers)
        if (h) h();
}

}  // namespace hop
