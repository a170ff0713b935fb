// Reading and writing replay files: every bad line is named, good files read back exactly.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/input_limits.h"
#include "platform/input/replay_script.h"

namespace hop {
namespace {

// Replay text goes through the parser, and the tests check the lines that come out or the exact
// error text. A script is taken whole or not at all: one bad line makes parse return nothing, and
// the error then gives the source name, the line number and the fault. Other tests write lines out
// and read them back, or load from disk, where the kind and size of the file are checked as well
// as its content.
TEST(ReplayScript, ReadsEveryKindOfLine) {
    const std::string text =
        "# recorded on the test bench\n"
        "\n"
        "3 axis 1 jump 0\r\n"
        "   # indented comment\n"
        "3 click Play\r\r\n"
        "7 down Jump Button\n"
        "7 axis -1 jump 1\n"
        "9 up  two  spaces \n"
        "12 axis 0 jump 0";  // no final line break
    std::string error;
    auto script = ReplayScript::parse(text, "run.txt", &error);
    ASSERT_TRUE(script) << error;
    const auto& lines = script->lines();
    // Nine lines of text give six entries, since comments and the blank line are dropped. An
    // assert, because the checks below index into the list.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0].kind, ReplayLine::Kind::Input);
    EXPECT_EQ(lines[0].frame, 3u);
    EXPECT_EQ(lines[0].axis, 1);
    EXPECT_FALSE(lines[0].jump);
    EXPECT_EQ(lines[1].event.kind, ReplayEvent::Kind::Click);
    // Both carriage returns at the end of that line are stripped; otherwise the name would match
    // no button.
    EXPECT_EQ(lines[1].event.objectName, "Play");
    EXPECT_EQ(lines[2].event.kind, ReplayEvent::Kind::Down);
    EXPECT_EQ(lines[2].event.objectName, "Jump Button");
    EXPECT_EQ(lines[2].event.frame, 7u);
    EXPECT_EQ(lines[3].axis, -1);
    EXPECT_TRUE(lines[3].jump);
    EXPECT_EQ(lines[4].event.kind, ReplayEvent::Kind::Up);
    // One space after the keyword is the separator. The second one and the trailing one belong to
    // the name, so object names with odd spacing still match.
    EXPECT_EQ(lines[4].event.objectName, " two  spaces ") << "the name is the rest of the line";
    EXPECT_EQ(lines[4].lineNumber, 8);
    EXPECT_EQ(lines[5].frame, 12u);
    EXPECT_EQ(script->lastFrame(), 12u);
}

TEST(ReplayScript, WrittenLinesReadBackTheSame) {
    // Frames may repeat, as 1 and 21 do here, and the last entry sits on the highest frame
    // allowed.
    const ReplayLine written[] = {
        ReplayLine::input(1, -1, true),
        ReplayLine::ui(1, ReplayEvent::Kind::Click, "Settings Button"),
        ReplayLine::ui(20, ReplayEvent::Kind::Down, "ustBasBtn"),
        ReplayLine::input(21, 0, false),
        ReplayLine::menuKey(21, "UiDown"),
        ReplayLine::menuKey(21, "Submit"),
        ReplayLine::ui(35, ReplayEvent::Kind::Up, "ustBasBtn"),
        ReplayLine::input(limits::kMaxReplayFrame, 1, false),
    };
    std::string text;
    // text() yields the line without its break, so the break is added here.
    for (const ReplayLine& line : written) text += line.text() + "\n";
    std::string error;
    auto script = ReplayScript::parse(text, "mem", &error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->lines().size(), std::size(written));
    for (size_t i = 0; i < std::size(written); ++i) {
        EXPECT_EQ(script->lines()[i].text(), written[i].text());
        EXPECT_EQ(script->lines()[i].kind, written[i].kind) << written[i].text();
    }
}

struct BadLine {
    const char* line;
    const char* message;  // what follows "bad.txt:2: "
};

TEST(ReplayScript, NamesTheFileLineAndFaultOfABadLine) {
    // The two long numbers sit on either side of the 64-bit limit: the first is the largest value
    // that fits, the second overflows. Both must give the ordinary range message, not wrap round
    // to a small frame. Among the odd bytes, well-formed UTF-8 such as "hüpf" is shown as it is,
    // while bytes that are not valid UTF-8 are escaped.
    const BadLine cases[] = {
        {"x axis 0 jump 0", "frame 'x' is not a whole number from 1 to 360000"},
        {"0 axis 0 jump 0", "frame '0' is not a whole number from 1 to 360000"},
        {"-4 axis 0 jump 0", "frame '-4' is not a whole number from 1 to 360000"},
        {"12a click Play", "frame '12a' is not a whole number from 1 to 360000"},
        // Past the last frame a run may have: a headless run would otherwise never end.
        {"360001 axis 0 jump 0", "frame '360001' is not a whole number from 1 to 360000"},
        {"18446744073709551615 axis 0 jump 0",
         "frame '18446744073709551615' is not a whole number from 1 to 360000"},
        {"99999999999999999999 click Play",
         "frame '99999999999999999999' is not a whole number from 1 to 360000"},
        // Bytes a terminal would act on are shown escaped, never raw.
        {"\x1b[2J\x07 axis 0 jump 0",
         "frame '\\x1b[2J\\x07' is not a whole number from 1 to 360000"},
        {"6 axis \xff\xfe jump 0", "axis value '\\xff\\xfe' is not -1, 0 or 1"},
        {"6 hüpf", "unknown event 'hüpf' (expected axis, key, click, down or up)"},
        {"4 axis 0 jump 0", "frame 4 comes after frame 5 of line 1 (frames never go backwards)"},
        {"5", "nothing follows the frame number (expected axis, key, click, down or up)"},
        {"5 jump 1", "unknown event 'jump' (expected axis, key, click, down or up)"},
        {"5 Click Play", "unknown event 'Click' (expected axis, key, click, down or up)"},
        {"6 axis 2 jump 0", "axis value '2' is not -1, 0 or 1"},
        {"6 axis 0.5 jump 0", "axis value '0.5' is not -1, 0 or 1"},
        {"6 axis 1 jmp 0", "expected 'jump' after the axis value, found 'jmp'"},
        {"6 axis 1 jump yes", "jump value 'yes' is not 0 or 1"},
        {"6 axis 1 jump 1 0", "unexpected '0' after the jump value"},
        {"6 axis 1", "an axis line reads 'FRAME axis A jump J'"},
        {"5 axis 1 jump 1", "second axis line for frame 5 (line 1 already sets it)"},
        {"6 click", "'click' needs the name of a UI object"},
        {"6 key Enter",
         "a key line reads 'FRAME key NAME' with NAME one of UiUp, UiDown, UiLeft, "
         "UiRight, Submit, Cancel; found 'Enter'"},
        {"6 key",
         "a key line reads 'FRAME key NAME' with NAME one of UiUp, UiDown, UiLeft, "
         "UiRight, Submit, Cancel; found ''"},
        {"6 key submit",
         "a key line reads 'FRAME key NAME' with NAME one of UiUp, UiDown, "
         "UiLeft, UiRight, Submit, Cancel; found 'submit'"},
        {"6 key Submit Cancel", "unexpected 'Cancel' after the key name"},
        {"6 down ", "'down' needs the name of a UI object"},
    };
    for (const BadLine& c : cases) {
        std::string error;
        // The good first line sets frame 5 and its axis, and several cases lean on that: a line
        // for frame 4 goes backwards, and a second axis line for frame 5 is a duplicate. It also
        // puts the bad line at number 2.
        const std::string text = std::string("5 axis 0 jump 1\n") + c.line + "\n";
        EXPECT_FALSE(ReplayScript::parse(text, "bad.txt", &error)) << c.line;
        EXPECT_EQ(error, std::string("bad.txt:2: ") + c.message) << c.line;
    }
}

TEST(ReplayScript, ListsEveryBadLineUpToALimit) {
    std::string text = "1 axis 1 jump 0\n2 hop\n3 axis 7 jump 0\n";
    std::string error;
    EXPECT_FALSE(ReplayScript::parse(text, "two.txt", &error));
    // Parsing goes on after the first fault, so one run shows them all. Messages are joined by
    // line breaks, with none at the end.
    EXPECT_EQ(error,
              "two.txt:2: unknown event 'hop' (expected axis, key, click, down or up)\n"
              "two.txt:3: axis value '7' is not -1, 0 or 1");

    std::string many;
    // Of 25 bad lines the first 20 are named and the other 25 - 20 = 5 are only counted, which
    // keeps the message short for a file that is no replay at all.
    for (int i = 1; i <= 25; ++i) many += std::to_string(i) + " oops\n";
    EXPECT_FALSE(ReplayScript::parse(many, "many.txt", &error));
    EXPECT_NE(error.find("many.txt:20: unknown event 'oops'"), std::string::npos);
    EXPECT_EQ(error.find("many.txt:21:"), std::string::npos);
    EXPECT_NE(error.find("many.txt: and 5 more bad lines"), std::string::npos) << error;
}

TEST(ReplayScript, TheLastFrameARunMayHaveIsAccepted) {
    std::string error;
    auto script = ReplayScript::parse("360000 axis 1 jump 0\n", "edge.txt", &error);
    ASSERT_TRUE(script) << error;
    // The limit itself is allowed; 360001, one more, is among the refused lines above.
    EXPECT_EQ(script->lastFrame(), limits::kMaxReplayFrame);
}

// Only a regular file of a sane size is read: a folder is not an empty replay, and a
// device or a pipe is refused before it is opened (reading would never end or never start).
TEST(ReplayScript, FilesThatAreNotReplaysAreNamedAndRefused) {
    // mkdtemp writes the folder's unique name over the X's, so this has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/hopstone-replay-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string folder = pattern;
    const std::string fifo = folder + "/pipe.txt";
    // Opening a pipe for reading waits for a writer, and there is none here. If the file type were
    // checked after opening, this test would hang.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string huge = folder + "/huge.txt";
    std::ofstream{huge}.close();
    // Grows the empty file to one byte over the limit, 16777216 + 1 = 16777217, without writing
    // its contents. The file must exist first, hence the line above.
    std::filesystem::resize_file(huge, limits::kMaxReplayFileBytes + 1);
    struct Case {
        std::string path;
        const char* message;
    };
    const Case cases[] = {
        {"/nonexistent/replay.txt", "cannot open the replay file (No such file or directory)"},
        {folder, "the replay file is not a regular file"},
        {"/dev/zero", "the replay file is not a regular file"},
        {fifo, "the replay file is not a regular file"},
        {huge, "the replay file is 16777217 bytes, more than the 16777216 a file may have"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ReplayScript::load(c.path, &error)) << c.path;
        // These faults concern the file as a whole, so the path is followed by the message with no
        // line number.
        EXPECT_EQ(error, c.path + ": " + c.message);
    }
    std::filesystem::remove_all(folder);
}

TEST(ReplayScript, ABinaryFileIsRejectedWithoutCrashing) {
    char pattern[] = "/tmp/hopstone-replay-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string path = std::string(pattern) + "/garbage.txt";
    {
        // The inner block closes the stream, so all bytes are on disk before the file is loaded.
        std::ofstream out(path, std::ios::binary);
        // 131 is odd, so stepping by it modulo 256 visits all byte values before repeating: 0,
        // 131, 6, 137 and so on, 16 rounds in 4096 bytes. The parser therefore meets line breaks,
        // zero bytes, control bytes and broken UTF-8.
        for (int i = 0; i < 4096; ++i) out.put(static_cast<char>((i * 131) & 0xFF));
    }
    std::string error;
    EXPECT_FALSE(ReplayScript::load(path, &error));
    // A search from the end that may match only at position 0 is a "starts with" test.
    EXPECT_EQ(error.rfind(path + ":", 0), 0u) << error;
    for (char c : error) {
        // Without the cast, bytes from 0x80 up could be negative and would fail the comparison
        // with 0x20. Line breaks are allowed because they separate the messages.
        const auto byte = static_cast<unsigned char>(c);
        ASSERT_TRUE(byte == '\n' || (byte >= 0x20 && byte != 0x7f))
            << "raw control byte " << int(byte) << " in the message";
    }
    std::filesystem::remove_all(pattern);
}

}  // namespace
}  // namespace hop
