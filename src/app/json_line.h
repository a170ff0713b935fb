#pragma once
// One line of JSON written straight into a reused buffer, byte for byte as nlohmann's
// compact dump (with replacement characters for bytes that are not UTF-8) would write the
// same document, without building one. The writer does not sort: whoever writes a line
// gives each object's keys in byte order, as a dumped document has them.
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace hop {

class JsonLine {
  public:
    /// Starts a new line (an object), keeping the buffer's storage.
    void begin();
    /// Closes the line's object and ends it with a newline.
    const std::string& finish();
    const std::string& text() const { return out_; }

    /// A key of the object open now; its value follows.
    JsonLine& key(std::string_view name);

    void value(bool b);
    template <std::integral T>
    requires(!std::same_as<T, bool>) void value(T n) {
        if constexpr (std::is_signed_v<T>)
            signedNumber(static_cast<int64_t>(n));
        else
            unsignedNumber(static_cast<uint64_t>(n));
    }
    /// Written as the double it widens to; not-a-number and the infinities as null.
    void value(double x);
    void value(float x) { value(static_cast<double>(x)); }
    void value(std::string_view s);
    void value(const char* s) { value(std::string_view(s)); }
    void value(const std::string& s) { value(std::string_view(s)); }
    void null();

    void beginArray() { open('['); }
    void endArray() { close(']'); }
    void beginObject() { open('{'); }
    void endObject() { close('}'); }

    /// `s` as a JSON string, quotes included, appended to `out`.
    static void appendString(std::string& out, std::string_view s);

  private:
    /// A comma before every element but an object's or array's first.
    void separate();
    void open(char bracket);
    void close(char bracket);
    void signedNumber(int64_t n);
    void unsignedNumber(uint64_t n);

    std::string out_;
    bool first_ = true;
    bool afterKey_ = false;
};

}  // namespace hop
