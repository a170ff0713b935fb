/*
 * Turns a running game into replay text. record() queues UI events stamped with the current frame,
 * and render() writes that queue around one sample of the virtual input per frame, so a frame's
 * axis and key lines come before its UI events. write() keeps each line for text() whether or not
 * the file takes it.
 */
#include "platform/input/replay_recorder.h"
#include "platform/services/services.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace hop {
namespace {
constexpr const char* kHeader =
    "# Hopstone replay: FRAME axis A jump J | FRAME key KEY | FRAME click|down|up NAME";
}

ReplayRecorder::ReplayRecorder(Engine& engine) : engine_(engine) {
    written_.push_back(kHeader);
}

ReplayRecorder::ReplayRecorder(Engine& engine, const std::string& path)
    : engine_(engine), path_(path) {
    file_.open(path, std::ios::out | std::ios::trunc);
    if (!file_) {
        error_ = path + ": cannot write the replay file";
        engine_.services().log().line(error_);
    }
    written_.push_back(kHeader);
    if (!file_) return;
    file_ << kHeader << '\n' << std::flush;
    if (!file_) {
        error_ = path + ": writing the replay failed";
        engine_.services().log().line(error_);
    }
}

ReplayRecorder::~ReplayRecorder() {
    // UI events recorded after the last frame ended still belong to the run.
    for (const ReplayLine& line : pendingUi_) write(line);
    pendingUi_.clear();
}

void ReplayRecorder::record(ReplayEvent::Kind kind, std::string_view objectName) {
    pendingUi_.push_back(
        ReplayLine::ui(engine_.time().frameCount(), kind, std::string(objectName)));
}

void ReplayRecorder::render() {
    const uint64_t frame = engine_.time().frameCount();
    // Events from after an earlier frame's sampling come first: frames never go back.
    auto late = std::stable_partition(pendingUi_.begin(), pendingUi_.end(),
                                      [&](const ReplayLine& line) { return line.frame < frame; });
    for (auto it = pendingUi_.begin(); it != late; ++it) write(*it);
    pendingUi_.erase(pendingUi_.begin(), late);
    // Further calls in the same logic frame skip the sampling: a key press would be written twice,
    // and the parser refuses a second axis line for a frame. As lastSampled_ starts at 0, frame 0
    // is not sampled either.
    if (frame != lastSampled_) {
        lastSampled_ = frame;
        VirtualInput& input = engine_.input();
        // Halves round away from zero: 0.4 gives 0, 0.5 gives 1 and -0.5 gives -1.
        const int axis = static_cast<int>(std::lround(input.axis(kHorizontalAxis)));
        const bool jump = input.button(kJumpButton);
        // axis_ and jump_ start as 0 and false, the state playback starts from, so nothing is
        // written before the first change.
        if (axis != axis_ || jump != jump_) {
            axis_ = axis;
            jump_ = jump;
            write(ReplayLine::input(frame, axis, jump));
        }
        // The menu keys count as they go down; the navigator reads nothing else of them.
        for (std::string_view key : replayMenuKeys())
            if (input.buttonDown(key)) write(ReplayLine::menuKey(frame, key));
    }
    for (const ReplayLine& line : pendingUi_) write(line);
    pendingUi_.clear();
}

void ReplayRecorder::write(const ReplayLine& line) {
    std::string text = line.text();
    if (file_) {
        file_ << text << '\n' << std::flush;
        if (!file_ && error_.empty()) {
            error_ = path_ + ": writing the replay failed";
            engine_.services().log().line(error_);
        }
    }
    written_.push_back(std::move(text));
}

std::string ReplayRecorder::text() const {
    std::string out;
    for (const std::string& line : written_) out += line + '\n';
    return out;
}

}  // namespace hop
