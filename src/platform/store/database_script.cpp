/*
 * Opens a database file through SQLite for three separate jobs: running a script, checking
 * integrity and holding a write lock. Errors are copied into strings before the connection closes,
 * and the handle is closed even when opening failed, because SQLite usually hands one back then.
 * Only the lock keeps its connection beyond the call that opened it.
 */
#include "platform/store/database_script.h"

#include <sqlite3.h>

namespace hop {

std::string runDatabaseScript(const std::string& path, std::string_view script) {
    sqlite3* db = nullptr;
    std::string error;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        error = db != nullptr ? sqlite3_errmsg(db) : "out of memory";
    } else {
        char* message = nullptr;
        // Stops at the first failing statement; those already run stay in effect unless the script
        // opened a transaction itself. The string copy supplies the terminating null that a
        // string_view may lack.
        if (sqlite3_exec(db, std::string(script).c_str(), nullptr, nullptr, &message) !=
            SQLITE_OK) {
            error = message != nullptr ? message : sqlite3_errmsg(db);
        }
        sqlite3_free(message);
    }
    sqlite3_close_v2(db);
    return error;
}

std::string checkDatabaseIntegrity(const std::string& path) {
    sqlite3* db = nullptr;
    std::string report;
    // Opened for writing so that a journal left by a killed writer is replayed first, as the
    // game's next open would.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        report = db != nullptr ? sqlite3_errmsg(db) : "out of memory";
    } else {
        // Called once per result row, so two findings end up on two lines of the report. A
        // non-zero return would make SQLite abort the query.
        auto collect = [](void* out, int columns, char** values, char**) {
            auto& text = *static_cast<std::string*>(out);
            for (int i = 0; i < columns; ++i) {
                if (!text.empty()) text += '\n';
                text += values[i] != nullptr ? values[i] : "";
            }
            return 0;
        };
        char* message = nullptr;
        if (sqlite3_exec(db, "PRAGMA integrity_check", collect, &report, &message) != SQLITE_OK) {
            report = message != nullptr ? message : sqlite3_errmsg(db);
        }
        sqlite3_free(message);
    }
    sqlite3_close_v2(db);
    return report;
}

// No commit follows the statements below: the open transaction is the lock. No busy timeout is
// set, so when another writer holds the lock the constructor records the error instead of waiting.
HeldWriteLock::HeldWriteLock(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        error_ = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
        return;
    }
    // Written into, so the lock is the writer's lock whatever the journal mode.
    if (sqlite3_exec(db_,
                     "BEGIN IMMEDIATE; CREATE TABLE IF NOT EXISTS held_lock (x); "
                     "INSERT INTO held_lock VALUES (1);",
                     nullptr, nullptr, nullptr) != SQLITE_OK) {
        error_ = sqlite3_errmsg(db_);
    }
}

HeldWriteLock::~HeldWriteLock() {
    release();
}

void HeldWriteLock::release() {
    if (db_ == nullptr) return;
    // Undoes the held_lock table and row written by the constructor. When no transaction is open
    // the rollback fails, and its result is ignored.
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db_);
    // Makes a second call do nothing, such as the destructor's after an explicit release().
    db_ = nullptr;
}

}  // namespace hop
