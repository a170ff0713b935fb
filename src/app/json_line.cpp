/*
 * Builds one JSON object at a time as text in a string that keeps its storage between lines. Keys,
 * values and opening brackets pass through separate(), which tells from two flags whether a comma
 * is due. One pair of flags serves every nesting depth, so nothing checks that callers balance
 * their brackets or give each key a value. The text finish() returns is the buffer itself,
 * overwritten by the next begin().
 */
#include "app/json_line.h"

#include <array>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

namespace hop {

namespace {

/// Whether `s` is well-formed UTF-8: no stray continuation byte, no overlong form, no
/// surrogate, nothing past U+10FFFF, no sequence cut short.
bool wellFormedUtf8(std::string_view s) {
    size_t i = 0;
    const size_t n = s.size();
    while (i < n) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        size_t length = 0;
        unsigned char low = 0x80, high = 0xBF;  // the second byte's range
        if (b >= 0xC2 && b <= 0xDF) {
            length = 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3;
            // These bytes narrow the second byte's range: E0 80 80 would be an overlong form, ED
            // A0 80 the surrogate U+D800, and F4 90 80 80 would lie past U+10FFFF.
            if (b == 0xE0) low = 0xA0;
            if (b == 0xED) high = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4;
            if (b == 0xF0) low = 0x90;
            if (b == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        // i < n holds here, so the subtraction cannot wrap. The test has to come before the reads
        // of s[i + 1] and beyond.
        if (n - i < length) return false;
        const auto second = static_cast<unsigned char>(s[i + 1]);
        if (second < low || second > high) return false;
        for (size_t k = 2; k < length; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if (c < 0x80 || c > 0xBF) return false;
        }
        i += length;
    }
    return true;
}

}  // namespace

void JsonLine::begin() {
    out_.clear();
    out_ += '{';
    first_ = true;
    afterKey_ = false;
}

const std::string& JsonLine::finish() {
    out_ += "}\n";
    return out_;
}

// In {"a":[1,2]} the key takes no comma, the bracket only uses up afterKey_, open() sets first_ so
// that 1 follows bare, and 2 gets the comma.
void JsonLine::separate() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!first_) out_ += ',';
    first_ = false;
}

JsonLine& JsonLine::key(std::string_view name) {
    separate();
    appendString(out_, name);
    out_ += ':';
    afterKey_ = true;
    return *this;
}

void JsonLine::value(bool b) {
    separate();
    out_ += b ? "true" : "false";
}

void JsonLine::signedNumber(int64_t n) {
    separate();
    // The longest 64-bit values take 20 characters, sign included, so the conversion cannot run
    // out of room and ec goes unchecked.
    std::array<char, 24> digits;
    auto [end, ec] = std::to_chars(digits.data(), digits.data() + digits.size(), n);
    out_.append(digits.data(), end);
}

void JsonLine::unsignedNumber(uint64_t n) {
    separate();
    std::array<char, 24> digits;
    auto [end, ec] = std::to_chars(digits.data(), digits.data() + digits.size(), n);
    out_.append(digits.data(), end);
}

void JsonLine::value(double x) {
    separate();
    if (!std::isfinite(x)) {
        out_ += "null";
        return;
    }
    // The dump's own shortest form, so each number reads back as the same double and
    // looks as it always did ("0.0", "1e-05", "-0.0").
    std::array<char, 64> digits;
    char* end = nlohmann::detail::to_chars(digits.data(), digits.data() + digits.size(), x);
    out_.append(digits.data(), end);
}

void JsonLine::value(std::string_view s) {
    separate();
    appendString(out_, s);
}

void JsonLine::null() {
    separate();
    out_ += "null";
}

void JsonLine::open(char bracket) {
    separate();
    out_ += bracket;
    first_ = true;
}

// Even an empty container counts as an element of the one around it, so whatever follows gets its
// comma, as in [[],1].
void JsonLine::close(char bracket) {
    out_ += bracket;
    first_ = false;
}

void JsonLine::appendString(std::string& out, std::string_view s) {
    if (!wellFormedUtf8(s)) {
        // Rare (a stray byte in a caption or a log line): the library's own replacement.
        out += nlohmann::json(std::string(s))
                   .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        return;
    }
    out += '"';
    size_t plain = 0;  // start of the run of bytes copied as they are
    for (size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        // For a"b the quote at index 1 flushes a, moves plain to 2 and writes the escape; b goes
        // out with the tail after the loop.
        out.append(s.data() + plain, i - plain);
        plain = i + 1;
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\r':
                out += "\\r";
                break;
            default: {
                static constexpr char kHex[] = "0123456789abcdef";
                const char escaped[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
                out.append(escaped, sizeof escaped);
            }
        }
    }
    out.append(s.data() + plain, s.size() - plain);
    out += '"';
}

}  // namespace hop
