#pragma once
// Runs a fixed SQL script on a database file. For tests and tools that need a store file in
// a state the game never writes (a foreign table, a hand-edited row); the game never calls it,
// and the script must never contain text that came from a player or a file.
#include <string>
#include <string_view>

namespace hop {

/// Opens (creating if needed) the database at path, runs every statement of script and closes
/// it. Returns empty on success, otherwise SQLite's message for the first failing statement.
std::string runDatabaseScript(const std::string& path, std::string_view script);

/// SQLite's full integrity check of the database at path: "ok", or what is wrong (also when
/// the file cannot be opened as a database).
std::string checkDatabaseIntegrity(const std::string& path);

}  // namespace hop
