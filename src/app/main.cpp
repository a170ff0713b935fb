#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_app.h"

int main(int argc, char** argv) {
    // A write past the file size limit fails like a full disk, which the store and the
    // writers report, instead of the signal ending the game with a core dump.
    std::signal(SIGXFSZ, SIG_IGN);
    std::vector<std::string> args(argv + 1, argv + argc);
    hop::ParseResult parsed = hop::parseCommandLine(args);
    if (!parsed.options) {
        std::fprintf(stderr, "hopstone: %s\n(try --help)\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.options->help) {
        std::fputs(hop::usageText().c_str(), stdout);
        return 0;
    }
    return hop::runGame(*parsed.options);
}
