/*
 * Converts replays between text and ReplayLine values. parse() walks the text line by line, checks
 * each line on its own and against the lines accepted before it, and returns either the whole
 * script or a list of what is wrong, never a part of the file. load() reads a file of limited size
 * and hands its text to parse(). ReplayLine::text() writes single lines in the same grammar.
 */
#include "platform/input/replay_script.h"
#include "platform/input/virtual_input.h"

#include <algorithm>

#include <charconv>

#include "platform/engine/file_reading.h"
#include "platform/engine/input_limits.h"

namespace hop {
namespace {

// Limits the messages, not the count: 25 bad lines give 20 messages and a closing line that says 5
// more follow.
constexpr int kMaxListedErrors = 20;

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

/// Splits off the next blank-separated word; `rest` keeps what follows the single blank
/// after it (a UI object's name starts there and may begin with or contain blanks).
std::string_view nextWord(std::string_view& rest) {
    // From "click  Play", with two blanks, the word is "click" and the rest is " Play". At the end
    // of the line both come back empty, which callers use to detect missing words.
    size_t start = 0;
    while (start < rest.size() && isBlank(rest[start])) ++start;
    size_t end = start;
    while (end < rest.size() && !isBlank(rest[end])) ++end;
    std::string_view word = rest.substr(start, end - start);
    rest = end < rest.size() ? rest.substr(end + 1) : std::string_view{};
    return word;
}

// Replay text may be anything a file holds: it is shown escaped, never raw on a terminal.
std::string quoted(std::string_view s) {
    return quotedForMessage(s);
}

}  // namespace

std::string_view replayKeyword(ReplayEvent::Kind kind) {
    switch (kind) {
        case ReplayEvent::Kind::Click:
            return "click";
        case ReplayEvent::Kind::Down:
            return "down";
        case ReplayEvent::Kind::Up:
            return "up";
    }
    // Not reached for the three named kinds; it only gives a value outside them a defined result.
    return "click";
}

ReplayLine ReplayLine::input(uint64_t frame, int axis, bool jump) {
    ReplayLine line;
    line.kind = Kind::Input;
    line.frame = frame;
    line.axis = axis;
    line.jump = jump;
    return line;
}

ReplayLine ReplayLine::ui(uint64_t frame, ReplayEvent::Kind kind, std::string objectName) {
    ReplayLine line;
    line.kind = Kind::Ui;
    line.frame = frame;
    // The frame is stored in the event too, because a UI handler is given the event without the
    // line around it.
    line.event = ReplayEvent{kind, std::move(objectName), frame};
    return line;
}

ReplayLine ReplayLine::menuKey(uint64_t frame, std::string_view key) {
    ReplayLine line;
    line.kind = Kind::Key;
    line.frame = frame;
    line.key = std::string(key);
    return line;
}

const std::vector<std::string_view>& replayMenuKeys() {
    // The one list that parse() checks names against and the recorder goes through, so a key that
    // gets recorded is also accepted on reading.
    static const std::vector<std::string_view> keys = {
        kUiUpButton, kUiDownButton, kUiLeftButton, kUiRightButton, kSubmitButton, kCancelButton};
    return keys;
}

std::string ReplayLine::text() const {
    std::string out = std::to_string(frame);
    if (kind == Kind::Input) {
        out += " axis " + std::to_string(axis) + " jump " + (jump ? "1" : "0");
    } else if (kind == Kind::Key) {
        out += " key " + key;
    } else {
        // The name goes last and without quotes, since parse() takes the whole rest of the line as
        // the name.
        out += ' ';
        out += replayKeyword(event.kind);
        out += ' ';
        out += event.objectName;
    }
    return out;
}

std::optional<ReplayScript> ReplayScript::parse(std::string_view text, std::string_view sourceName,
                                                std::string* error) {
    ReplayScript script;
    std::vector<std::string> problems;
    int badLines = 0;
    // These four follow accepted lines only, so a line that was refused does not make later ones
    // look out of order or duplicate. 0 can stand for "none yet" because valid frames start at 1.
    uint64_t lastFrame = 0;
    int lastFrameLine = 0;
    uint64_t lastAxisFrame = 0;
    int lastAxisLine = 0;

    int number = 0;
    size_t pos = 0;
    // With <=, empty text still gives one empty line, and "a\n" gives "a" and then an empty last
    // line. Both end in the branch for blank lines without an error.
    while (pos <= text.size()) {
        size_t eol = text.find('\n', pos);
        if (eol == std::string_view::npos) eol = text.size();
        std::string_view raw = text.substr(pos, eol - pos);
        pos = eol + 1;
        ++number;
        // Every carriage return before the line break belongs to the line end: a file converted
        // twice ends its lines "\r\r\n", and a UI object's name must not keep one.
        while (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);

        std::string_view rest = raw;
        while (!rest.empty() && isBlank(rest.front())) rest.remove_prefix(1);
        // Blank and comment lines were already counted in number, so messages name the line as an
        // editor shows it.
        if (rest.empty() || rest.front() == '#') {
            if (eol == text.size()) break;
            continue;
        }

        std::string problem;
        ReplayLine line;
        line.lineNumber = number;
        std::string_view frameWord = nextWord(rest);
        uint64_t frame = 0;
        // from_chars stops at the first character it cannot use and still reports success: "12x"
        // gives 12 with end at the x. The check of end below is what refuses such a word; a minus
        // sign or an overflowing number already fails through ec.
        auto [end, ec] =
            std::from_chars(frameWord.data(), frameWord.data() + frameWord.size(), frame);
        std::string_view keyword;
        if (ec != std::errc() || end != frameWord.data() + frameWord.size() || frame == 0 ||
            frame > limits::kMaxReplayFrame) {
            problem = "frame " + quoted(frameWord) + " is not a whole number from 1 to " +
                      std::to_string(limits::kMaxReplayFrame);
        } else if (frame < lastFrame) {
            problem = "frame " + std::to_string(frame) + " comes after frame " +
                      std::to_string(lastFrame) + " of line " + std::to_string(lastFrameLine) +
                      " (frames never go backwards)";
        } else if ((keyword = nextWord(rest)).empty()) {
            // The condition above has also moved rest past the keyword, so each later branch reads
            // its own words from there.
            problem = "nothing follows the frame number (expected axis, key, click, down or up)";
        } else if (keyword == "axis") {
            // Reads one word more than the form has, so that trailing text shows up in extra.
            // Words that are missing come back empty and are reported before any value is
            // compared.
            std::string_view axisWord = nextWord(rest);
            std::string_view jumpKey = nextWord(rest);
            std::string_view jumpWord = nextWord(rest);
            std::string_view extra = nextWord(rest);
            if (axisWord.empty() || jumpKey.empty() || jumpWord.empty()) {
                problem = "an axis line reads 'FRAME axis A jump J'";
            } else if (axisWord != "-1" && axisWord != "0" && axisWord != "1") {
                problem = "axis value " + quoted(axisWord) + " is not -1, 0 or 1";
            } else if (jumpKey != "jump") {
                problem = "expected 'jump' after the axis value, found " + quoted(jumpKey);
            } else if (jumpWord != "0" && jumpWord != "1") {
                problem = "jump value " + quoted(jumpWord) + " is not 0 or 1";
            } else if (!extra.empty()) {
                problem = "unexpected " + quoted(extra) + " after the jump value";
            } else if (frame == lastAxisFrame) {
                // Frames cannot go back, so comparing with the last accepted axis line finds every
                // duplicate. Key and UI lines may share a frame freely.
                problem = "second axis line for frame " + std::to_string(frame) + " (line " +
                          std::to_string(lastAxisLine) + " already sets it)";
            } else {
                line.kind = ReplayLine::Kind::Input;
                // Only the three checked words get this far, so the last case can only be "0".
                line.axis = axisWord == "-1" ? -1 : axisWord == "1" ? 1 : 0;
                line.jump = jumpWord == "1";
                lastAxisFrame = frame;
                lastAxisLine = number;
            }
        } else if (keyword == "key") {
            std::string_view name = nextWord(rest);
            const auto& keys = replayMenuKeys();
            if (std::find(keys.begin(), keys.end(), name) == keys.end()) {
                std::string known;
                for (std::string_view k : keys)
                    known += (known.empty() ? "" : ", ") + std::string(k);
                problem = "a key line reads 'FRAME key NAME' with NAME one of " + known +
                          "; found " + quoted(name);
            } else if (std::string_view extra = nextWord(rest); !extra.empty()) {
                problem = "unexpected " + quoted(extra) + " after the key name";
            } else {
                line.kind = ReplayLine::Kind::Key;
                line.key = std::string(name);
            }
        } else if (keyword == "click" || keyword == "down" || keyword == "up") {
            // rest is not trimmed: a trailing blank becomes part of the name, and a second blank
            // after the keyword becomes its first character.
            if (rest.empty()) {
                problem = quoted(keyword) + " needs the name of a UI object";
            } else {
                line.kind = ReplayLine::Kind::Ui;
                line.event.kind = keyword == "click"  ? ReplayEvent::Kind::Click
                                  : keyword == "down" ? ReplayEvent::Kind::Down
                                                      : ReplayEvent::Kind::Up;
                line.event.objectName = std::string(rest);
            }
        } else {
            problem =
                "unknown event " + quoted(keyword) + " (expected axis, key, click, down or up)";
        }

        if (problem.empty()) {
            // The frame is filled in here, once for all kinds, after the branch above has accepted
            // the line.
            line.frame = frame;
            line.event.frame = frame;
            lastFrame = frame;
            lastFrameLine = number;
            script.lines_.push_back(std::move(line));
        } else {
            ++badLines;
            if (static_cast<int>(problems.size()) < kMaxListedErrors)
                problems.push_back(std::string(sourceName) + ":" + std::to_string(number) + ": " +
                                   problem);
        }
        if (eol == text.size()) break;
    }

    // Text with nothing but blank lines and comments has no bad lines and gives an empty script,
    // whose lastFrame() is 0. On success error is left as it was.
    if (badLines == 0) return script;
    // A caller may pass null when it does not need the reasons; the nullopt below still tells it
    // that the text was refused.
    if (error) {
        std::string message;
        for (const std::string& p : problems) {
            if (!message.empty()) message += '\n';
            message += p;
        }
        if (badLines > kMaxListedErrors)
            message += "\n" + std::string(sourceName) + ": and " +
                       std::to_string(badLines - kMaxListedErrors) + " more bad lines";
        *error = message;
    }
    return std::nullopt;
}

std::optional<ReplayScript> ReplayScript::load(const std::string& path, std::string* error) {
    std::string text, problem;
    if (!readBoundedFile(path, limits::kMaxReplayFileBytes, "replay file", text, problem)) {
        if (error) *error = problem;
        return std::nullopt;
    }
    // The path serves as the source name, so each message starts with the path and line number.
    return parse(text, path, error);
}

}  // namespace hop
