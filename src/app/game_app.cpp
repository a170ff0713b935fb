#include "app/game_app.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

#include "app/trace_writer.h"
#include "game/types/game_types.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/engine/file_reading.h"
#include "platform/engine/frame_pacer.h"
#include "platform/engine/log.h"
#include "platform/input/controller_rumble.h"
#include "platform/input/input_system.h"
#include "platform/input/replay_player.h"
#include "platform/input/replay_recorder.h"
#include "platform/render/display.h"
#include "platform/render/presentation.h"
#include "platform/services/app_shell.h"
#include "platform/services/curl_web_client.h"
#include "platform/services/house_ads_client.h"
#include "platform/services/in_app_review.h"
#include "platform/services/service_settings.h"
#include "platform/services/services.h"
#include "platform/store/progress_store.h"
#include "platform/ui/button.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/ui_system.h"
#include "scenes/demo_scene.h"
#include "scenes/error_scene.h"
#include "scenes/level_loader.h"
#include "scenes/scene_registry.h"

namespace hop {
namespace {

constexpr float kFrameSeconds = 0.01f;
// Every run starts in the main menu unless told otherwise.
constexpr int kStartScene = 0;
// A headless run with neither --frames nor a replay stops after this many frames.
constexpr long kDefaultHeadlessFrames = 6000;
// After a replay's last line a headless run goes on this long, so its effects show.
constexpr long kFramesAfterReplay = 100;

void applyReplayEvent(Engine& engine, const ReplayEvent& event) {
    UiSystem* ui = UiSystem::of(&engine);
    std::string why;
    if (ui && ui->replay(event, &why)) return;
    const std::string frame = "Replay: frame " + std::to_string(engine.time().frameCount()) + ": ";
    const std::string keyword(replayKeyword(event.kind));
    // A finger could not have done it either: say what stood in the way.
    if (!why.empty())
        engine.services().log().line(frame + "cannot " + keyword + " " +
                                     quotedForMessage(event.objectName) + ": " + why);
    else
        engine.services().log().line(frame + "no active UI element named " +
                                     quotedForMessage(event.objectName) + " to " + keyword);
}

/// Logic frames keep wall time at 100 Hz whatever drawing costs; only the newest state of a
/// run of due frames is drawn, at most at the display's rate.
void runWindowed(Engine& engine, long limit, AudioSystem& audio) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto now = [&start] {
        return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
    };
    Display& display = engine.services().display();
    // The window's close button or the game's own quit.
    auto quitting = [&] {
        return display.quitRequested() || engine.services().shell().quitRequested();
    };
    FramePacer pacer(now());
    long frame = 0;
    bool deviceOpened = false;
    while (limit < 0 || frame < limit) {
        FramePacer::Plan plan = pacer.plan(now());
        for (int i = 0; i < plan.logicFrames && (limit < 0 || frame < limit); ++i, ++frame) {
            // A run cut short by --frames ends on a drawn frame (the screenshot shows it).
            bool draws = frame == limit - 1 || (plan.draw && i == plan.logicFrames - 1);
            display.setDrawingSuspended(!draws);
            engine.runFrame(kFrameSeconds);
            if (quitting()) break;
        }
        display.setDrawingSuspended(false);
        if (quitting()) return;
        // Opening a sound device can take a good part of a second: the player sees the
        // game meanwhile. Music asked for by then starts on it from the top of its track.
        if (!deviceOpened && (display.presentedFrames() > 0 || frame >= 100)) {
            deviceOpened = true;
            openAudioDevice(audio);
        }
        std::this_thread::sleep_until(start + std::chrono::microseconds(pacer.nextLogicMicros()));
    }
}

}  // namespace

namespace {

/// The services a desktop game really uses. A headless run (a test, a measurement) stays
/// off the network and shows no ads unless it is given service settings of its own.
void installDeviceServices(Engine& engine, const Options& options) {
    Services& services = engine.services();
    std::vector<std::string> files{shippedServiceSettingsPath(), playerServiceSettingsPath()};
    if (!options.servicesPath.empty()) files.push_back(options.servicesPath);
    services.setSettings(loadServiceSettings(files, services.log()));
    const ServiceSettings& settings = services.settings();
    const bool window = !options.headless;
    services.install(std::make_unique<DesktopShell>(settings.packageIdentifier, window));
    if (window) services.install(std::make_unique<ControllerRumble>());
    if (!window && options.servicesPath.empty()) return;
    services.install(std::make_unique<CurlWebClient>(
        WebLimits{settings.connectTimeoutMs, settings.totalTimeoutMs, settings.maxBodyBytes}));
    services.install(std::make_unique<HouseAdsClient>(engine, settings));
    services.install(
        std::make_unique<LocalStoreReview>(settings.reviewAnswerSeconds, settings.reviewError));
}

}  // namespace

int runGame(const Options& options) {
    if (!options.storePath.empty()) {
        // A device or a pipe is no place for progress, and opening a pipe would wait forever.
        std::error_code error;
        const auto status = std::filesystem::status(options.storePath, error);
        if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
            std::fprintf(stderr, "hopstone: --store: %s is not a regular file\n",
                         quotedPath(options.storePath).c_str());
            return 2;
        }
    }
    if (!options.servicesPath.empty()) {
        // A mistyped settings path would otherwise pass silently for the shipped settings.
        std::error_code error;
        if (!std::filesystem::exists(options.servicesPath, error)) {
            std::fprintf(stderr, "hopstone: --services: %s does not exist\n",
                         quotedPath(options.servicesPath).c_str());
            return 2;
        }
    }
    const std::string storePath = options.storePath.empty()
                                      ? ProgressStore::defaultPath(!options.dumpStore)
                                      : options.storePath;
    Services services;
    if (options.dumpStore) {
        // Showing progress never changes it: nothing is created, moved aside or written.
        std::printf("%s\n",
                    ProgressStore::openReadOnly(storePath, services.log())->dumpJson().c_str());
        return 0;
    }
    // Checked before anything is opened or created: a trace written over the store (or the
    // replay being played) would leave nothing of it.
    if (std::string clash = outputClash(options, storePath); !clash.empty()) {
        std::fprintf(stderr, "hopstone: %s\n", clash.c_str());
        return 2;
    }
    services.install(ProgressStore::open(storePath, services.log()));

    Engine engine(services);
    installDeviceServices(engine, options);
    PresentationOptions presentation;
    presentation.headless = options.headless;
    presentation.screenshotPath = options.screenshotPath;
    presentation.width = options.windowWidth;
    presentation.height = options.windowHeight;
    presentation.renderer = options.renderer;
    if (!installPresentation(engine, presentation)) {
        std::fprintf(stderr, "hopstone: %s\n", presentationError(engine).c_str());
        return 1;
    }
    installInput(engine, options.headless);
    // A window's sound device opens once the first frame is on the screen (see runWindowed).
    AudioSystem& audio = installAudio(engine, /*headless=*/true);

    std::unique_ptr<TraceWriter> trace;
    if (!options.tracePath.empty()) {
        trace = std::make_unique<TraceWriter>(options.tracePath);
        if (!trace->ok()) {
            std::fprintf(stderr, "hopstone: cannot write the trace file %s\n",
                         quotedPath(options.tracePath).c_str());
            return 2;
        }
        trace->attach(engine);
        trace->attachStore(services.store());
        TraceWriter* t = trace.get();
        audio.log().addListener([t](const AudioLogEntry& e) {
            if (e.action == AudioAction::Play) t->soundPlayed(e.object, e.clip);
        });
    }

    ReplayPlayer* player = nullptr;
    if (!options.inputPath.empty()) {
        std::string error;
        auto loaded = ReplayPlayer::load(
            engine, options.inputPath,
            [&engine](const ReplayEvent& e) { applyReplayEvent(engine, e); }, &error);
        if (!loaded) {
            std::fprintf(stderr, "hopstone: %s\n", error.c_str());
            return 2;
        }
        player = &engine.addSystem(std::move(loaded));
    }
    ReplayRecorder* recording = nullptr;
    if (!options.recordPath.empty()) {
        ReplayRecorder& recorder =
            engine.addSystem(std::make_unique<ReplayRecorder>(engine, options.recordPath));
        if (!recorder.ok()) {
            std::fprintf(stderr, "hopstone: cannot write the replay file %s\n",
                         quotedPath(options.recordPath).c_str());
            return 2;
        }
        recording = &recorder;
        if (UiSystem* ui = UiSystem::of(&engine)) {
            ReplayRecorder* r = &recorder;
            // A button's press and release replay as one click (replaying all three would
            // click twice); plain pointer targets such as the hold-jump button keep both.
            ui->setObserver([r](std::string_view kind, GameObject& target) {
                bool isButton = target.getComponent<Button>() != nullptr;
                if (kind == "click")
                    r->recordClick(target.name());
                else if (isButton || !target.getComponent<PointerEvents>())
                    return;
                else if (kind == "down")
                    r->recordPointerDown(target.name());
                else if (kind == "up")
                    r->recordPointerUp(target.name());
            });
        }
    }

    // Two subsystems registering one type name is a fault of the build: refuse to start.
    if (std::string clash = installObjectTypes(engine); !clash.empty()) {
        std::fprintf(stderr, "hopstone: %s\n", clash.c_str());
        return 1;
    }
    registerScenes(engine);
    engine.setMissingSceneHandler([](Engine& e, int index) {
        std::string message = "Scene " + std::to_string(index) + " is not built yet";
        e.services().log().line(message);
        buildErrorScene(e, message);
    });

    if (options.demo) {
        engine.registerScene(0, buildDemoScene);
        engine.loadSceneNow(0);
    } else if (!options.levelFile.empty()) {
        LevelLoadResult result = loadLevelFile(engine, options.levelFile);
        if (!result && options.headless) {
            std::fprintf(stderr, "hopstone: %s\n", result.error.c_str());
            return 3;
        }
    } else {
        const int scene = options.scene >= 0 ? options.scene : kStartScene;
        if (options.headless && !engine.hasScene(scene)) {
            // A run that cannot play what was asked for does not pass for one that did.
            std::fprintf(stderr, "hopstone: --scene %d: that scene is not built yet\n", scene);
            return 2;
        }
        engine.loadSceneNow(scene);
        if (options.headless && !lastLevelLoad(engine)) {
            std::fprintf(stderr, "hopstone: %s\n", lastLevelLoad(engine).error.c_str());
            return 3;
        }
    }

    long limit = options.frames;
    if (limit < 0 && options.headless && !player) limit = kDefaultHeadlessFrames;
    if (options.headless) {
        // One logic frame per step, as fast as the CPU allows: the same input gives the same run.
        long afterReplay = 0;
        for (long frame = 0; limit < 0 || frame < limit; ++frame) {
            engine.runFrame(kFrameSeconds);
            if (services.shell().quitRequested()) break;
            if (limit < 0 && player && player->finished() && ++afterReplay >= kFramesAfterReplay)
                break;
        }
    } else {
        runWindowed(engine, limit, audio);
    }

    if (!finishPresentation(engine, presentation)) {
        std::fprintf(stderr, "hopstone: %s\n", presentationError(engine).c_str());
        return 1;
    }
    // A run whose record was cut short (a full disk, a file size limit) did not pass.
    if (trace && !trace->finish()) {
        std::fprintf(stderr, "hopstone: the trace file %s could not be written whole\n",
                     quotedPath(options.tracePath).c_str());
        return 1;
    }
    if (recording && !recording->ok()) {
        std::fprintf(stderr, "hopstone: the replay file %s could not be written whole\n",
                     quotedPath(options.recordPath).c_str());
        return 1;
    }
    return 0;
}

}  // namespace hop
