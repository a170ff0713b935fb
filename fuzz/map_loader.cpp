// Map text -> parsed map -> built level -> a few frames. Any crash, leak, undefined
// behaviour or runaway is a fault: a map the game is given is refused or played, nothing else.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "game/types/game_types.h"
#include "platform/engine/engine.h"
#include "platform/render/sprite.h"
#include "platform/services/services.h"
#include "scenes/level_loader.h"
#include "scenes/tiled_map.h"

namespace {

namespace fs = std::filesystem;

/// A folder of its own for the map, with the shipped tilesets beside it as the levels have
/// them, so the seed maps find theirs.
const fs::path& mapFolder() {
    static const fs::path folder = [] {
        fs::path dir =
            fs::temp_directory_path() / ("hopstone_fuzz_map_" + std::to_string(getpid()));
        fs::create_directories(dir);
        std::error_code ignored;
        fs::create_directory_symlink(fs::path(hop::assetDirectory()) / "levels" / "tilesets",
                                     dir / "tilesets", ignored);
        return dir;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const fs::path path = mapFolder() / "level_01.tmj";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;

    // The reader alone, from text and from the file.
    hop::parseTiledMap(text, path.string());

    // The whole load into a fresh engine, then a few frames of play.
    auto engine = std::make_unique<hop::Engine>();
    engine->services().log().setEcho(false);
    hop::installObjectTypes(*engine);
    hop::LevelLoadResult loaded = hop::loadLevelFile(*engine, path.string(), 1);
    if (loaded) {
        for (int frame = 0; frame < 5; ++frame) engine->runFrame(0.01f);
    }
    return 0;
}
