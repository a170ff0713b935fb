// The trace's view of the UI: every shown button and label under its path of names, none
// lost when siblings share a name, hidden ones left out, and stray bytes in a caption
// written rather than ending the run. And the line writer under the trace: each value
// written byte for byte as the JSON library's compact dump writes it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/json_line.h"
#include "app/trace_writer.h"
#include "platform/engine/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace hop {
namespace {

namespace fs = std::filesystem;

// Builds a small tree, runs one frame and compares the "buttons" and "texts" objects of the frame
// line with exact maps, so an extra entry fails the test just as a missing one does.
TEST(TraceWriterUi, ShownButtonsAndLabelsAreTracedByTheirPath) {
    const fs::path path =
        fs::temp_directory_path() / ("hopstone_trace_ui_" + std::to_string(::getpid()) + ".jsonl");
    {
        // Engine and writer live in an inner block, so both are destroyed before the file is read
        // back below.
        Engine engine;
        TraceWriter trace(path.string());
        ASSERT_TRUE(trace.ok());
        trace.attach(engine);
        GameObject& menu = engine.createObject("Menu");
        engine.createObject("Label", &menu).addComponent<Text>("A");
        engine.createObject("Label", &menu).addComponent<Text>("B");
        // The byte 0xff cannot occur in UTF-8. It is expected back as U+FFFD, the bytes ef bf bd,
        // with the letters before it intact.
        engine.createObject("Odd", &menu).addComponent<Text>("caf\xff");
        GameObject& play = engine.createObject("Play", &menu);
        // A button that cannot be pressed is still shown, so it stays in the trace with false as
        // its value.
        play.addComponent<Button>().setInteractable(false);
        engine.createObject("Label", &play).addComponent<Text>("Play");
        GameObject& hidden = engine.createObject("Hidden", &menu);
        hidden.addComponent<Button>();
        engine.createObject("Label", &hidden).addComponent<Text>("never");
        // Deactivating the parent must also drop the label under it: neither Menu/Hidden nor
        // Menu/Hidden/Label is expected.
        hidden.setActive(false);
        // Here the object stays active and just its Text component is disabled, which must hide
        // the label as well.
        engine.createObject("Off", &menu).addComponent<Text>("off").setEnabled(false);
        engine.runFrame(0.01f);
    }
    std::ifstream in(path);
    std::string line;
    nlohmann::json frame;
    while (std::getline(in, line)) {
        nlohmann::json j = nlohmann::json::parse(line);
        // Lines with an "event" key are not frames. A malformed line makes parse throw, which
        // fails the test.
        if (!j.contains("event")) frame = j;
    }
    fs::remove(path);
    ASSERT_FALSE(frame.is_null()) << "no frame line";
    EXPECT_EQ(frame["buttons"], nlohmann::json({{"Menu/Play", false}}));
    EXPECT_EQ(frame["texts"], nlohmann::json({{"Menu/Label", "A"},
                                              {"Menu/Label#2", "B"},
                                              {"Menu/Odd", "caf\xef\xbf\xbd"},
                                              {"Menu/Play/Label", "Play"}}));
}

// Keys are numbered per name among siblings: the two later "Label" objects become #2 and #3, while
// the object really named "Label#2" finds that key taken and becomes "Label#2#2".
TEST(TraceWriterUi, SiblingsSharingANameKeepTheirOrderAndNeverTakeAnotherKey) {
    const fs::path path = fs::temp_directory_path() /
                          ("hopstone_trace_names_" + std::to_string(::getpid()) + ".jsonl");
    {
        Engine engine;
        TraceWriter trace(path.string());
        trace.attach(engine);
        GameObject& menu = engine.createObject("Menu");
        // The third label's own name is what the second's would become.
        for (const char* name : {"Label", "Label", "Label#2", "Label"})
            engine.createObject(name, &menu).addComponent<Text>(name);
        // Two labels on one object share a path too, so the second takes a suffix just as a
        // sibling would.
        GameObject& two = engine.createObject("Two");
        two.addComponent<Text>("first");
        two.addComponent<Text>("second");
        engine.runFrame(0.01f);
    }
    std::ifstream in(path);
    std::string line, frameLine;
    // The raw text is kept beside the parsed form because the last check compares bytes.
    while (std::getline(in, line))
        if (!nlohmann::json::parse(line).contains("event")) frameLine = line;
    fs::remove(path);
    const nlohmann::json frame = nlohmann::json::parse(frameLine);
    EXPECT_EQ(frame["texts"], nlohmann::json({{"Menu/Label", "Label"},
                                              {"Menu/Label#2", "Label"},
                                              {"Menu/Label#2#2", "Label#2"},
                                              {"Menu/Label#3", "Label"},
                                              {"Two", "first"},
                                              {"Two#2", "second"}}));
    // Parsing sorts the keys and folds duplicates, so dumping the result gives the same bytes only
    // if the writer emitted unique keys in sorted order.
    EXPECT_EQ(frame.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n",
              frameLine + "\n");
}

/// What the library's compact dump writes for {"k": value}, newline ended as a trace line.
std::string dumped(const nlohmann::json& value) {
    // Indent -1 gives the compact form, false leaves non-ASCII characters unescaped, and the
    // replace handler puts U+FFFD where the default would throw on invalid UTF-8.
    return nlohmann::json({{"k", value}})
               .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
           "\n";
}

// T reaches value() unchanged, so the argument's type selects the overload under test: a float is
// not tested as a double.
template <class T>
std::string written(T value) {
    JsonLine line;
    line.begin();
    line.key("k").value(value);
    return line.finish();
}

TEST(JsonLineTest, StringsAreEscapedAndRepairedAsTheLibraryDoes) {
    std::string controls;
    for (int c = 0; c < 0x20; ++c) controls += static_cast<char>(c);
    // The library replaces a broken sequence once, then rereads the byte that broke it. So
    // "\xc0\x80" gives two U+FFFD and the surrogate three, but "\xe2\x82" cut off by the end or a
    // space gives one. The last literal is split because "\xffb" would be read as a single hex
    // escape.
    const std::string cases[] = {
        "",
        "plain caption 12",
        "quote \" back \\ slash / stays",
        controls,
        "\x7f delete stays",
        "ke\xc3\xa7i \xe2\x82\xac \xf0\x9f\x90\xb8",  // two, three and four bytes
        "stray \xff byte",
        "lone \x80 continuation",
        "overlong \xc0\x80 nul",
        "surrogate \xed\xa0\x80 half",
        "past \xf4\x90\x80\x80 the last",
        "cut short \xe2\x82",
        "\xe2\x82",
        "a\xff"
        "b\xe2\x82 then \xc3\xa7 and \x01",
    };
    for (const std::string& s : cases) {
        SCOPED_TRACE(testing::PrintToString(s));
        // The string_view carries its length, so the NUL that opens the controls case does not end
        // it early.
        EXPECT_EQ(written(std::string_view(s)), dumped(s));
    }
}

TEST(JsonLineTest, NumbersAndFlagsAreWrittenAsTheLibraryDoes) {
    // The library stores a float as a double, so 0.1f must come out as 0.10000000149011612, not
    // 0.1. NaN and the infinities become null.
    const float floats[] = {0.0f,
                            -0.0f,
                            0.1f,
                            1.0f,
                            -2.5f,
                            1e-5f,
                            123456789.0f,
                            1e20f,
                            3.4028235e38f,
                            1e-45f,
                            5.0f / 3.0f,
                            std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    for (float f : floats) {
        SCOPED_TRACE(f);
        EXPECT_EQ(written(f), dumped(f));
    }
    EXPECT_EQ(written(0.1), dumped(0.1));
    EXPECT_EQ(written(std::numeric_limits<int>::min()), dumped(std::numeric_limits<int>::min()));
    // This maximum does not fit a signed 64-bit integer, so it needs an unsigned path of its own.
    EXPECT_EQ(written(std::numeric_limits<uint64_t>::max()),
              dumped(std::numeric_limits<uint64_t>::max()));
    EXPECT_EQ(written(int64_t{-1}), dumped(int64_t{-1}));
    EXPECT_EQ(written(true), dumped(true));
    EXPECT_EQ(written(false), dumped(false));
}

// Commas depend on what came before at the same depth: none after an opening bracket, one after a
// closed container, even an empty one.
TEST(JsonLineTest, NestedArraysAndObjectsTakeTheirCommas) {
    JsonLine line;
    line.begin();
    line.key("a").beginArray();
    line.endArray();
    line.key("b").beginArray();
    line.value(1);
    // A string literal converts to bool more readily than to a string class, so this also checks
    // that "x" is not written as true.
    line.value("x");
    line.beginObject();
    line.endObject();
    line.endArray();
    line.key("c").beginObject();
    line.key("d").null();
    line.key("e").beginArray();
    line.value(2.5f);
    line.endArray();
    line.endObject();
    EXPECT_EQ(line.finish(), R"({"a":[],"b":[1,"x",{}],"c":{"d":null,"e":[2.5]}})"
                             "\n");
    // finish() closed the outer object and added the newline. Reusing the same writer shows that
    // begin() leaves neither old text nor a pending comma.
    line.begin();
    EXPECT_EQ(line.finish(), "{}\n") << "a new line starts empty";
}

}  // namespace
}  // namespace hop
