#pragma once
// Writes a run as JSON lines: one line per logic frame with the camera, the hero, the level's
// counters and what the UI shows (panels, buttons and their interactable flags, captions),
// and one line per event (log line, sound, destroyed object, scene load, store write). The
// README describes every field.
#include <fstream>

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace hop {

class Engine;
class ProgressStore;

class TraceWriter {
  public:
    /// Opens `path` for writing; ok() tells whether that worked.
    explicit TraceWriter(const std::string& path);
    ~TraceWriter();
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;

    bool ok() const { return out_.good(); }
    /// Subscribes to the engine's frames, destroys, scene loads and to the log.
    void attach(Engine& engine);
    /// Subscribes to the store's writes: one event line per key written, with whether it
    /// reached the disk. Unsubscribes when the writer goes.
    void attachStore(ProgressStore& store);
    void soundPlayed(std::string_view object, std::string_view clip);

  private:
    void frameLine(Engine& engine);
    /// An event line's common part: the frame and the kind.
    nlohmann::json event(std::string_view kind) const;
    void eventLine(std::string_view kind, std::string_view key, std::string_view value);

    std::ofstream out_;
    Engine* engine_ = nullptr;
    ProgressStore* store_ = nullptr;
};

}  // namespace hop
