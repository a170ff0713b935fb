#pragma once
// Which source played, paused or stopped what, and when: the record that tests and the
// trace writer read, kept whether or not anything is heard.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace hop {

enum class AudioAction { Play, Pause, Stop };

/// "play", "pause" or "stop".
std::string_view audioActionName(AudioAction action);

struct AudioLogEntry {
    uint64_t frame = 0;  // Engine::time().frameCount() of the call
    // Both names point into the log's own name table once added, so they stay valid for as
    // long as the log does (a copied entry must not outlive it), and a play() in a busy frame
    // never copies a long name onto the heap.
    std::string_view object;  // name of the source's object
    std::string_view clip;    // the clip name as the source holds it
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
    /// Plays of `clip` among the entries, by any object or only by `object` (tests).
    int plays(std::string_view clip, std::string_view object = {}) const;
    /// Drops the entries; the name table stays, since copies of entries may still point
    /// into it and the names a game plays are few.
    void clear() { entries_.clear(); }
    void setCapacity(size_t entries) { capacity_ = entries < 2 ? 2 : entries; }

    /// Called for every new entry; returns an id for removeListener().
    int addListener(Listener listener);
    void removeListener(int id);

  private:
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const {
            return std::hash<std::string_view>{}(name);
        }
    };
    /// The stored copy of a name; node-based, so the views handed out never move.
    std::string_view intern(std::string_view name);

    std::unordered_set<std::string, NameHash, std::equal_to<>> names_;
    std::vector<AudioLogEntry> entries_;
    size_t capacity_ = kDefaultCapacity;
    std::vector<std::pair<int, std::shared_ptr<const Listener>>> listeners_;
    std::vector<std::shared_ptr<const Listener>> walking_;  // the listeners of add()s under way
    int nextId_ = 1;
};

}  // namespace hop
