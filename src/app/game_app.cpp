#include "app/game_app.h"

#include <cstdio>

#include "platform/engine/engine.h"

namespace hop {

int runGame(const Options& options) {
    Engine engine;
    for (long f = 0; options.frames < 0 || f < options.frames; ++f) engine.runFrame(0.01f);
    return 0;
}

}  // namespace hop
