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
        if (sqlite3_exec(db, std::string(script).c_str(), nullptr, nullptr, &message) !=
            SQLITE_OK) {
            error = message != nullptr ? message : sqlite3_errmsg(db);
        }
        sqlite3_free(message);
    }
    sqlite3_close_v2(db);
    return error;
}

}  // namespace hop
