#include "platform/engine/log.h"

#include <cstdio>

namespace hop {
namespace {
struct LogState {
    std::vector<std::string> lines;
    bool toStderr = true;
    std::function<void(std::string_view)> listener;
};
LogState& state() {
    static LogState s;
    return s;
}
}  // namespace

void logLine(std::string_view line) {
    LogState& s = state();
    if (s.toStderr) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    s.lines.emplace_back(line);
    if (s.listener) s.listener(line);
}

const std::vector<std::string>& loggedLines() { return state().lines; }
void clearLog() { state().lines.clear(); }
void setLogToStderr(bool on) { state().toStderr = on; }
void setLogListener(std::function<void(std::string_view)> listener) {
    state().listener = std::move(listener);
}

}  // namespace hop
