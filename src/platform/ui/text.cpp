#include "platform/ui/text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/engine/log.h"
#include "platform/render/fonts.h"
#include "platform/render/sprite.h"

namespace hop {

namespace {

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

std::shared_ptr<Texture> renderWith(Fonts& fonts, TTF_Font* font, const std::string& text, int wrap,
                                    TextAlign align) {
    if (!font) return nullptr;
    TTF_SetFontWrappedAlign(font, wrappedAlign(align));
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(
        font, text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(std::max(0, wrap)));
    if (!s) {
        fonts.log().line("Text: cannot draw \"" + text + "\": " + TTF_GetError());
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
    c.rendered.glyphs =
        renderWith(fonts, fonts.open(font_, pixelSize, 0), text_, wrapWidthPixels, align_);
    if (outlinePixels > 0) {
        c.rendered.outline = renderWith(fonts, fonts.open(font_, pixelSize, outlinePixels), text_,
                                        wrapWidthPixels, align_);
        c.rendered.outlinePixels = outlinePixels;
    }
    return c.rendered;
}

}  // namespace hop
