#pragma once
// Plays a replay back: the recorded input replaces the devices, frame by frame.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/engine_system.h"
#include "platform/input/replay_script.h"
#include "platform/input/virtual_input.h"

namespace hop {

class Engine;

/// While playing, the replay stands in for the keyboard and controllers, which are muted
/// (their recorded effect is in the replay's axis and key lines). Each frame's input lines are
/// applied in pollInput(); its UI events go to the handler in the UI phase of the same
/// frame, as live touches do, so the handler should act at once (UiSystem::clickByName and
/// friends): an on-screen control pressed that way feeds the virtual input exactly as a
/// finger on it does. After the last line the last recorded state stays in force until
/// stop(), exactly as it did while recording.
class ReplayPlayer : public EngineSystem {
  public:
    using UiHandler = std::function<void(const ReplayEvent&)>;

    ReplayPlayer(Engine& engine, ReplayScript script, UiHandler onUiEvent = {});
    ~ReplayPlayer() override;
    ReplayPlayer(const ReplayPlayer&) = delete;
    ReplayPlayer& operator=(const ReplayPlayer&) = delete;

    /// Reads `path` and makes a player; nullptr with the reasons in `error` for a missing
    /// file or bad lines (each named by file and line number).
    static std::unique_ptr<ReplayPlayer> load(Engine& engine, const std::string& path,
                                              UiHandler onUiEvent, std::string* error);

    void setUiHandler(UiHandler onUiEvent) { onUiEvent_ = std::move(onUiEvent); }

    void pollInput() override;
    void dispatchUi() override;

    /// Every line has been applied.
    bool finished() const { return nextInput_ >= inputs_.size() && nextUi_ >= uis_.size(); }
    /// Hands the controls back to the devices; the player does nothing from then on.
    void stop();
    bool playing() const { return playing_; }
    const ReplayScript& script() const { return script_; }

  private:
    Engine& engine_;
    ReplayScript script_;
    UiHandler onUiEvent_;
    std::vector<const ReplayLine*> inputs_, uis_;
    size_t nextInput_ = 0, nextUi_ = 0;
    std::vector<std::string> heldKeys_;  // menu keys pressed in the frame before
    VirtualInput::SourceId source_;
    bool playing_ = true;
    bool warnedNoHandler_ = false;
};

}  // namespace hop
