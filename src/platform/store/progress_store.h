#pragma once
// The progress store: everything the game keeps between runs, as 32-bit integers and text
// under case-sensitive keys, in one SQLite database file.
//
// Reads come from an in-memory copy loaded at open. Every write goes to the database before
// it returns (WAL journal, synchronous=NORMAL by default), so a killed process loses nothing
// that was written, and a power cut can at worst lose the last writes, never corrupt the file.
// The store never fails from the game's point of view: a broken file is moved aside and the
// game starts with defaults; a failing disk is logged and the game keeps playing in memory.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace hop {

class Log;

class ProgressStore {
  public:
    /// How hard a write waits for the disk before it returns.
    enum class Sync {
        /// Written to the journal, synced at checkpoints: survives a killed process, and a
        /// power cut cannot corrupt the file (it may lose the last writes). The game's choice.
        Normal,
        /// Also synced on every commit, so a power cut loses nothing either; one fsync per write.
        Full,
    };

    /// One integer write of a batch.
    using IntWrite = std::pair<std::string_view, int>;

    /// A stored value: an integer or text.
    using Value = std::variant<int, std::string>;

    /// Told of every write once it is done: the key, its new value (null when deleted) and
    /// whether it reached the disk.
    using WriteListener = std::function<void(std::string_view key, const Value* value, bool saved)>;

    /// Opens the database at path, creating the file (not its folder) if needed. Never throws:
    /// a file that is not a database, is corrupt or has a table of another shape is renamed to
    /// "<path>.broken-YYYYMMDD-HHMMSS" (its -wal and -shm files with it), one log line names
    /// the file and the reason, and the store starts empty at path. A path that is not a
    /// regular file (a folder, a device, a pipe) is never opened or renamed: that is logged
    /// and the store works in memory only. A file that can be read but not written (read-only
    /// file or folder, another copy holding the lock) shows its values and keeps this
    /// session's writes in memory. If no database can be created there (unwritable folder),
    /// that is logged and the store works in memory only.
    /// What goes wrong is written to `log`, which must outlive the store.
    static std::unique_ptr<ProgressStore> open(const std::string& path, Log& log,
                                               Sync sync = Sync::Normal);

    /// Reads the database at path for showing it: never creates, moves or writes the file.
    /// A missing, unreadable or broken file is logged and reads as empty. Writes to the
    /// returned store stay in memory.
    static std::unique_ptr<ProgressStore> openReadOnly(const std::string& path, Log& log);

    /// A store that lives in memory only and is gone when destroyed; for tests.
    static std::unique_ptr<ProgressStore> openInMemory(Log& log);

    /// "$XDG_DATA_HOME/hopstone/progress.db", or "~/.local/share/hopstone/progress.db" when
    /// XDG_DATA_HOME is unset or not absolute. Creates the folder unless told not to (a
    /// read-only look); if that fails, the failure shows up (and is logged) when open()
    /// cannot create the file.
    static std::string defaultPath(bool createFolder = true);

    ~ProgressStore();
    ProgressStore(const ProgressStore&) = delete;
    ProgressStore& operator=(const ProgressStore&) = delete;

    /// The integer under key; absent when the key is missing or holds text (logged once per key).
    int getInt(std::string_view key, int absent = 0) const;
    /// The text under key; absent when the key is missing or holds an integer (logged once).
    std::string getString(std::string_view key, std::string_view absent = "") const;
    /// True when the key holds a readable value of either type.
    bool hasKey(std::string_view key) const;

    /// Write-through setters: on disk when they return. A key may change type by being set.
    /// A write the disk refuses (full, locked by another program) stays in memory and is
    /// saved with the next write that works, or when the store closes.
    void setInt(std::string_view key, int value);
    void setString(std::string_view key, std::string_view value);
    /// Writes all pairs in order as one transaction: one commit (one sync under Sync::Full)
    /// instead of one per key. All or none of them reach the disk.
    void setInts(std::span<const IntWrite> writes);
    /// Removes the key; deleting a missing key is harmless.
    void deleteKey(std::string_view key);

    /// Every stored key with its value as one JSON object (keys sorted, two-space indent).
    /// Text that is not valid UTF-8 is shown with replacement characters.
    std::string dumpJson() const;

    /// Where the data lives: the file path, or empty when the store is in memory only.
    const std::string& path() const { return path_; }

    /// One listener for every later write (the trace uses it); empty to remove.
    void setWriteListener(WriteListener listener) { writeListener_ = std::move(listener); }

  private:
    struct Statements;

    explicit ProgressStore(Log& log);
    /// Takes the connection (prepares its statements) or, returning false, leaves it to the caller.
    bool attach(sqlite3* db, std::string path);
    /// Brings the database in line with values_ for these keys (and any unsaved ones).
    void persist(std::span<const std::string_view> keys);
    /// Writes these keys and the unsaved ones in one transaction; empty, or SQLite's message
    /// with its extended result code in `code`.
    std::string saveWithUnsaved(std::span<const std::string_view> keys, int& code);
    bool writeKey(std::string_view key);
    bool execute(sqlite3_stmt* statement);
    /// Tells the write listener about these keys as they now stand.
    void tellWrites(std::span<const std::string_view> keys, bool saved) const;
    /// Logs, once per key, that a value of the other type was read as absent.
    void noteWrongType(std::string_view key, std::string_view expected) const;

    Log& log_;
    std::map<std::string, Value, std::less<>> values_;
    sqlite3* db_ = nullptr;
    std::unique_ptr<Statements> statements_;
    std::string path_;
    std::set<std::string, std::less<>> unsaved_;  // keys whose last write did not reach the disk
    bool writesFailing_ = false;
    mutable std::set<std::string, std::less<>> wrongTypeLogged_;
    WriteListener writeListener_;
};

}  // namespace hop
