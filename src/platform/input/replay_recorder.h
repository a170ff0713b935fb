#pragma once
// Writes what the player does into a replay file while the game runs.
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/engine_system.h"
#include "platform/input/replay_script.h"

namespace hop {

class Engine;

/// Samples the virtual input ("Horizontal" and "Jump") once in every logic frame and
/// writes a line whenever either changes, and a key line for each menu button (UiUp ...
/// Cancel) that went down; UI events come in through record*(). Lines go
/// to the file as each frame ends and are flushed at once, so a run that crashes still
/// leaves its replay behind. The direction is stored as -1, 0 or 1 (the nearest).
///
/// Record only what the player did: UI events the game raised itself would happen twice
/// on playback, and so would presses of on-screen controls that feed the virtual input
/// (their effect is in the axis lines already).
class ReplayRecorder : public EngineSystem {
  public:
    /// Keeps the lines in memory only (tests); see open() for a file.
    explicit ReplayRecorder(Engine& engine);
    /// Writes to `path`; on failure the recorder keeps working in memory and error() says why.
    ReplayRecorder(Engine& engine, const std::string& path);
    ~ReplayRecorder() override;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    void recordClick(std::string_view objectName) { record(ReplayEvent::Kind::Click, objectName); }
    void recordPointerDown(std::string_view objectName) {
        record(ReplayEvent::Kind::Down, objectName);
    }
    void recordPointerUp(std::string_view objectName) { record(ReplayEvent::Kind::Up, objectName); }
    void record(ReplayEvent::Kind kind, std::string_view objectName);

    /// Everything recorded so far, as the file holds it.
    std::string text() const;

    /// Samples the frame's input after the UI phase, when the frame's input is settled.
    void render() override;

  private:
    void write(const ReplayLine& line);

    Engine& engine_;
    std::ofstream file_;
    std::string path_;
    std::string error_;
    std::vector<std::string> written_;
    std::vector<ReplayLine> pendingUi_;  // this frame's UI events, written after its input
    int axis_ = 0;
    bool jump_ = false;
    uint64_t lastSampled_ = 0;
};

}  // namespace hop
