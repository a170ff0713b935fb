#pragma once
// The one window (or the offscreen canvas of a headless run) and the drawing primitives the
// renderers build on. Nothing outside src/platform sees SDL: events reach listeners as
// `const SDL_Event&`, which only platform code can read.
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/math.h"
#include "platform/render/fonts.h"
#include "platform/render/renderer_choice.h"

union SDL_Event;

namespace hop {

class Engine;
class Log;
class Texture;

/// A rectangle in screen pixels, origin at the top-left corner, y growing downwards.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    constexpr bool operator==(const PixelRect&) const = default;
};

/// A corner of a textured quad: screen position in pixels (top-left origin) and the texture
/// coordinate in [0, 1] (top-left origin).
struct QuadVertex {
    Vec2 position;
    Vec2 uv;
};

class Display {
  public:
    /// The portrait size a window opens at and headless runs pretend to have.
    static constexpr int kDefaultWidth = 540, kDefaultHeight = 960;

    /// Reports what it could not do to `log`, which must outlive it.
    explicit Display(Log& log);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    /// Windowed: a resizable, high-DPI aware portrait window of w x h logical pixels (F11
    /// toggles fullscreen). Headless: no window and no drawing until enableOffscreen().
    /// Returns false with a message in lastError() when no window can be made (for example
    /// no $DISPLAY); the message names the headless mode as the way out. `renderer` picks
    /// what a window draws with (headless canvases always draw in software).
    bool open(bool headless, int w = 540, int h = 960,
              RendererChoice renderer = RendererChoice::Automatic);
    /// Releases the window, renderer and every texture. open() may be called again.
    void close();
    bool isOpen() const { return open_; }
    bool headless() const { return headless_; }
    const std::string& lastError() const { return lastError_; }

    /// Headless runs: draw from now on into a software renderer on an offscreen surface of
    /// the virtual screen size (screenshots, pixel tests, the render benchmark).
    bool enableOffscreen();
    /// True when draw calls reach pixels (a window, or an offscreen canvas).
    bool drawing() const;

    /// Screen size in pixels: the renderer's output size in a window (high-DPI pixels),
    /// otherwise the virtual size.
    int screenWidth() const;
    int screenHeight() const;
    /// The size headless runs pretend to have (default 540 x 960). Resizes the offscreen
    /// canvas if one exists.
    void setVirtualScreenSize(int w, int h);

    /// The only place that reads the SDL event queue. Every event goes to the listeners;
    /// window resize, minimise, F11 and quit are handled here too.
    void pumpEvents();
    /// Listeners stay registered until removeEventListener(id) with the returned id.
    int addEventListener(std::function<void(const SDL_Event&)> listener);
    void removeEventListener(int id);
    bool quitRequested() const { return quitRequested_; }
    void requestQuit() { quitRequested_ = true; }
    bool minimised() const { return minimised_; }
    void toggleFullscreen();

    /// Lets the frame loop skip drawing in catch-up frames (logic runs at 100 Hz whatever
    /// the display does). While suspended, beginFrame() returns false.
    void setDrawingSuspended(bool suspended) { suspended_ = suspended; }

    /// Writes the last presented frame as a PNG. False (with lastError()) when nothing was
    /// drawn yet or the file cannot be written.
    bool screenshot(const std::string& path);
    /// Keep a copy of each presented frame so screenshot() works in a window too (a window's
    /// back buffer cannot be read back after presenting).
    void setKeepFrames(bool keep) { keepFrames_ = keep; }

    // --- Drawing (renderers use these between beginFrame() and endFrame()) -----------------
    /// False when this frame draws nothing (headless without canvas, minimised, suspended).
    bool beginFrame();
    void endFrame();
    /// Limits drawing to a pixel rectangle of the screen; clear() fills just that.
    void setViewport(const PixelRect& rect);
    void resetViewport();
    PixelRect viewport() const { return viewport_; }
    void clear(Color color);
    void fillRect(const PixelRect& rect, Color color);
    /// Four corners in order top-left, top-right, bottom-right, bottom-left; `color`
    /// multiplies the texture. A null texture fills the quad with `color`.
    void drawQuad(Texture* texture, const QuadVertex corners[4], Color color);
    /// Axis-aligned textured rectangle (source rect in texture pixels).
    void drawImage(Texture* texture, const PixelRect& source, const PixelRect& dest, Color color);
    /// Draws many quads of one texture at once (4 corners per quad, same order as drawQuad).
    void drawQuads(Texture* texture, const QuadVertex* corners, int quadCount, Color color);
    /// A pixel of the offscreen canvas as it stands now (tests); transparent black when
    /// there is no canvas or the point is outside.
    Color readPixel(int x, int y) const;
    /// Mouse coordinates (window points) to screen pixels (they differ on high-DPI screens).
    Vec2 windowToPixels(int x, int y) const;
    /// Whether pictures drawn at another size are filtered (windows) or take the nearest
    /// pixel (headless canvases). Applies to textures uploaded from then on.
    bool smoothScaling() const { return smoothScaling_; }
    void setSmoothScaling(bool smooth) { smoothScaling_ = smooth; }
    /// Frames presented since open() (tests).
    long presentedFrames() const { return presented_; }

    /// True when the renderer draws on the CPU (the software renderer, headless canvases).
    bool drawsOnCpu() const;
    /// Native renderer handle for platform code (texture uploads); nullptr when not drawing.
    void* nativeRenderer() const;
    /// Bumped by every open(): fonts and other library handles of a closed session are void.
    int session() const { return session_; }
    /// Bumped whenever the renderer is replaced: cached GPU textures must be remade.
    int rendererGeneration() const { return generation_; }
    /// Lives as long as the current renderer: a texture made for it holds a weak copy and
    /// frees its renderer textures only while it lives (a display closed or gone took them).
    std::weak_ptr<const int> rendererLife() const { return rendererLife_; }
    /// The fonts opened for this display's labels, closed when it closes.
    Fonts& fonts() { return fonts_; }
    /// Where this display, its fonts and the textures it draws report faults.
    Log& log() const { return log_; }

  private:
    struct Impl;
    void handleEvent(const SDL_Event& event);
    void captureFrame();
    void destroyRenderer();
    void nextGeneration();

    std::unique_ptr<Impl> impl_;
    Log& log_;
    std::shared_ptr<const int> rendererLife_;
    Fonts fonts_;
    bool open_ = false;
    bool headless_ = true;
    bool quitRequested_ = false;
    bool minimised_ = false;
    bool suspended_ = false;
    bool keepFrames_ = false;
    bool inFrame_ = false;
    bool smoothScaling_ = false;
    int virtualW_ = kDefaultWidth, virtualH_ = kDefaultHeight;
    int generation_ = 0;
    int session_ = 0;
    long presented_ = 0;
    PixelRect viewport_;
    std::string lastError_;
};

/// Screen size in pixels, as the game reads it (the camera fit compares it every frame).
class Screen {
  public:
    /// The screen of `engine`'s game; for an object in no engine, the default 540 x 960.
    static int width(const Engine* engine);
    static int height(const Engine* engine);
};

}  // namespace hop
