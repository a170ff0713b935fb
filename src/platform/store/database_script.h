#pragma once
// Runs a fixed SQL script on a database file. For tests and tools that need a store file in
// a state the game never writes (a foreign table, a hand-edited row); the game never calls it,
// and the script must never contain text that came from a player or a file.
#include <string>
#include <string_view>

struct sqlite3;

namespace hop {

/// Opens (creating if needed) the database at path, runs every statement of script and closes
/// it. Returns empty on success, otherwise SQLite's message for the first failing statement.
std::string runDatabaseScript(const std::string& path, std::string_view script);

/// SQLite's full integrity check of the database at path: "ok", or what is wrong (also when
/// the file cannot be opened as a database).
std::string checkDatabaseIntegrity(const std::string& path);

/// Another program's write lock on the database at path, held from construction until
/// release() or destruction, as a second writer in the middle of a transaction holds it.
class HeldWriteLock {
  public:
    explicit HeldWriteLock(const std::string& path);
    ~HeldWriteLock();
    HeldWriteLock(const HeldWriteLock&) = delete;
    HeldWriteLock& operator=(const HeldWriteLock&) = delete;

    /// Empty once the lock is held, else SQLite's message.
    const std::string& error() const { return error_; }
    void release();

  private:
    sqlite3* db_ = nullptr;
    std::string error_;
};

}  // namespace hop
