#pragma once
// Windowed runs keep logic at a fixed rate of wall time and draw at most at the display's
// rate: a slow machine draws less often, it never plays slower. Headless runs do not pace.
#include <cstdint>

namespace hop {

class FramePacer {
  public:
    struct Settings {
        int64_t logicMicros = 10000;  // one logic frame
        int64_t drawMicros = 16667;   // the shortest gap between two drawn frames (60 Hz)
        /// Logic frames run at most in one go; time beyond that (a stall: a dragged window,
        /// a debugger, a suspended laptop) is dropped rather than raced through.
        int maxCatchUp = 25;
    };

    /// What to do now: run `logicFrames` logic frames back to back, the last of them drawn
    /// when `draw` is set (the frames before it would be painted over unseen).
    struct Plan {
        int logicFrames = 0;
        bool draw = false;
        int64_t droppedMicros = 0;  // wall time given up to a stall in this plan
    };

    explicit FramePacer(int64_t startMicros);
    FramePacer(int64_t startMicros, Settings settings);

    /// The plan at wall time `nowMicros` (a steady clock). The first call runs and draws one
    /// frame at once.
    Plan plan(int64_t nowMicros);
    /// When the next logic frame falls due: the loop sleeps until then.
    int64_t nextLogicMicros() const { return nextLogic_; }

  private:
    Settings settings_;
    int64_t nextLogic_;
    int64_t nextDraw_;
};

}  // namespace hop
