/*
 * Feeds a parsed script into the virtual input and a UI handler. The constructor sorts the
 * script's lines into two queues, one for axis and key lines and one for UI events; pollInput()
 * and dispatchUi() each advance their own queue up to the current frame. Both do nothing once
 * stop() has cleared the source and unmuted the devices.
 */
#include "platform/input/replay_player.h"
#include "platform/services/services.h"

#include "platform/engine/engine.h"
#include "platform/engine/file_reading.h"
#include "platform/engine/log.h"

namespace hop {

ReplayPlayer::ReplayPlayer(Engine& engine, ReplayScript script, UiHandler onUiEvent)
    : engine_(engine),
      script_(std::move(script)),
      onUiEvent_(std::move(onUiEvent)),
      source_(engine.input().addSource("replay")) {
    // The queues point into script_'s own lines, so script_ must stay unchanged for as long as the
    // player lives.
    for (const ReplayLine& line : script_.lines())
        (line.kind == ReplayLine::Kind::Ui ? uis_ : inputs_).push_back(&line);
    VirtualInput& input = engine_.input();
    // Neutral state that holds until the first axis line is due.
    input.setAxis(source_, kHorizontalAxis, 0);
    input.setButton(source_, kJumpButton, false);
    input.muteDevices(true);
}

ReplayPlayer::~ReplayPlayer() {
    stop();
}

std::unique_ptr<ReplayPlayer> ReplayPlayer::load(Engine& engine, const std::string& path,
                                                 UiHandler onUiEvent, std::string* error) {
    std::optional<ReplayScript> script = ReplayScript::load(path, error);
    if (!script) return nullptr;
    return std::make_unique<ReplayPlayer>(engine, std::move(*script), std::move(onUiEvent));
}

void ReplayPlayer::stop() {
    // The destructor calls this again, so the flag keeps a second call from unmuting devices that
    // were muted anew in between.
    if (!playing_) return;
    playing_ = false;
    VirtualInput& input = engine_.input();
    input.clearSource(source_);
    input.muteDevices(false);
}

void ReplayPlayer::pollInput() {
    if (!playing_) return;
    const uint64_t frame = engine_.time().frameCount();
    VirtualInput& input = engine_.input();
    // A menu key is pressed for the one frame its line names, as a tap of the key is.
    for (const std::string& key : heldKeys_) input.setButton(source_, key, false);
    heldKeys_.clear();
    // Takes everything due up to this frame, so a line whose frame was passed over is applied late
    // instead of lost. If axis lines for 12 and 13 are both due, the one for 13 wins.
    while (nextInput_ < inputs_.size() && inputs_[nextInput_]->frame <= frame) {
        const ReplayLine& line = *inputs_[nextInput_++];
        if (line.kind == ReplayLine::Kind::Key) {
            input.setButton(source_, line.key, true);
            heldKeys_.push_back(line.key);
            continue;
        }
        input.setAxis(source_, kHorizontalAxis, static_cast<float>(line.axis));
        input.setButton(source_, kJumpButton, line.jump);
    }
}

void ReplayPlayer::dispatchUi() {
    if (!playing_) return;
    const uint64_t frame = engine_.time().frameCount();
    while (nextUi_ < uis_.size() && uis_[nextUi_]->frame <= frame) {
        const ReplayEvent& event = uis_[nextUi_++]->event;
        if (onUiEvent_) {
            onUiEvent_(event);
        } else if (!warnedNoHandler_) {
            warnedNoHandler_ = true;
            engine_.services().log().line(
                "Replay: UI events are ignored, nothing receives them (first: frame " +
                std::to_string(event.frame) + " " + std::string(replayKeyword(event.kind)) + " " +
                quotedForMessage(event.objectName) + ")");
        }
    }
}

}  // namespace hop
