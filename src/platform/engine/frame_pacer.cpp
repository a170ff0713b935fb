#include "platform/engine/frame_pacer.h"

#include <algorithm>

namespace hop {

FramePacer::FramePacer(int64_t startMicros) : FramePacer(startMicros, Settings{}) {}

FramePacer::FramePacer(int64_t startMicros, Settings settings)
    : settings_(settings), nextLogic_(startMicros), nextDraw_(startMicros) {
    settings_.logicMicros = std::max<int64_t>(1, settings_.logicMicros);
    settings_.maxCatchUp = std::max(1, settings_.maxCatchUp);
}

FramePacer::Plan FramePacer::plan(int64_t nowMicros) {
    Plan p;
    if (nowMicros < nextLogic_) return p;
    const int64_t due = (nowMicros - nextLogic_) / settings_.logicMicros + 1;
    if (due > settings_.maxCatchUp) {
        p.logicFrames = settings_.maxCatchUp;
        p.droppedMicros = (due - settings_.maxCatchUp) * settings_.logicMicros;
    } else {
        p.logicFrames = static_cast<int>(due);
    }
    nextLogic_ += due * settings_.logicMicros;
    if (nowMicros >= nextDraw_) {
        p.draw = true;
        // Draw slots stay on a fixed grid so 100 Hz logic gives 60 draws a second, not 50;
        // after a long draw the grid restarts from now instead of drawing a burst.
        nextDraw_ = std::max(nextDraw_ + settings_.drawMicros, nowMicros);
    }
    return p;
}

}  // namespace hop
