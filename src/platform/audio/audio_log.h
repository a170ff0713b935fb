#pragma once
// Which source played, paused or stopped what, and when: the record that tests and the
// trace writer read, kept whether or not anything is heard.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hop {

enum class AudioAction { Play, Pause, Stop };

/// "play", "pause" or "stop".
std::string_view audioActionName(AudioAction action);

struct AudioLogEntry {
    uint64_t frame = 0;  // Engine::time().frameCount() of the call
    std::string object;  // name of the source's object
    std::string clip;    // the clip name as the source holds it
    AudioAction action = AudioAction::Play;
    bool music = false;  // the source streams a music track
};

class AudioLog {
  public:
    using Listener = std::function<void(const AudioLogEntry&)>;

    /// Entries kept for entries(); past this the older half is dropped, so a long session
    /// does not grow without end (listeners still see every entry).
    static constexpr size_t kDefaultCapacity = 65536;

    void add(AudioLogEntry entry);
    /// The latest entries, oldest first.
    const std::vector<AudioLogEntry>& entries() const { return entries_; }
    void clear() { entries_.clear(); }
    void setCapacity(size_t entries) { capacity_ = entries < 2 ? 2 : entries; }

    /// Called for every new entry; returns an id for removeListener().
    int addListener(Listener listener);
    void removeListener(int id);

  private:
    std::vector<AudioLogEntry> entries_;
    size_t capacity_ = kDefaultCapacity;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 1;
};

}  // namespace hop
