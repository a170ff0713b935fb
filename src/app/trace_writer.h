#pragma once
// Writes a run as JSON lines: one line per logic frame with the camera, the hero, the level's
// counters and what the UI shows (panels, buttons and their interactable flags, captions),
// and one line per event (log line, sound, destroyed object, scene load, store write). The
// README describes every field. Lines are written straight into reused buffers: a traced
// run costs little more than an untraced one.
#include <cstddef>
#include <fstream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/json_line.h"

namespace hop {

class Engine;
class GameObject;
class ProgressStore;

class TraceWriter {
  public:
    /// Opens `path` for writing; ok() tells whether that worked.
    explicit TraceWriter(const std::string& path);
    ~TraceWriter();
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;

    bool ok() const { return out_.good(); }
    /// Flushes what is written; false when any of it failed to reach the file (a full disk,
    /// a file size limit), so a cut trace is not taken for a whole one.
    bool finish() {
        out_.flush();
        return out_.good();
    }
    /// Subscribes to the engine's frames, destroys, scene loads and to the log.
    void attach(Engine& engine);
    /// Subscribes to the store's writes: one event line per key written, with whether it
    /// reached the disk. Unsubscribes when the writer goes.
    void attachStore(ProgressStore& store);
    void soundPlayed(std::string_view object, std::string_view clip);

  private:
    /// A shown button's interactable flag or a shown label's caption under its path.
    struct UiEntry {
        std::string key;
        bool interactable = false;
        const std::string* caption = nullptr;
    };
    /// The entries of one kind filled this frame; their strings keep their storage.
    struct UiEntries {
        std::vector<UiEntry> entries;
        size_t used = 0;
        std::vector<size_t> order;  // indices sorted by key
        UiEntry& add(std::span<const std::string* const> path);
    };

    void frameLine(Engine& engine);
    void collectUi(const GameObject& object, size_t depth);
    /// Writes `kind` as an object keyed by path, with the keys made unique and sorted.
    void writeUi(UiEntries& kind);
    /// An event line's keys "event" and "frame" (after any key that sorts before them, as a
    /// sound's "clip").
    void eventKeys(std::string_view kind);
    void eventLine(std::string_view kind, std::string_view key, std::string_view value);
    void write(const std::string& line) {
        out_.write(line.data(), static_cast<std::streamsize>(line.size()));
    }

    std::ofstream out_;
    // Apart, so that an event met while a frame line is made (a log line) cannot mix in.
    JsonLine frame_, event_;
    std::vector<const std::string*> path_;  // the names down to the object collectUi is at
    const GameObject* hero_ = nullptr;
    const GameObject* canvas_ = nullptr;
    UiEntries buttons_, texts_;
    Engine* engine_ = nullptr;
    ProgressStore* store_ = nullptr;
};

}  // namespace hop
