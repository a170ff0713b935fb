#pragma once
// A UI label drawn with a TrueType font from assets/fonts/.
#include <memory>
#include <string>

#include "platform/engine/reset_on_copy.h"
#include "platform/ui/graphic.h"

namespace hop {

class Fonts;

class Texture;

enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text final : public Cloneable<Text, Graphic> {
  public:
    Text() : Cloneable<Text, Graphic>() { setRaycastTarget(false); }
    explicit Text(std::string text) : Text() { text_ = std::move(text); }
    Text(const Text&) = default;
    ~Text() override;

    const std::string& text() const { return text_; }
    void setText(std::string text);

    /// Font file name inside assets/fonts/ (default "display.otf"; when missing, a system
    /// font of the same style is used and the fallback logged once).
    const std::string& font() const { return font_; }
    void setFont(std::string file);
    /// Size in reference pixels (canvas units).
    float fontSize() const { return fontSize_; }
    void setFontSize(float size);
    TextAlign alignment() const { return align_; }
    void setAlignment(TextAlign a) { align_ = a; }
    /// Breaks lines at spaces to fit the rectangle's width (explicit "\n" always breaks).
    bool wrap() const { return wrap_; }
    void setWrap(bool on);
    /// A dark rim around the glyphs for contrast on busy backgrounds; width 0 turns it off.
    void setOutline(Color color, float widthReferencePixels);
    Color outlineColor() const { return outlineColor_; }
    float outlineWidth() const { return outlineWidth_; }

    /// The label drawn in white (the colour is applied when drawing), and its rim when an
    /// outline is set; null textures for an empty text or a missing font.
    struct Rendered {
        std::shared_ptr<Texture> glyphs;
        std::shared_ptr<Texture> outline;
        int outlinePixels = 0;
    };
    /// The rendered label for a pixel size and wrap width (0: break at "\n" only); remade
    /// only when the text, font, size, wrap or outline change. Used by the UI drawing code.
    const Rendered& rendered(Fonts& fonts, int pixelSize, int wrapWidthPixels, int outlinePixels);
    /// Times the label texture was rendered (tests check the cache).
    int renderCount() const { return cache_->renderCount; }

  private:
    void invalidate();

    std::string text_;
    std::string font_ = "display.otf";
    float fontSize_ = 60;
    TextAlign align_ = TextAlign::MiddleCenter;
    bool wrap_ = false;
    Color outlineColor_{0, 0, 0, 0};
    float outlineWidth_ = 0;
    // The last render; a copy renders its own.
    struct Cache {
        Rendered rendered;
        int pixelSize = -1, wrap = -1, outline = -1;
        int renderCount = 0;
    };
    ResetOnCopy<Cache> cache_;
};

}  // namespace hop
