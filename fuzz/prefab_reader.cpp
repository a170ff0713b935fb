// Prefab text -> prefab -> a template copy. A prefab the game is given is refused or read.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/engine/log.h"
#include "platform/services/assets.h"
#include "scenes/prefab_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static hop::Log* log = [] {
        auto* quiet = new hop::Log();
        quiet->setEcho(false);
        return quiet;
    }();
    static hop::Assets* assets = new hop::Assets(*log);
    const std::string text(reinterpret_cast<const char*>(data), size);
    hop::PrefabResult result = hop::parsePrefab(text, "fuzz.json", *assets);
    if (result.ok()) result.prefab->makeTemplate();
    log->clear();
    return 0;
}
