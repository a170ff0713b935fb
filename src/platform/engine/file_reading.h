#pragma once
// Reading a file the game is given (a map, a prefab, a replay) without trusting it: only a
// regular file is opened, and one larger than the caller's limit is refused unread.
#include <cstddef>
#include <string>
#include <string_view>

namespace hop {

/// Reads the whole file at path into text. False with a message in error (naming the path)
/// when it is missing, not a regular file (a folder, a device, a pipe), larger than
/// maxBytes, or cannot be read. `what` names the file in messages ("replay file").
bool readBoundedFile(const std::string& path, std::size_t maxBytes, std::string_view what,
                     std::string& text, std::string& error);

/// Text from a file, fit to quote in a message: in single quotes, with control characters,
/// backslashes and bytes that are not UTF-8 written as \xNN, cut after maxChars characters
/// with "...".
std::string quotedForMessage(std::string_view text, std::size_t maxChars = 60);

}  // namespace hop
