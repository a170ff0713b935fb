#pragma once
// The game's command line: parsed into options, or a clear message for bad input.
#include <optional>
#include <string>
#include <vector>

#include "platform/render/renderer_choice.h"

namespace hop {

struct Options {
    bool headless = false;
    bool help = false;
    bool demo = false;
    bool dumpStore = false;
    int windowWidth = 540, windowHeight = 960;
    RendererChoice renderer = RendererChoice::Automatic;
    long frames = -1;  // < 0: until the window closes (headless: until the run ends)
    int scene = -1;    // build index to start in; -1: the default start scene
    std::string levelFile;
    std::string storePath;
    std::string servicesPath;
    std::string inputPath;
    std::string recordPath;
    std::string tracePath;
    std::string screenshotPath;
};

struct ParseResult {
    std::optional<Options> options;
    std::string error;  // set when options is empty
};

ParseResult parseCommandLine(const std::vector<std::string>& args);

/// A path from the command line, fit to quote in a message: whole, with whatever bytes could
/// steer a terminal escaped.
std::string quotedPath(const std::string& path);

/// Why this run would write over a file it reads or keeps (the progress store at
/// `storePath` and its journals, the replay played, the map, the service settings) or over
/// another of its own outputs; empty when every output has a file of its own.
std::string outputClash(const Options& options, const std::string& storePath);
std::string usageText();

}  // namespace hop
