#include "platform/ui/text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/log.h"
#include "platform/render/fonts.h"
#include "platform/render/sprite.h"

namespace hop {

namespace {

enum class Column { Left, Centre, Right };

Column columnOf(TextAlign a) {
    switch (a) {
        case TextAlign::UpperLeft:
        case TextAlign::MiddleLeft:
        case TextAlign::LowerLeft:
            return Column::Left;
        case TextAlign::UpperRight:
        case TextAlign::MiddleRight:
        case TextAlign::LowerRight:
            return Column::Right;
        default:
            return Column::Centre;
    }
}

int widthOf(TTF_Font* font, const std::string& line) {
    int w = 0, h = 0;
    if (line.empty() || TTF_SizeUTF8(font, line.c_str(), &w, &h) != 0) return 0;
    return w;
}

/// The lines of `text`: broken at every "\n", and at spaces so that each fits `wrap` pixels
/// (0: no width limit). A word wider than the limit stands on a line of its own.
std::vector<std::string> breakLines(TTF_Font* font, const std::string& text, int wrap) {
    std::vector<std::string> lines;
    size_t from = 0;
    while (true) {
        size_t end = text.find('\n', from);
        std::string paragraph = text.substr(from, end == std::string::npos ? end : end - from);
        if (wrap <= 0) {
            lines.push_back(paragraph);
        } else {
            std::string line;
            size_t at = 0;
            bool any = false;
            while (at <= paragraph.size()) {
                size_t space = paragraph.find(' ', at);
                std::string word =
                    paragraph.substr(at, space == std::string::npos ? space : space - at);
                std::string longer = any ? line + " " + word : word;
                if (any && widthOf(font, longer) > wrap) {
                    lines.push_back(line);
                    line = word;
                } else {
                    line = longer;
                }
                any = true;
                if (space == std::string::npos) break;
                at = space + 1;
            }
            lines.push_back(line);
        }
        if (end == std::string::npos) break;
        from = end + 1;
    }
    return lines;
}

/// Where each line goes: the widths, the line skip and the height of the block, all measured
/// without a rim.
struct Layout {
    std::vector<int> widths;
    int widest = 0;
    int skip = 0;
    int height = 0;
};

Layout layOut(TTF_Font* font, const std::vector<std::string>& lines) {
    Layout l;
    for (const std::string& line : lines) {
        l.widths.push_back(widthOf(font, line));
        l.widest = std::max(l.widest, l.widths.back());
    }
    l.skip = TTF_FontLineSkip(font);
    l.height = static_cast<int>(lines.size() - 1) * l.skip + TTF_FontHeight(font);
    return l;
}

/// Draws `lines` in white with `font` as it is set now, each line where `layout` puts it:
/// the line's top at index x line skip and its left by the column, moved by `rim` pixels for
/// an outline (whose every glyph is `rim` pixels larger each way). So a rim and its glyphs
/// line up on every line.
std::shared_ptr<Texture> renderLines(Fonts& fonts, TTF_Font* font, const Layout& layout,
                                     const std::vector<std::string>& lines, Column column, int rim,
                                     const std::string& text) {
    if (!font) return nullptr;
    const std::vector<int>& widths = layout.widths;
    const int widest = layout.widest, skip = layout.skip, height = layout.height;
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, std::max(1, widest + 2 * rim),
                                       std::max(1, height + 2 * rim), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) {
        fonts.log().line("Text: cannot draw \"" + text + "\": " + SDL_GetError());
        return nullptr;
    }
    SDL_FillRect(out, nullptr, 0x00ffffff);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        SDL_Surface* drawn =
            TTF_RenderUTF8_Blended(font, lines[i].c_str(), SDL_Color{255, 255, 255, 255});
        SDL_Surface* line =
            drawn ? SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        SDL_FreeSurface(drawn);
        if (!line) {
            fonts.log().line("Text: cannot draw \"" + text + "\": " + TTF_GetError());
            continue;
        }
        int left = column == Column::Left    ? 0
                   : column == Column::Right ? widest - widths[i]
                                             : (widest - widths[i]) / 2;
        int top = static_cast<int>(i) * skip;
        // Lines of a rim overlap by the rim's width: keep the stronger coverage, not the later.
        for (int y = 0; y < line->h; ++y) {
            int oy = top + y;
            if (oy < 0 || oy >= out->h) continue;
            const auto* src = reinterpret_cast<const Uint32*>(
                static_cast<const Uint8*>(line->pixels) + y * line->pitch);
            auto* dst =
                reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + oy * out->pitch);
            for (int x = 0; x < line->w; ++x) {
                int ox = left + x;
                if (ox < 0 || ox >= out->w) continue;
                Uint32 alpha = std::max(src[x] >> 24, dst[ox] >> 24);
                dst[ox] = (alpha << 24) | 0x00ffffff;
            }
        }
        SDL_FreeSurface(line);
    }
    return Texture::fromSurface(out, "text: " + text);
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

const Text::Rendered& Text::rendered(Fonts& fonts, int pixelSize, int wrapWidthPixels,
                                     int outlinePixels) {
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
    TTF_Font* font = fonts.open(font_, pixelSize);
    if (!font) return c.rendered;
    const std::vector<std::string> lines = breakLines(font, text_, wrapWidthPixels);
    const Layout layout = layOut(font, lines);
    const Column column = columnOf(align_);
    c.rendered.glyphs = renderLines(fonts, font, layout, lines, column, 0, text_);
    if (outlinePixels > 0) {
        Fonts::setOutline(font, outlinePixels);
        c.rendered.outline = renderLines(fonts, font, layout, lines, column, outlinePixels, text_);
        Fonts::setOutline(font, 0);
        c.rendered.outlinePixels = outlinePixels;
    }
    return c.rendered;
}

}  // namespace hop
