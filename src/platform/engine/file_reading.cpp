#include "platform/engine/file_reading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace hop {

bool readBoundedFile(const std::string& path, std::size_t maxBytes, std::string_view what,
                     std::string& text, std::string& error) {
    const std::string name = path + ": ";
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        error = name + "cannot open the " + std::string(what) + " (" + std::strerror(errno) + ")";
        return false;
    }
    // Checked before opening: opening a pipe waits for a writer, a device never ends.
    if (!S_ISREG(info.st_mode)) {
        error = name + "the " + std::string(what) + " is not a regular file";
        return false;
    }
    if (static_cast<std::size_t>(info.st_size) > maxBytes) {
        error = name + "the " + std::string(what) + " is " + std::to_string(info.st_size) +
                " bytes, more than the " + std::to_string(maxBytes) + " a file may have";
        return false;
    }
    // O_NONBLOCK: if the path became a pipe since it was looked at, opening does not wait.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = name + "cannot open the " + std::string(what) + " (" + std::strerror(errno) + ")";
        return false;
    }
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        error = name + "the " + std::string(what) + " is not a regular file";
        return false;
    }
    text.clear();
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error =
                name + "cannot read the " + std::string(what) + " (" + std::strerror(errno) + ")";
            ::close(fd);
            return false;
        }
        if (got == 0) break;
        // A file that grows while it is read is held to the same limit.
        if (text.size() + static_cast<std::size_t>(got) > maxBytes) {
            error = name + "the " + std::string(what) + " is more than the " +
                    std::to_string(maxBytes) + " bytes a file may have";
            ::close(fd);
            return false;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return true;
}

namespace {

// Length of the well-formed UTF-8 sequence of a printable character at text[i], or 0.
std::size_t printableSequence(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead >= 0x20 && lead < 0x7f) return lead == '\\' ? 0 : 1;
    std::size_t length = lead >= 0xc2 && lead <= 0xdf   ? 2
                         : lead >= 0xe0 && lead <= 0xef ? 3
                         : lead >= 0xf0 && lead <= 0xf4 ? 4
                                                        : 0;
    if (length == 0 || i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xc0) != 0x80) return 0;
    }
    // C1 control characters (U+0080 to U+009F) steer terminals as much as ESC does.
    if (lead == 0xc2 && byte(i + 1) < 0xa0) return 0;
    // Overlong and surrogate forms.
    if (lead == 0xe0 && byte(i + 1) < 0xa0) return 0;
    if (lead == 0xed && byte(i + 1) >= 0xa0) return 0;
    if (lead == 0xf0 && byte(i + 1) < 0x90) return 0;
    if (lead == 0xf4 && byte(i + 1) >= 0x90) return 0;
    return length;
}

}  // namespace

std::string quotedForMessage(std::string_view text, std::size_t maxChars) {
    constexpr char kHex[] = "0123456789abcdef";
    std::string out = "'";
    std::size_t shown = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (shown++ == maxChars) {
            out += "...";
            break;
        }
        if (const std::size_t length = printableSequence(text, i)) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            const auto c = static_cast<unsigned char>(text[i++]);
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    out += '\'';
    return out;
}

}  // namespace hop
