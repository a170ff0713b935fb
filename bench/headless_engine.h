#pragma once
// The engine as a headless run makes it, quiet: no window, no sound device, the devices'
// input muted. Benchmarks add the scenes or object types they measure.
#include <memory>

#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/input/input_system.h"
#include "platform/render/presentation.h"
#include "platform/services/services.h"

namespace hop::bench {

inline std::unique_ptr<Engine> makeHeadlessEngine() {
    auto engine = std::make_unique<Engine>();
    engine->services().log().setEcho(false);
    PresentationOptions options;
    options.headless = true;
    installPresentation(*engine, options);
    installInput(*engine, true);
    installAudio(*engine, true);
    return engine;
}

}  // namespace hop::bench
