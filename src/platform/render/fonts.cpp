/*
 * Turns a font name and pixel size into a shared SDL_ttf font. The name is resolved to a file,
 * from the assets or a system fallback, and the opened font is cached by file and size. Handles
 * belong to the cache and are void after closeAll().
 */
#include "platform/render/fonts.h"

#include <SDL_ttf.h>

#include <filesystem>

#include "platform/engine/log.h"
#include "platform/render/sprite.h"

namespace hop {
namespace fs = std::filesystem;

std::string Fonts::resolve(const std::string& name) {
    if (auto it = resolved_.find(name); it != resolved_.end()) return it->second;
    std::error_code ec;
    fs::path own = fs::path(assetDirectory()) / "fonts" / name;
    std::string found;
    if (fs::exists(own, ec)) {
        found = own.string();
    } else {
        for (const char* system : {"/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf",
                                   "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"}) {
            if (fs::exists(system, ec)) {
                found = system;
                break;
            }
        }
        log_.line("Text: font " + own.string() + " not found; using " +
                  (found.empty() ? std::string("nothing (labels stay blank)") : found));
    }
    // An empty result is stored too, so a missing font is logged once per name.
    resolved_[name] = found;
    return found;
}

TTF_Font* Fonts::open(const std::string& name, int pixelSize) {
    if (!TTF_WasInit()) return nullptr;
    std::string file = resolve(name);
    if (file.empty()) return nullptr;
    // Keyed by file: two missing names with one fallback share a font at equal size.
    auto key = std::make_pair(file, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        // An earlier caller may have left a rim on this shared handle.
        setOutline(it->second, 0);
        return it->second;
    }
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    if (!font && warned_.insert(file).second)
        log_.line("Text: cannot open font " + file + ": " + TTF_GetError());
    // A failed open stays cached as null until closeAll().
    fonts_[key] = font;
    return font;
}

void Fonts::setOutline(TTF_Font* font, int pixels) {
    // A change empties the font's glyph cache: leave it be when it already has this rim.
    if (font && TTF_GetFontOutline(font) != pixels) TTF_SetFontOutline(font, pixels);
}

void Fonts::closeAll() {
    // Once SDL_ttf has shut down, handles are only forgotten.
    if (TTF_WasInit())
        for (auto& [key, font] : fonts_)
            if (font) TTF_CloseFont(font);
    fonts_.clear();
}

}  // namespace hop
