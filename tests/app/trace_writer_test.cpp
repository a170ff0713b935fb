// The trace's view of the UI: every shown button and label under its path of names, none
// lost when siblings share a name, hidden ones left out, and stray bytes in a caption
// written rather than ending the run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/trace_writer.h"
#include "platform/engine/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace hop {
namespace {

namespace fs = std::filesystem;

TEST(TraceWriterUi, ShownButtonsAndLabelsAreTracedByTheirPath) {
    const fs::path path =
        fs::temp_directory_path() / ("hopstone_trace_ui_" + std::to_string(::getpid()) + ".jsonl");
    {
        Engine engine;
        TraceWriter trace(path.string());
        ASSERT_TRUE(trace.ok());
        trace.attach(engine);
        GameObject& menu = engine.createObject("Menu");
        engine.createObject("Label", &menu).addComponent<Text>("A");
        engine.createObject("Label", &menu).addComponent<Text>("B");
        engine.createObject("Odd", &menu).addComponent<Text>("caf\xff");
        GameObject& play = engine.createObject("Play", &menu);
        play.addComponent<Button>().setInteractable(false);
        engine.createObject("Label", &play).addComponent<Text>("Play");
        GameObject& hidden = engine.createObject("Hidden", &menu);
        hidden.addComponent<Button>();
        engine.createObject("Label", &hidden).addComponent<Text>("never");
        hidden.setActive(false);
        engine.createObject("Off", &menu).addComponent<Text>("off").setEnabled(false);
        engine.runFrame(0.01f);
    }
    std::ifstream in(path);
    std::string line;
    nlohmann::json frame;
    while (std::getline(in, line)) {
        nlohmann::json j = nlohmann::json::parse(line);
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

}  // namespace
}  // namespace hop
