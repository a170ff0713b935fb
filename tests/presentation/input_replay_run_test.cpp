// A scripted run recorded and played back in a fresh engine must repeat frame for frame.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/input/input_system.h"
#include "platform/input/replay_player.h"
#include "platform/input/replay_recorder.h"
#include "platform/services/services.h"

namespace hop {
namespace {

// Plays a scripted session in one engine while a recorder writes it down, then feeds that text to
// a player in a second engine and compares the two runs frame by frame. A Session holds one such
// engine with its input system, a fake UI and a runner; devices and buttons change the World, and
// a frame listener turns World, clock and input into one trace line per frame. The recorder or
// player is added after the Session is built. Equal traces mean an equal run, so game state that
// input should reproduce has to appear in the trace.
SDL_Event key(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    return e;
}

/// The game's state that input drives.
struct World {
    float x = 0;
    int jumps = 0, coins = 0;
    bool padHeld = false;
};

/// Runs with the direction in every physics step and counts jump presses.
struct Runner : Cloneable<Runner, Behaviour> {
    // Borrowed and used unchecked, so it is set right after the component is added, before any
    // frame runs.
    World* world = nullptr;
    // The axis is -1, 0 or 1, so x stays a multiple of 0.25, which a float holds exactly. The
    // traces can then be compared as text without rounding differences.
    void onPhysicsStep() override { world->x += engine()->input().axis("Horizontal") * 0.25f; }
    void onFrame() override {
        if (engine()->input().buttonDown("Jump")) ++world->jumps;
    }
};

/// A stand-in for the UI toolkit: buttons by name, user events queued and delivered in the
/// UI phase (and shown to the recorder), replayed events acted on at once.
class FakeUi : public EngineSystem {
  public:
    using Handler = std::function<void()>;
    // Handlers are stored under "kind name", such as "click Pause". The world is captured by
    // reference, so what they change is what the trace prints.
    explicit FakeUi(Engine& engine, World& world) : engine_(engine) {
        on("click", "Coin Button", [&world] { ++world.coins; });
        on("click", "Pause", [this] { engine_.time().setTimeScale(0); });
        on("click", "Resume", [this] { engine_.time().setTimeScale(1); });
        // Like the press-mode jump button, the pad feeds the virtual "Jump" button.
        on("down", "Pad", [this, &world] {
            world.padHeld = true;
            engine_.input().setButton("Jump", true);
        });
        on("up", "Pad", [this, &world] {
            world.padHeld = false;
            engine_.input().setButton("Jump", false);
        });
    }
    // Left null in a session that nobody records; its user events then just run their handlers.
    ReplayRecorder* recorder = nullptr;

    // Queues the event until the next frame's UI phase, as a real tap would wait.
    void user(std::string kind, std::string name) {
        queue_.push_back({std::move(kind), std::move(name)});
    }
    // The replay path: it skips both the queue and the recorder. The keyword of the event's kind
    // rebuilds the key used at registration, and at() throws if no handler has that name.
    void act(const ReplayEvent& e) {
        handlers_.at(std::string(replayKeyword(e.kind)) + " " + e.objectName)();
    }

    void dispatchUi() override {
        // The loop walks the queue itself, so a handler must not call user(): growing the vector
        // would invalidate the iteration. The handler runs before the event is recorded, and kinds
        // other than click and down are recorded as up.
        for (auto& [kind, name] : queue_) {
            handlers_.at(kind + " " + name)();
            if (!recorder) continue;
            if (kind == "click")
                recorder->recordClick(name);
            else if (kind == "down")
                recorder->recordPointerDown(name);
            else
                recorder->recordPointerUp(name);
        }
        queue_.clear();
    }

  private:
    void on(const std::string& kind, const std::string& name, Handler h) {
        handlers_[kind + " " + name] = std::move(h);
    }
    Engine& engine_;
    std::map<std::string, Handler> handlers_;
    std::vector<std::pair<std::string, std::string>> queue_;
};

/// One engine with the runner, the devices and the fake UI, tracing every frame.
struct Session {
    Engine engine;
    World world;
    // Both systems belong to the engine; these pointers are for sending them events.
    InputSystem* input;
    FakeUi* ui;
    std::vector<std::string> trace;

    Session() {
        engine.services().log().setEcho(false);
        input = &engine.addSystem(std::make_unique<InputSystem>(engine));
        ui = &engine.addSystem(std::make_unique<FakeUi>(engine, world));
        engine.buildScene(
            [&](Engine& e) { e.createObject("runner").addComponent<Runner>().world = &world; });
        // The listener captures this Session's address, so a Session must stay where it was built
        // and not be copied or moved.
        engine.addFrameListener([this](Engine& e) {
            std::ostringstream line;
            VirtualInput& in = e.input();
            line << e.time().frameCount() << " x=" << world.x << " jumps=" << world.jumps
                 << " coins=" << world.coins << " pad=" << world.padHeld
                 << " scale=" << e.time().timeScale() << " axis=" << in.axis("Horizontal")
                 << " jump=" << in.button("Jump") << in.buttonDown("Jump") << in.buttonUp("Jump")
                 << " menu=";
            // The menus read their keys only as they go down, and a key line carries that.
            for (std::string_view k : replayMenuKeys()) line << in.buttonDown(k);
            trace.push_back(line.str());
        });
    }
    // The free function needs its namespace here, since the member of the same name hides it.
    void key(SDL_Scancode code, bool down) { input->handleEvent(hop::key(code, down)); }
    void frames(int n) {
        // The same time step in both runs, so clock and physics advance alike; the recording
        // stores frame numbers, not times.
        for (int i = 0; i < n; ++i) engine.runFrame(0.01f);
    }
};

/// The player's session: keys, taps, clicks, a held on-screen pad and a pause.
void playScriptedSession(Session& run) {
    // The steps below add up to 48 frames. Keys take effect in the next frame run, and so do
    // queued UI events.
    run.frames(1);
    run.key(SDL_SCANCODE_D, true);
    run.frames(3);
    run.key(SDL_SCANCODE_SPACE, true);  // a tap shorter than a frame
    run.key(SDL_SCANCODE_SPACE, false);
    run.frames(3);
    run.ui->user("click", "Coin Button");
    run.frames(2);
    run.key(SDL_SCANCODE_D, false);
    // Right is released and left pressed before the same frame, so the direction jumps from 1 to
    // -1 with no neutral frame between.
    run.key(SDL_SCANCODE_A, true);
    run.frames(2);
    run.ui->user("down", "Pad");
    run.frames(3);
    run.ui->user("up", "Pad");
    run.frames(3);
    run.ui->user("click", "Pause");
    run.frames(4);
    run.key(SDL_SCANCODE_A, false);  // released while paused
    // Queued while time stands still: frames and the UI phase must go on during a pause, or the
    // game could never resume.
    run.ui->user("click", "Resume");
    run.frames(3);
    run.key(SDL_SCANCODE_SPACE, true);
    // Not released again in this session, so the direction stays right to the end, except while
    // the left key below cancels it.
    run.key(SDL_SCANCODE_RIGHT, true);
    run.frames(5);
    run.key(SDL_SCANCODE_SPACE, false);
    run.frames(10);
    // The focus keys of the menus: tapped, held over frames, two in one frame.
    run.key(SDL_SCANCODE_DOWN, true);
    run.key(SDL_SCANCODE_DOWN, false);
    run.frames(2);
    run.key(SDL_SCANCODE_RETURN, true);
    run.frames(3);
    run.key(SDL_SCANCODE_RETURN, false);
    run.key(SDL_SCANCODE_ESCAPE, true);
    // This key works twice: it moves the menu focus, and against the held right key it brings the
    // axis to 0 for two frames.
    run.key(SDL_SCANCODE_LEFT, true);
    run.frames(2);
    run.key(SDL_SCANCODE_ESCAPE, false);
    run.key(SDL_SCANCODE_LEFT, false);
    run.frames(2);
}

class ReplayRunTest : public ::testing::Test {};

TEST_F(ReplayRunTest, PlaybackRepeatsTheRecordedRunFrameForFrame) {
    Session recorded;
    auto& recorder = recorded.engine.addSystem(std::make_unique<ReplayRecorder>(recorded.engine));
    recorded.ui->recorder = &recorder;
    playScriptedSession(recorded);
    // These checks make sure the session really did something; two runs in which nothing happened
    // would also match.
    ASSERT_EQ(recorded.world.coins, 1);
    ASSERT_EQ(recorded.world.jumps, 3) << "tap, pad and held space";
    ASSERT_NE(recorded.world.x, 0);

    std::string error;
    auto script = ReplayScript::parse(recorder.text(), "recorded", &error);
    ASSERT_TRUE(script) << error << "\n" << recorder.text();

    Session replayed;
    FakeUi* ui = replayed.ui;
    // The script is moved into the player and can't be used afterwards. The callback hands UI
    // events straight to the fake UI.
    replayed.engine.addSystem(std::make_unique<ReplayPlayer>(
        replayed.engine, std::move(*script), [ui](const ReplayEvent& e) { ui->act(e); }));
    // Live keys during playback must not leak in.
    replayed.frames(2);
    // Left and W would show up in the trace as a direction and a jump if the player let the
    // devices through.
    replayed.key(SDL_SCANCODE_LEFT, true);
    replayed.key(SDL_SCANCODE_W, true);
    // Two frames have already run, so 48 - 2 = 46 more give traces of equal length.
    replayed.frames(static_cast<int>(recorded.trace.size()) - 2);

    ASSERT_EQ(replayed.trace.size(), recorded.trace.size());
    // An assert per frame stops at the first difference, since the frames after it would mostly
    // differ as a consequence.
    for (size_t i = 0; i < recorded.trace.size(); ++i)
        ASSERT_EQ(replayed.trace[i], recorded.trace[i])
            << "first difference in frame " << i + 1 << "\nreplay:\n"
            << recorder.text();
}

TEST_F(ReplayRunTest, RecorderWritesOnlyChangesAndEachFrameInOrder) {
    Session run;
    auto& recorder = run.engine.addSystem(std::make_unique<ReplayRecorder>(run.engine));
    run.ui->recorder = &recorder;
    run.frames(2);
    run.key(SDL_SCANCODE_RIGHT, true);
    run.ui->user("click", "Coin Button");
    run.frames(3);
    run.key(SDL_SCANCODE_UP, true);
    run.key(SDL_SCANCODE_UP, false);
    run.frames(3);
    run.key(SDL_SCANCODE_RETURN, true);
    run.frames(2);  // held: written once, as it goes down
    run.key(SDL_SCANCODE_RETURN, false);
    run.key(SDL_SCANCODE_ESCAPE, true);
    run.frames(1);
    // Frames 1 and 2 are idle and leave no line. Frame 3 has the axis line first, then the menu
    // key, then the click. The tap in frame 6 needs a second axis line in frame 7 to let go of the
    // jump. Return, held over frames 9 and 10, appears once, and Escape follows in frame 11.
    EXPECT_EQ(recorder.text(),
              "# Hopstone replay: FRAME axis A jump J | FRAME key KEY | FRAME click|down|up NAME\n"
              "3 axis 1 jump 0\n"
              "3 key UiRight\n"
              "3 click Coin Button\n"
              "6 axis 1 jump 1\n"
              "6 key UiUp\n"
              "7 axis 1 jump 0\n"
              "9 key Submit\n"
              "11 key Cancel\n");
}

TEST_F(ReplayRunTest, AReplayFileOnDiskPlaysLikeTheRecording) {
    char pattern[] = "/tmp/hopstone-replay-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string path = std::string(pattern) + "/run.txt";
    std::vector<std::string> recordedTrace;
    {
        Session recorded;
        auto& recorder =
            recorded.engine.addSystem(std::make_unique<ReplayRecorder>(recorded.engine, path));
        ASSERT_TRUE(recorder.ok()) << recorder.error();
        recorded.ui->recorder = &recorder;
        playScriptedSession(recorded);
        // Read while the recorder is still alive, so lines that reached the disk only on its
        // destruction would be missing here.
        std::ifstream in(path);
        std::stringstream onDisk;
        onDisk << in.rdbuf();
        EXPECT_EQ(onDisk.str(), recorder.text())
            << "every line is on disk as soon as its frame ends";
        // Copied out because the session ends with this block, before the file is replayed.
        recordedTrace = recorded.trace;
    }
    Session replayed;
    std::string error;
    FakeUi* ui = replayed.ui;
    // Returns null and fills the error if the file can't be used, so the result is checked before
    // the engine takes it over.
    auto player = ReplayPlayer::load(
        replayed.engine, path, [ui](const ReplayEvent& e) { ui->act(e); }, &error);
    ASSERT_TRUE(player) << error;
    ReplayPlayer& playing = replayed.engine.addSystem(std::move(player));
    replayed.frames(static_cast<int>(recordedTrace.size()));
    EXPECT_EQ(replayed.trace, recordedTrace);
    EXPECT_TRUE(playing.finished());
    std::filesystem::remove_all(pattern);
}

TEST_F(ReplayRunTest, StoppingHandsControlBackToTheDevices) {
    Session run;
    std::string error;
    auto script = ReplayScript::parse("1 axis -1 jump 0\n", "mem", &error);
    ASSERT_TRUE(script) << error;
    auto& player =
        run.engine.addSystem(std::make_unique<ReplayPlayer>(run.engine, std::move(*script)));
    run.key(SDL_SCANCODE_D, true);
    // The script has a single line, for frame 1, so two of these frames lie past its end. Being
    // finished does not release the controls: the recorded -1 keeps overriding the held D key
    // until stop() is called.
    run.frames(3);
    EXPECT_EQ(run.engine.input().axis("Horizontal"), -1) << "the last recorded state holds";
    EXPECT_TRUE(player.finished());
    player.stop();
    // One frame has to pass after stop() before the devices' state reaches the game again.
    run.frames(1);
    EXPECT_EQ(run.engine.input().axis("Horizontal"), 1) << "the held key counts again";
}

TEST_F(ReplayRunTest, UiEventsWithNoReceiverAreReportedOnce) {
    Session run;
    std::string error;
    // The name comes from the file: it is reported escaped, never raw.
    auto script = ReplayScript::parse("2 click Play\x1b[2J\n3 click Play\n", "mem", &error);
    ASSERT_TRUE(script) << error;
    // Made without a callback, so the player has nowhere to send the two clicks.
    run.engine.addSystem(std::make_unique<ReplayPlayer>(run.engine, std::move(*script)));
    run.frames(4);
    int reports = 0;
    for (const std::string& line : run.engine.services().log().lines()) {
        if (line.find("Replay: UI events are ignored") == std::string::npos) continue;
        ++reports;
        EXPECT_NE(line.find("frame 2 click 'Play\\x1b[2J'"), std::string::npos) << line;
    }
    // The click in frame 3 is dropped without a second message, so a long replay can't flood the
    // log.
    EXPECT_EQ(reports, 1);
}

TEST_F(ReplayRunTest, AnUnwritableReplayPathIsReportedAndRecordingGoesOn) {
    Session run;
    auto& recorder = run.engine.addSystem(
        std::make_unique<ReplayRecorder>(run.engine, "/nonexistent/dir/run.txt"));
    EXPECT_FALSE(recorder.ok());
    EXPECT_EQ(recorder.error(), "/nonexistent/dir/run.txt: cannot write the replay file");
    run.key(SDL_SCANCODE_A, true);
    run.frames(1);
    // The text is also kept in memory, so a file that can't be opened costs the copy on disk but
    // not the recording.
    EXPECT_NE(recorder.text().find("1 axis -1 jump 0"), std::string::npos);
}

}  // namespace
}  // namespace hop
