/*
 * Passes each line on in a fixed order, sink, record, listener, so a listener reading the record
 * finds the new line there.
 */
#include "platform/engine/log.h"

#include <cstdio>

namespace hop {

void Log::line(std::string_view text) {
    if (echo_) emit(text);
    lines_.emplace_back(text);
    if (listener_) listener_(text);
}

int Log::count(std::string_view text) const {
    int n = 0;
    // A line counts once, however often it holds the text.
    for (const std::string& l : lines_) n += l.find(text) != std::string::npos;
    return n;
}

void Log::emit(std::string_view text) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
}

void Log::withoutGame(std::string_view text) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
}

}  // namespace hop
