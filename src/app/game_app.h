#pragma once
// Start-up and the main loop of the game binary.
#include "app/command_line.h"

namespace hop {

/// Runs the game with the given options; returns the process exit code
/// (0 the run ended, 2 bad arguments, 3 a level map was refused).
int runGame(const Options& options);

}  // namespace hop
