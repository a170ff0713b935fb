#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/engine/engine.h"

int main(int argc, char** argv) {
    long frames = -1;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--frames" && i + 1 < argc) {
            frames = std::strtol(argv[++i], nullptr, 10);
        } else if (a == "--headless") {
        } else {
            std::fprintf(stderr, "hopstone: unknown option '%s'\n", a.c_str());
            return 2;
        }
    }
    hop::Engine engine;
    for (long f = 0; frames < 0 || f < frames; ++f) engine.runFrame(0.01f);
    return 0;
}
