#pragma once
// The log of one game: plain text lines without levels. Every line goes to the platform's
// sink (standard error on the desktop; a phone's system log would override emit()) and into
// an in-memory record that tests and the trace writer read. Owned with the game's other
// services (Services::log()); two games side by side keep their lines apart.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hop {

class Log {
  public:
    using Listener = std::function<void(std::string_view)>;

    Log() = default;
    virtual ~Log() = default;
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    /// Writes one line. Thread-compatible only: call from the main thread.
    void line(std::string_view text);

    /// Lines written since the last clear(), oldest first.
    const std::vector<std::string>& lines() const { return lines_; }
    void clear() { lines_.clear(); }
    /// Lines containing `text` (tests).
    int count(std::string_view text) const;

    /// Stops handing lines to the platform's sink (tests and benchmarks keep their output
    /// clean); the record keeps them.
    void setEcho(bool on) { echo_ = on; }
    /// Extra listener called for every line (the trace writer uses it); empty to remove.
    void setListener(Listener listener) { listener_ = std::move(listener); }

    /// Where a line goes when no game is at hand (a template being set up belongs to none):
    /// the platform's sink alone.
    static void withoutGame(std::string_view text);

  protected:
    /// The platform's sink: standard error.
    virtual void emit(std::string_view text);

  private:
    std::vector<std::string> lines_;
    bool echo_ = true;
    Listener listener_;
};

}  // namespace hop
