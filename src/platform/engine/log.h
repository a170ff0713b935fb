#pragma once
// The platform log: plain text lines without levels. Every line goes to standard
// error and into an in-memory record that tests and the trace writer read.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hop {

/// Writes one line to the log. Thread-compatible only: call from the main thread.
void logLine(std::string_view line);

/// Lines logged since the last clearLog(), oldest first.
const std::vector<std::string>& loggedLines();
void clearLog();

/// Stops copying lines to standard error (tests and benchmarks keep their output clean).
void setLogToStderr(bool on);

/// Extra listener called for every line (the trace writer uses it); empty to remove.
void setLogListener(std::function<void(std::string_view)> listener);

}  // namespace hop
