#pragma once
// The fonts one display has opened for its labels: each file opened once per pixel size, an
// outline drawn with the same font (a rim is a setting of the font, not another font). The
// display closes them before it shuts the font library, so no label ever holds a font of a
// library that is gone.
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <utility>

// SDL_ttf's own spelling, so this header needs no SDL include.
typedef struct _TTF_Font TTF_Font;  // NOLINT(bugprone-reserved-identifier)

namespace hop {

class Log;

class Fonts {
  public:
    /// Fonts that cannot be found or opened are reported to `log`.
    explicit Fonts(Log& log) : log_(log) {}
    ~Fonts() { closeAll(); }
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    /// The font for `name` (a file in assets/fonts/, else a system font of the same family)
    /// without an outline; nullptr while the font library is down or when no file opens
    /// (logged once per file).
    TTF_Font* open(const std::string& name, int pixelSize);
    /// Draws `font`'s glyphs with a rim of `pixels` from now on (0: none). Metrics taken for
    /// a layout should be taken without one.
    static void setOutline(TTF_Font* font, int pixels);
    /// Font files opened so far, one per file and size (tests).
    size_t opened() const { return fonts_.size(); }
    void closeAll();
    Log& log() const { return log_; }

  private:
    /// The file used for a font name; logs once when it is not the game's own.
    std::string resolve(const std::string& name);

    Log& log_;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::map<std::string, std::string> resolved_;  // requested name -> file used
    std::set<std::string> warned_;
};

}  // namespace hop
