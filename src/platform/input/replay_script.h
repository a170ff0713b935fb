#pragma once
// The replay file: what the player did, frame by frame, as plain text.
//
//   # comment
//   12 axis 1 jump 0        from logic frame 12 on: run right, jump not held
//   40 down Jump Button     pointer down on the UI object named "Jump Button"
//   41 up Jump Button
//   57 click Play
//   80 key Submit           the menu key Submit pressed in frame 80 (released in the next)
//
// The number is the logic frame (Engine::time().frameCount(), from 1) in which the line
// takes effect. Axis lines are written only when the direction or the jump button
// changes; until the first one the direction is 0 and jump is not held. The name of a UI
// object is the rest of its line and may contain spaces. A key line names one of the menu
// buttons (UiUp, UiDown, UiLeft, UiRight, Submit, Cancel). Frames never go backwards and end
// at limits::kMaxReplayFrame (one hour); a file is at most limits::kMaxReplayFileBytes.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hop {

/// A recorded UI event, replayed by object name.
struct ReplayEvent {
    enum class Kind { Click, Down, Up };
    Kind kind = Kind::Click;
    std::string objectName;
    uint64_t frame = 0;
};

/// The keyword a UI event kind is written with: "click", "down" or "up".
std::string_view replayKeyword(ReplayEvent::Kind kind);

/// One line of a replay.
struct ReplayLine {
    enum class Kind { Input, Ui, Key };
    Kind kind = Kind::Input;
    uint64_t frame = 0;
    int axis = 0;  // Input: -1, 0 or 1
    bool jump = false;
    ReplayEvent event;   // Ui
    std::string key;     // Key: the menu button's name
    int lineNumber = 0;  // in the file it was read from; 0 when made in code

    /// The line as it is written in a file, without the line break.
    std::string text() const;
    static ReplayLine input(uint64_t frame, int axis, bool jump);
    static ReplayLine ui(uint64_t frame, ReplayEvent::Kind kind, std::string objectName);
    static ReplayLine menuKey(uint64_t frame, std::string_view key);
};

/// The menu buttons a key line may press, in the order a recorder writes a frame's presses.
const std::vector<std::string_view>& replayMenuKeys();

struct ReplayLineEnd_ {};

class ReplayScript {
  public:
    /// Reads replay text. On any bad line: nullopt, and `error` lists each bad line as
    /// "<sourceName>:<line>: <what is wrong>".
    static std::optional<ReplayScript> parse(std::string_view text, std::string_view sourceName,
                                             std::string* error);
    /// Reads a replay file; a missing, unreadable, oversized or non-regular file (a folder,
    /// a device) is an error too.
    static std::optional<ReplayScript> load(const std::string& path, std::string* error);

    const std::vector<ReplayLine>& lines() const { return lines_; }
    /// Frame of the last line, 0 for an empty replay.
    uint64_t lastFrame() const { return lines_.empty() ? 0 : lines_.back().frame; }

  private:
    std::vector<ReplayLine> lines_;
};

}  // namespace hop
