#include "platform/ui/text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <set>
#include <tuple>

#include "platform/engine/log.h"
#include "platform/render/display.h"
#include "platform/render/sprite.h"

namespace hop {
namespace fs = std::filesystem;

namespace {

/// Fonts opened once per file, pixel size and outline width.
struct FontCache {
    std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts;
    std::map<std::string, std::string> resolved;  // requested name -> file used
    std::set<std::string> warned;
    int session = -1;
};

FontCache& fontCache() {
    static auto* cache = new FontCache();
    return *cache;
}

/// The file for a font name: assets/fonts/<name>, else a system font of the same family.
std::string resolveFont(const std::string& name) {
    FontCache& c = fontCache();
    if (auto it = c.resolved.find(name); it != c.resolved.end()) return it->second;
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
        logLine("Text: font " + own.string() + " not found; using " +
                (found.empty() ? std::string("nothing (labels stay blank)") : found));
    }
    c.resolved[name] = found;
    return found;
}

TTF_Font* openFont(const std::string& name, int pixelSize, int outline) {
    if (!TTF_WasInit()) return nullptr;
    FontCache& c = fontCache();
    if (c.session != Display::instance().session()) {
        // Fonts of an earlier SDL session died with it (closing them now would crash).
        c.fonts.clear();
        c.session = Display::instance().session();
    }
    std::string file = resolveFont(name);
    if (file.empty()) return nullptr;
    auto key = std::make_tuple(file, pixelSize, outline);
    if (auto it = c.fonts.find(key); it != c.fonts.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    if (!font) {
        if (c.warned.insert(file).second)
            logLine("Text: cannot open font " + file + ": " + TTF_GetError());
    } else if (outline > 0) {
        TTF_SetFontOutline(font, outline);
    }
    c.fonts[key] = font;
    return font;
}

int wrappedAlign(TextAlign a) {
    switch (a) {
        case TextAlign::UpperLeft:
        case TextAlign::MiddleLeft:
        case TextAlign::LowerLeft:
            return TTF_WRAPPED_ALIGN_LEFT;
        case TextAlign::UpperRight:
        case TextAlign::MiddleRight:
        case TextAlign::LowerRight:
            return TTF_WRAPPED_ALIGN_RIGHT;
        default:
            return TTF_WRAPPED_ALIGN_CENTER;
    }
}

std::shared_ptr<Texture> renderWith(TTF_Font* font, const std::string& text, int wrap,
                                    TextAlign align) {
    if (!font) return nullptr;
    TTF_SetFontWrappedAlign(font, wrappedAlign(align));
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(
        font, text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(std::max(0, wrap)));
    if (!s) {
        logLine("Text: cannot draw \"" + text + "\": " + TTF_GetError());
        return nullptr;
    }
    return Texture::fromSurface(s, "text: " + text);
}

}  // namespace

Text::~Text() = default;

void Text::invalidate() {
    cache_->rendered = {};
    cache_->pixelSize = -1;
}

void Text::setText(std::string text) {
    if (text == text_) return;  // counters set every frame keep their texture
    text_ = std::move(text);
    invalidate();
}

void Text::setFont(std::string file) {
    if (file == font_) return;
    font_ = std::move(file);
    invalidate();
}

void Text::setFontSize(float size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    invalidate();
}

void Text::setWrap(bool on) {
    if (on == wrap_) return;
    wrap_ = on;
    invalidate();
}

void Text::setOutline(Color color, float width) {
    outlineColor_ = color;
    if (width != outlineWidth_) invalidate();
    outlineWidth_ = width;
}

const Text::Rendered& Text::rendered(int pixelSize, int wrapWidthPixels, int outlinePixels) {
    if (!wrap_) wrapWidthPixels = 0;
    Cache& c = *cache_;
    if (pixelSize == c.pixelSize && wrapWidthPixels == c.wrap && outlinePixels == c.outline)
        return c.rendered;
    c.rendered = {};
    c.pixelSize = pixelSize;
    c.wrap = wrapWidthPixels;
    c.outline = outlinePixels;
    if (text_.empty() || pixelSize <= 0) return c.rendered;
    ++c.renderCount;
    c.rendered.glyphs = renderWith(openFont(font_, pixelSize, 0), text_, wrapWidthPixels, align_);
    if (outlinePixels > 0) {
        c.rendered.outline =
            renderWith(openFont(font_, pixelSize, outlinePixels), text_, wrapWidthPixels, align_);
        c.rendered.outlinePixels = outlinePixels;
    }
    return c.rendered;
}

}  // namespace hop
