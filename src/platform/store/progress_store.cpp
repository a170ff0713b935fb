#include "platform/store/progress_store.h"

#include <pwd.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/log.h"

namespace hop {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kLogPrefix = "progress store: ";

// How long a write waits for another program's lock. Once a write has failed that way, the
// next ones do not wait (a frame would stall on each): they stay in memory and go along with
// the first write that succeeds, or at the close.
constexpr int kBusyWaitMs = 2000;

// The companions SQLite keeps next to a database. A stale one left at the old name would be
// replayed into the fresh database, so they move with the file or the file does not move.
constexpr std::string_view kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// One event, one line, whatever a path or an SQLite message holds.
void say(Log& log, std::string_view message) {
    std::string line(kLogPrefix);
    for (char c : message) line += c == '\n' || c == '\r' ? ' ' : c;
    log.line(line);
}

std::string inQuotes(std::string_view text) {
    std::string out = "\"";
    out += text;
    out += '"';
    return out;
}

// Only these mean the file itself is bad. Everything else (locked, unreadable, disk errors)
// says nothing about the file's content, and moving it aside could hide the player's progress.
bool meansBrokenFile(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

Statement prepare(sqlite3* db, std::string_view sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                           &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        return nullptr;
    }
    return Statement(raw);
}

void bindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // Static binding: every statement is stepped and cleared before the caller's text goes.
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

std::string columnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (text == nullptr) return {};
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

std::string timestampNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

bool pathExists(const std::string& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

enum class FileKind { Missing, Regular, Other };

// Follows links: a link to a regular file is a store like any other. Asked before anything
// opens the path, because opening a pipe blocks and reading a device never ends.
FileKind fileKind(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return errno == ENOENT ? FileKind::Missing : FileKind::Other;
    return S_ISREG(info.st_mode) ? FileKind::Regular : FileKind::Other;
}

bool isRegularEntry(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Renames the file and its companions to "<path>.broken-<time>" (with "-2", "-3"... when two
// breaks fall in one second). Returns the new name, or empty with the reason in error.
std::string moveAside(const std::string& path, std::string& error) {
    // Only a file is ours to move: a link's target or a device node is left where it is.
    if (!isRegularEntry(path)) {
        error = "it is not a regular file";
        return {};
    }
    const std::string base = path + ".broken-" + timestampNow();
    std::string target = base;
    for (int n = 2; pathExists(target); ++n) target = base + "-" + std::to_string(n);

    std::error_code code;
    fs::rename(path, target, code);
    if (code) {
        error = code.message();
        return {};
    }
    for (std::string_view suffix : kCompanionSuffixes) {
        const std::string companion = path + std::string(suffix);
        if (!pathExists(companion)) continue;
        fs::rename(companion, target + std::string(suffix), code);
        if (code) {
            error = "moved it to " + target + " but not " + companion + ": " + code.message();
            return {};
        }
    }
    return target;
}

// What opening a file came to. Values read before a later step failed are kept, so a store
// that cannot be written still shows the player what the file holds.
struct OpenResult {
    enum class Kind { Ready, Broken, Unusable } kind = Kind::Unusable;
    std::string reason;
    Database db;
};

OpenResult fail(OpenResult::Kind kind, std::string reason) {
    OpenResult result;
    result.kind = kind;
    result.reason = std::move(reason);
    return result;
}

OpenResult ready() {
    OpenResult result;
    result.kind = OpenResult::Kind::Ready;
    return result;
}

OpenResult failFrom(sqlite3* db) {
    const int code = sqlite3_extended_errcode(db);
    return fail(meansBrokenFile(code) ? OpenResult::Kind::Broken : OpenResult::Kind::Unusable,
                sqlite3_errmsg(db));
}

// Runs a statement that yields at most one text row (pragmas); false on error.
bool singleText(sqlite3* db, std::string_view sql, std::string& out) {
    Statement statement = prepare(db, sql);
    if (!statement) return false;
    const int rc = sqlite3_step(statement.get());
    if (rc == SQLITE_ROW) {
        out = columnText(statement.get(), 0);
        return true;
    }
    out.clear();
    return rc == SQLITE_DONE;
}

// The one table: the recorded kind lets a value of the wrong type be told apart from a value.
constexpr std::string_view kCreateTable =
    "CREATE TABLE IF NOT EXISTS progress ("
    "key TEXT PRIMARY KEY NOT NULL, "
    "kind TEXT NOT NULL CHECK (kind IN ('int', 'text')), "
    "value)";

// Ready when the database has our table (fresh: no tables yet), else why it is not ours.
OpenResult checkShape(sqlite3* db, bool& fresh) {
    Statement tables = prepare(db,
                               "SELECT count(*), count(*) FILTER (WHERE type = 'table' AND "
                               "name = 'progress') FROM sqlite_schema");
    if (!tables) return failFrom(db);
    if (sqlite3_step(tables.get()) != SQLITE_ROW) return failFrom(db);
    const int entries = sqlite3_column_int(tables.get(), 0);
    const bool hasTable = sqlite3_column_int(tables.get(), 1) == 1;
    fresh = entries == 0;
    if (fresh) return ready();
    if (!hasTable) return fail(OpenResult::Kind::Broken, "it has no \"progress\" table");

    Statement columns =
        prepare(db, "SELECT name, pk FROM pragma_table_info('progress') ORDER BY cid");
    if (!columns) return failFrom(db);
    struct Column {
        std::string_view name;
        int pk;
    };
    constexpr Column kExpected[] = {{"key", 1}, {"kind", 0}, {"value", 0}};
    std::size_t count = 0;
    bool matches = true;
    int rc;
    while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW) {
        if (count >= std::size(kExpected) ||
            columnText(columns.get(), 0) != kExpected[count].name ||
            sqlite3_column_int(columns.get(), 1) != kExpected[count].pk) {
            matches = false;
        }
        ++count;
    }
    if (rc != SQLITE_DONE) return failFrom(db);
    if (!matches || count != std::size(kExpected)) {
        return fail(OpenResult::Kind::Broken,
                    "its \"progress\" table does not have the columns key, kind, value");
    }

    std::string check;
    if (!singleText(db, "PRAGMA quick_check", check)) return failFrom(db);
    if (check != "ok") {
        constexpr std::string_view kNoise = "*** in database main ***\n";
        if (check.starts_with(kNoise)) check.erase(0, kNoise.size());
        return fail(OpenResult::Kind::Broken, "it is damaged: " + check);
    }
    return ready();
}

template <typename Values>
OpenResult loadRows(sqlite3* db, const std::string& path, Values& values, Log& log) {
    Statement rows = prepare(db, "SELECT key, kind, value FROM progress");
    if (!rows) return failFrom(db);
    int rc;
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        if (sqlite3_column_type(rows.get(), 0) != SQLITE_TEXT) continue;
        std::string key = columnText(rows.get(), 0);
        const std::string kind = columnText(rows.get(), 1);
        const int type = sqlite3_column_type(rows.get(), 2);
        if (kind == "int" && type == SQLITE_INTEGER) {
            const sqlite3_int64 value = sqlite3_column_int64(rows.get(), 2);
            if (value >= std::numeric_limits<int>::min() &&
                value <= std::numeric_limits<int>::max()) {
                values.insert_or_assign(std::move(key), static_cast<int>(value));
                continue;
            }
        } else if (kind == "text" && type == SQLITE_TEXT) {
            values.insert_or_assign(std::move(key), columnText(rows.get(), 2));
            continue;
        }
        say(log, inQuotes(key) + " in " + path + " is not a value of its recorded type (" + kind +
                     "); it reads as absent");
    }
    if (rc != SQLITE_DONE) return failFrom(db);
    return ready();
}

// SQLite replays or deletes journals beside any file it opens, so a file that is plainly not a
// database is recognised before SQLite sees it and moves aside with its companions untouched.
bool startsLikeDatabase(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return true;  // missing or unreadable: SQLite reports what is wrong
    constexpr std::string_view kHeader{"SQLite format 3\0", 16};
    char head[kHeader.size()] = {};
    in.read(head, sizeof head);
    if (in.gcount() == 0) return true;  // empty: a new database
    return std::string_view(head, static_cast<std::size_t>(in.gcount())) == kHeader;
}

// How a file is opened: to keep the store in, to read what it holds, or to read it when
// SQLite cannot even share its journal's index (a read-only folder without the -shm file).
enum class Access { Write, Read, ReadImmutable };

// A file: URI for the path, so that no character of it is read as URI syntax.
std::string fileUri(const std::string& path, std::string_view query) {
    std::string uri = "file:";
    if (!path.starts_with('/')) uri += "./";
    constexpr char kHex[] = "0123456789ABCDEF";
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    uri += '?';
    uri += query;
    return uri;
}

template <typename Values>
OpenResult openFile(const std::string& path, ProgressStore::Sync sync, Values& values, Log& log,
                    Access access = Access::Write) {
    if (!startsLikeDatabase(path)) return fail(OpenResult::Kind::Broken, "file is not a database");
    sqlite3* raw = nullptr;
    int rc;
    if (access == Access::Write) {
        rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    } else {
        const std::string uri =
            fileUri(path, access == Access::ReadImmutable ? "immutable=1" : "mode=ro");
        rc = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    }
    Database db(raw);
    if (rc != SQLITE_OK) {
        return fail(OpenResult::Kind::Unusable, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
    }
    sqlite3_extended_result_codes(db.get(), 1);
    // Another copy of the game may hold the write lock for a moment.
    sqlite3_busy_timeout(db.get(), kBusyWaitMs);

    // Read-only checks first: a file that turns out not to be ours is moved aside untouched.
    bool fresh = false;
    OpenResult shape = checkShape(db.get(), fresh);
    if (shape.kind != OpenResult::Kind::Ready) return shape;
    if (!fresh) {
        OpenResult loaded = loadRows(db.get(), path, values, log);
        if (loaded.kind != OpenResult::Kind::Ready) return loaded;
    }
    if (access != Access::Write) return ready();
    // SQLite opens a file it may not write for reading only, and says so only here.
    if (sqlite3_db_readonly(db.get(), "main") == 1) {
        return fail(OpenResult::Kind::Unusable, "it cannot be written");
    }

    std::string mode;
    if (!singleText(db.get(), "PRAGMA journal_mode = WAL", mode)) return failFrom(db.get());
    // Without the write-ahead journal, only a sync on every commit keeps a power cut from
    // corrupting the file.
    const bool wal = mode == "wal";
    if (!wal)
        say(log, path + " cannot use a write-ahead journal (" + mode + "); syncing every write");
    const bool full = sync == ProgressStore::Sync::Full || !wal;
    std::string ignored;
    if (!singleText(db.get(), full ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = NORMAL",
                    ignored)) {
        return failFrom(db.get());
    }
    if (sqlite3_exec(db.get(), std::string(kCreateTable).c_str(), nullptr, nullptr, nullptr) !=
        SQLITE_OK) {
        return failFrom(db.get());
    }
    OpenResult result = ready();
    result.db = std::move(db);
    return result;
}

// Reads a file without writing anything. Without a journal beside it the file is read as
// one nobody changes, which makes SQLite create nothing next to it; with one, as SQLite
// reads any database, so the last writes of a killed run are seen. When that cannot start
// (a journal's index that cannot be made in a read-only folder), the file is read without
// its journal, and that is said.
template <typename Values>
OpenResult readFile(const std::string& path, Values& values, Log& log) {
    std::error_code error;
    const bool journal = fs::file_size(path + "-wal", error) > 0 && !error;
    values.clear();
    OpenResult result = openFile(path, ProgressStore::Sync::Normal, values, log,
                                 journal ? Access::Read : Access::ReadImmutable);
    if (!journal || result.kind != OpenResult::Kind::Unusable) return result;
    values.clear();
    OpenResult frozen =
        openFile(path, ProgressStore::Sync::Normal, values, log, Access::ReadImmutable);
    if (frozen.kind != OpenResult::Kind::Ready) {
        values.clear();
        return result;
    }
    say(log, path + "-wal cannot be read (" + result.reason +
                 "); the last writes of a run that did not end may be missing");
    return frozen;
}

}  // namespace

struct ProgressStore::Statements {
    Statement upsert, remove, begin, commit, rollback;
};

ProgressStore::ProgressStore(Log& log) : log_(log) {}

ProgressStore::~ProgressStore() {
    // The last chance for writes that failed (a full disk since cleared, a lock since
    // released): the player's progress is on the disk when the game ends. The write listener
    // is not told: what listens may be gone by now.
    if (db_ != nullptr && !unsaved_.empty()) {
        sqlite3_busy_timeout(db_, kBusyWaitMs);
        int code = SQLITE_OK;
        const std::string error = saveWithUnsaved({}, code);
        if (error.empty()) {
            say(log_, "saving to " + path_ + " works again");
        } else {
            say(log_, "could not save " + std::to_string(unsaved_.size()) + " changes to " + path_ +
                          " at the close (" + error + "); they are lost");
        }
    }
    statements_.reset();  // statements go before their connection
    if (db_ != nullptr) sqlite3_close_v2(db_);
}

std::unique_ptr<ProgressStore> ProgressStore::open(const std::string& path, Log& log, Sync sync) {
    std::unique_ptr<ProgressStore> store(new ProgressStore(log));
    if (path.empty()) {
        say(log, "no file given; keeping progress in memory this session");
        return store;
    }
    if (fileKind(path) == FileKind::Other) {
        say(log, path +
                     " is not a regular file (or cannot be looked at); keeping progress in memory "
                     "this session");
        return store;
    }
    OpenResult result = openFile(path, sync, store->values_, log);
    if (result.kind == OpenResult::Kind::Broken) {
        store->values_.clear();
        std::string error;
        const std::string movedTo = moveAside(path, error);
        if (movedTo.empty()) {
            say(log, path + " is broken (" + result.reason + ") and could not be moved aside (" +
                         error + "); keeping progress in memory this session");
            return store;
        }
        say(log, path + " is broken (" + result.reason + "); moved it to " + movedTo +
                     " and starting with defaults");
        result = openFile(path, sync, store->values_, log);
    }
    if (result.kind == OpenResult::Kind::Ready) {
        sqlite3* db = result.db.get();
        if (store->attach(db, path)) {
            static_cast<void>(result.db.release());  // the store closes it from now on
            return store;
        }
        result.reason = sqlite3_errmsg(db);
    }
    // A file that can be read shows the player's progress even when it cannot take more.
    if (fileKind(path) == FileKind::Regular) {
        const std::string writeFailure = result.reason;
        result = readFile(path, store->values_, log);
        if (result.kind == OpenResult::Kind::Ready) {
            say(log, "cannot save to " + path + " (" + writeFailure +
                         "); showing its progress and keeping this session's changes in memory");
            return store;
        }
    }
    store->values_.clear();
    say(log, "cannot save to " + path + " (" + result.reason +
                 "); keeping progress in memory this session");
    return store;
}

std::unique_ptr<ProgressStore> ProgressStore::openReadOnly(const std::string& path, Log& log) {
    std::unique_ptr<ProgressStore> store(new ProgressStore(log));
    switch (fileKind(path)) {
        case FileKind::Missing:
            say(log, "nothing is saved at " + path + " yet");
            return store;
        case FileKind::Other:
            say(log, path + " is not a regular file (or cannot be looked at); nothing to show");
            return store;
        case FileKind::Regular:
            break;
    }
    const OpenResult result = readFile(path, store->values_, log);
    if (result.kind == OpenResult::Kind::Broken) {
        say(log, path + " is broken (" + result.reason + "); left as it is, nothing to show");
    } else if (result.kind == OpenResult::Kind::Unusable) {
        say(log, "cannot read " + path + " (" + result.reason + "); nothing to show");
    }
    return store;
}

bool ProgressStore::attach(sqlite3* db, std::string path) {
    auto statements = std::make_unique<Statements>();
    statements->upsert = prepare(db,
                                 "INSERT INTO progress (key, kind, value) VALUES (?1, ?2, ?3) "
                                 "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, "
                                 "value = excluded.value");
    statements->remove = prepare(db, "DELETE FROM progress WHERE key = ?1");
    statements->begin = prepare(db, "BEGIN IMMEDIATE");
    statements->commit = prepare(db, "COMMIT");
    statements->rollback = prepare(db, "ROLLBACK");
    if (!statements->upsert || !statements->remove || !statements->begin || !statements->commit ||
        !statements->rollback) {
        return false;
    }
    db_ = db;
    statements_ = std::move(statements);
    path_ = std::move(path);
    return true;
}

std::unique_ptr<ProgressStore> ProgressStore::openInMemory(Log& log) {
    return std::unique_ptr<ProgressStore>(new ProgressStore(log));
}

std::string ProgressStore::defaultPath(bool createFolder) {
    fs::path base;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && fs::path(dataHome).is_absolute()) {
        base = dataHome;
    } else {
        const char* home = std::getenv("HOME");
        if (home == nullptr || *home == '\0') {
            const passwd* entry = getpwuid(getuid());
            home = entry != nullptr ? entry->pw_dir : ".";
        }
        base = fs::path(home) / ".local" / "share";
    }
    const fs::path folder = base / "hopstone";
    std::error_code ignored;
    if (createFolder) fs::create_directories(folder, ignored);
    return (folder / "progress.db").string();
}

int ProgressStore::getInt(std::string_view key, int absent) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return absent;
    const int* value = std::get_if<int>(&found->second);
    if (value == nullptr) noteWrongType(key, "a number");
    return value != nullptr ? *value : absent;
}

std::string ProgressStore::getString(std::string_view key, std::string_view absent) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return std::string(absent);
    const std::string* value = std::get_if<std::string>(&found->second);
    if (value == nullptr) noteWrongType(key, "text");
    return value != nullptr ? *value : std::string(absent);
}

void ProgressStore::noteWrongType(std::string_view key, std::string_view expected) const {
    if (!wrongTypeLogged_.emplace(key).second) return;
    say(log_, inQuotes(key) + " is read as " + std::string(expected) +
                  " but holds a value of the other type; it reads as absent");
}

bool ProgressStore::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void ProgressStore::setInt(std::string_view key, int value) {
    values_.insert_or_assign(std::string(key), value);
    persist({&key, 1});
}

void ProgressStore::setString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), std::string(value));
    persist({&key, 1});
}

void ProgressStore::setInts(std::span<const IntWrite> writes) {
    // A level writes its counters together on every pickup and throw: a short batch's keys
    // stay on the stack, so such a frame allocates nothing.
    std::array<std::string_view, 8> few;
    std::vector<std::string_view> many;
    if (writes.size() > few.size()) many.resize(writes.size());
    const std::span<std::string_view> keys =
        many.empty() ? std::span(few).first(writes.size()) : std::span(many);
    for (size_t i = 0; i < writes.size(); ++i) {
        values_.insert_or_assign(std::string(writes[i].first), writes[i].second);
        keys[i] = writes[i].first;
    }
    persist(keys);
}

void ProgressStore::deleteKey(std::string_view key) {
    const auto found = values_.find(key);
    if (found != values_.end()) values_.erase(found);
    persist({&key, 1});
}

void ProgressStore::persist(std::span<const std::string_view> keys) {
    if (db_ == nullptr || keys.empty()) {
        tellWrites(keys, false);
        return;
    }
    std::string error;
    int code = SQLITE_OK;
    if (keys.size() == 1 && unsaved_.empty()) {
        if (!writeKey(keys.front())) {
            error = sqlite3_errmsg(db_);
            code = sqlite3_extended_errcode(db_);
        }
    } else {
        error = saveWithUnsaved(keys, code);
    }
    if (error.empty()) {
        unsaved_.clear();
        if (writesFailing_) {
            say(log_, "saving to " + path_ + " works again");
            sqlite3_busy_timeout(db_, kBusyWaitMs);
        }
        writesFailing_ = false;
        tellWrites(keys, true);
        return;
    }
    if ((code & 0xff) == SQLITE_BUSY) sqlite3_busy_timeout(db_, 0);
    for (std::string_view key : keys) unsaved_.emplace(key);
    // One line when saving starts failing, not one per write.
    if (!writesFailing_) {
        say(log_, "could not save " + inQuotes(keys.front()) + " to " + path_ + " (" + error +
                      "); keeping progress in memory until saving works again");
    }
    writesFailing_ = true;
    tellWrites(keys, false);
}

std::string ProgressStore::saveWithUnsaved(std::span<const std::string_view> keys, int& code) {
    // Keys whose last write failed go along, so a disk that filled up and was cleared ends up
    // holding what the player sees.
    bool ok = execute(statements_->begin.get());
    for (auto key = keys.begin(); ok && key != keys.end(); ++key) ok = writeKey(*key);
    for (auto key = unsaved_.begin(); ok && key != unsaved_.end(); ++key) ok = writeKey(*key);
    if (ok) ok = execute(statements_->commit.get());
    if (ok) return {};
    // Taken before the rollback, whose own result would hide why the save failed.
    std::string error = sqlite3_errmsg(db_);
    code = sqlite3_extended_errcode(db_);
    if (sqlite3_get_autocommit(db_) == 0) execute(statements_->rollback.get());
    return error;
}

void ProgressStore::tellWrites(std::span<const std::string_view> keys, bool saved) const {
    if (!writeListener_) return;
    for (std::string_view key : keys) {
        const auto found = values_.find(key);
        writeListener_(key, found != values_.end() ? &found->second : nullptr, saved);
    }
}

bool ProgressStore::writeKey(std::string_view key) {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        bindText(statements_->remove.get(), 1, key);
        return execute(statements_->remove.get());
    }
    sqlite3_stmt* upsert = statements_->upsert.get();
    bindText(upsert, 1, key);
    if (const int* number = std::get_if<int>(&found->second)) {
        bindText(upsert, 2, "int");
        sqlite3_bind_int(upsert, 3, *number);
    } else {
        bindText(upsert, 2, "text");
        bindText(upsert, 3, std::get<std::string>(found->second));
    }
    return execute(upsert);
}

bool ProgressStore::execute(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE;
}

std::string ProgressStore::dumpJson() const {
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        if (const int* number = std::get_if<int>(&value)) {
            object[key] = *number;
        } else {
            object[key] = std::get<std::string>(value);
        }
    }
    return object.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace hop
