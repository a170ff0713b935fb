/*
 * Owns the window or the headless canvas with its SDL renderer, pumps events and turns textured
 * quads into SDL draw calls. open() starts the SDL parts it needs and makes a window with a
 * renderer; a headless display can draw only after enableOffscreen() has made a canvas. A frame
 * runs from beginFrame() through viewport and draw calls to endFrame(), which presents and counts
 * it, and screenshot() needs at least one counted frame. Textures belong to the renderer that made
 * them, so a change of renderer goes through nextGeneration(). close() undoes whatever open()
 * managed to set up, while a count of open displays decides when SDL itself shuts down.
 */
#include "platform/render/display.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/render/sprite.h"
#include "platform/services/services.h"

namespace hop {
namespace {

/// Displays open in the process. SDL, its image library and its event queue are one per
/// process whatever owns a display, so the last display to close shuts them.
int openDisplays = 0;

// Clamping comes first because the narrowing to 8 bits would wrap: 1.2 would give 306 and end up
// as 50. A value of 0.5 rounds to 128.
Uint8 channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_Color toSdl(Color c) {
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

SDL_Rect toSdl(const PixelRect& r) {
    return {r.x, r.y, r.w, r.h};
}

/// True when the machine has no GPU to draw with: no graphics device node, or Mesa told to
/// rasterise on the CPU. Other systems (Android) always have one.
bool machineHasNoGpu() {
#if defined(__linux__) && !defined(__ANDROID__)
    // Unset, empty, "0" and "false" all mean off; any other value counts as on.
    const char* always = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    if (always && *always && std::string_view(always) != "0" && std::string_view(always) != "false")
        return true;
    if (const char* g = std::getenv("GALLIUM_DRIVER"))
        if (std::string_view(g) == "llvmpipe" || std::string_view(g) == "softpipe") return true;
    std::error_code ec;
    // With the error code, a missing directory gives an empty loop instead of an exception, and
    // the function then reports that there is no GPU. Entries such as card0 or renderD128 count as
    // devices; others in the folder do not.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        std::string name = entry.path().filename().string();
        if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) return false;
    }
    return true;
#else
    return false;
#endif
}

/// The name of the GL driver behind `renderer` when that driver rasterises on the CPU; empty
/// for a GPU, or when the renderer is not GL at all.
std::string cpuGlDriver(SDL_Renderer* renderer) {
    // A prefix test, so the renderers SDL names opengl and opengles2 both qualify. If the renderer
    // cannot be queried the answer is empty, which the caller takes as no reason to reject it.
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name ||
        std::string_view(info.name).rfind("opengl", 0) != 0)
        return "";
    // SDL's GL renderers leave their context current once made.
    using GetString = const unsigned char* (*)(unsigned);
    // Fetched through SDL at run time, so this code needs no link to a GL library; a missing
    // function is treated like an unknown driver.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* text = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
    if (!text) return "";
    std::string name(reinterpret_cast<const char*>(text));
    for (const char* cpu : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast", "SwiftShader"})
        if (name.find(cpu) != std::string::npos) return name;
    return "";
}

/// A renderer for `window` as `choice` asks; nullptr (with SDL's error) when none can be made.
SDL_Renderer* makeWindowRenderer(SDL_Window* window, RendererChoice choice, Log& log) {
    // Tries an accelerated renderer, then the software one, then whatever SDL offers. Automatic
    // skips the first step on a machine without a GPU and drops a GL renderer that turns out to
    // run on the CPU. An explicit Accelerated makes neither test, but still falls back when
    // creation fails.
    SDL_Renderer* renderer = nullptr;
    if (choice == RendererChoice::Accelerated ||
        (choice == RendererChoice::Automatic && !machineHasNoGpu())) {
        renderer =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (renderer && choice == RendererChoice::Automatic) {
            if (std::string cpu = cpuGlDriver(renderer); !cpu.empty()) {
                log.line("Display: the GL driver (" + cpu +
                         ") draws on the CPU; drawing with the software renderer instead");
                // The rejected renderer must go before the next attempt, since SDL allows one
                // renderer per window.
                SDL_DestroyRenderer(renderer);
                renderer = nullptr;
            }
        }
    }
    if (!renderer) {
        // Straight into the window's own pixels: drawing into a texture that GL then shows
        // would pay for both renderers.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    // No flags lets SDL take any driver it has. If this fails too, the caller reads the reason
    // from SDL_GetError().
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, 0);
    return renderer;
}

}  // namespace

struct Display::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* offscreen = nullptr;  // the headless canvas
    SDL_Surface* kept = nullptr;       // copy of the last presented window frame
    std::vector<std::pair<int, std::function<void(const SDL_Event&)>>> listeners;
    // Only counts up, so the id of a removed listener is not given to a later one.
    int nextListener = 1;
    bool sdl = false, image = false, ttf = false;
    Uint32 sdlParts = 0;    // the SDL subsystems this display started
    bool software = false;  // the renderer draws on the CPU
    // Kept between draws so that clearing them reuses their memory instead of allocating for each
    // batch.
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

Display::Display(Log& log)
    : impl_(std::make_unique<Impl>()),
      log_(log),
      rendererLife_(std::make_shared<const int>(0)),
      fonts_(log) {}

Display::~Display() {
    close();
}

// Opening again closes the previous session first. Sizes below 1 are raised to 1, so the screen is
// not empty. In headless mode no renderer is made here, and drawing() stays false until
// enableOffscreen().
bool Display::open(bool headless, int w, int h, RendererChoice renderer) {
    if (open_) close();
    lastError_.clear();
    headless_ = headless;
    quitRequested_ = false;
    minimised_ = false;
    virtualW_ = std::max(1, w);
    virtualH_ = std::max(1, h);
    if (headless) {
        // Otherwise SDL would catch interrupt and terminate signals and turn them into quit
        // events; with the hint they end a headless process as usual. It has to be set before SDL
        // starts.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
            lastError_ = std::string("cannot start SDL events: ") + SDL_GetError();
            return false;
        }
        impl_->sdlParts = SDL_INIT_EVENTS;
    } else {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            lastError_ = std::string("no display to open a window on (") + SDL_GetError() +
                         "); run with --headless to play without a window";
            return false;
        }
        impl_->sdlParts = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
        // Without a display SDL falls back to drivers that show nothing; a window nobody
        // can see is no window. Asking for one of them by name is still allowed.
        const char* driver = SDL_GetCurrentVideoDriver();
        const char* asked = std::getenv("SDL_VIDEODRIVER");
        std::string name = driver ? driver : "";
        if ((name == "offscreen" || name == "dummy") && !(asked && name == asked)) {
            lastError_ =
                "no display to open a window on ($DISPLAY is not set and SDL found only its '" +
                name + "' driver); run with --headless to play without a window";
            // impl_->sdl is not set yet, so close() would not give these subsystems back; it has
            // to be done by hand.
            SDL_QuitSubSystem(impl_->sdlParts);
            impl_->sdlParts = 0;
            return false;
        }
    }
    // The flag and the count rise together: from here on a failure can call close(), which lowers
    // the count once for this display.
    impl_->sdl = true;
    ++openDisplays;
    ++session_;
    // IMG_Init returns the formats it has ready, so the PNG bit is tested. Missing PNG or font
    // support is logged but does not keep the display from opening.
    impl_->image = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
    if (!impl_->image)
        log_.line(std::string("Display: PNG support unavailable: ") + IMG_GetError());
    impl_->ttf = TTF_Init() == 0;
    if (!impl_->ttf) log_.line(std::string("Display: font support unavailable: ") + TTF_GetError());

    // A window shows pictures scaled to its size: smooth them. Headless canvases keep
    // nearest sampling, whose pixels tests can reason about.
    smoothScaling_ = !headless;
    if (!headless) {
        // With high DPI allowed, the renderer may have more pixels than the window has units;
        // windowToPixels() bridges the two.
        impl_->window =
            SDL_CreateWindow("Hopstone", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, virtualW_,
                             virtualH_, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!impl_->window) {
            // The message is put together before close(), whose SDL calls could overwrite the
            // error it quotes.
            lastError_ = std::string("cannot open a window (") + SDL_GetError() +
                         "); run with --headless to play without a window";
            close();
            return false;
        }
        impl_->renderer = makeWindowRenderer(impl_->window, renderer, log_);
        if (!impl_->renderer) {
            lastError_ = std::string("cannot draw in the window (") + SDL_GetError() +
                         "); run with --headless to play without a window";
            close();
            return false;
        }
        // Blending is the resting state for fills: clear() switches it off for a moment and
        // restores it.
        SDL_SetRenderDrawBlendMode(impl_->renderer, SDL_BLENDMODE_BLEND);
        SDL_RendererInfo info{};
        bool known = SDL_GetRendererInfo(impl_->renderer, &info) == 0;
        // Asks the renderer itself, since a fallback may have given something other than what was
        // requested. drawQuads() picks its drawing path by this flag.
        impl_->software = known && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        log_.line(std::string("Display: drawing with the ") +
                  (known && info.name ? info.name : "unknown") + " renderer");
        nextGeneration();
    }
    open_ = true;
    return true;
}

void Display::destroyRenderer() {
    // The renderer goes before the canvas because a headless renderer draws into that surface's
    // memory.
    if (impl_->renderer) SDL_DestroyRenderer(impl_->renderer);
    impl_->renderer = nullptr;
    if (impl_->offscreen) SDL_FreeSurface(impl_->offscreen);
    impl_->offscreen = nullptr;
    nextGeneration();  // every cached renderer texture died with the renderer
}

// Both marks change together. A weak_ptr to the old token expires once nobody else owns it, and
// the number tells textures of the old renderer from those of the new one.
void Display::nextGeneration() {
    ++generation_;
    rendererLife_ = std::make_shared<const int>(generation_);
}

// The order matters: renderer before window, fonts before the font library, and SDL last. Pointers
// and flags are reset along the way, so a second call, such as the destructor's after an explicit
// close, finds nothing left to release.
void Display::close() {
    if (!impl_) return;
    destroyRenderer();
    if (impl_->kept) SDL_FreeSurface(impl_->kept);
    impl_->kept = nullptr;
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    impl_->window = nullptr;
    fonts_.closeAll();           // while the font library is still up
    if (impl_->ttf) TTF_Quit();  // counted: another display's fonts stay usable
    if (impl_->sdl) {
        // SDL counts the users of a subsystem, so exactly the parts that open() started are given
        // back.
        SDL_QuitSubSystem(impl_->sdlParts);
        // The image library and SDL itself are the process's: only the last display to close
        // shuts them.
        if (--openDisplays == 0) {
            if (impl_->image) IMG_Quit();
            SDL_Quit();
        }
    }
    impl_->ttf = impl_->image = impl_->sdl = false;
    impl_->sdlParts = 0;
    open_ = false;
    inFrame_ = false;
    // Frames of the closed session no longer count, so screenshot() refuses until a new one is
    // presented.
    presented_ = 0;
}

// Opens the display headless if it is still closed. An existing canvas is thrown away and rebuilt
// at the current virtual size, which is how setVirtualScreenSize() resizes it. On failure the
// display stays open but has no renderer, so drawing() is false.
bool Display::enableOffscreen() {
    if (!open_ && !open(true, virtualW_, virtualH_)) return false;
    if (!headless_) return true;  // a window draws already
    destroyRenderer();
    impl_->offscreen =
        SDL_CreateRGBSurfaceWithFormat(0, virtualW_, virtualH_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!impl_->offscreen) {
        lastError_ = std::string("cannot make the offscreen canvas: ") + SDL_GetError();
        return false;
    }
    // The pixels land directly in the surface, which is why screenshot() and readPixel() can take
    // them from there.
    impl_->renderer = SDL_CreateSoftwareRenderer(impl_->offscreen);
    if (!impl_->renderer) {
        lastError_ = std::string("cannot draw offscreen: ") + SDL_GetError();
        SDL_FreeSurface(impl_->offscreen);
        impl_->offscreen = nullptr;
        return false;
    }
    SDL_SetRenderDrawBlendMode(impl_->renderer, SDL_BLENDMODE_BLEND);
    impl_->software = true;
    // Until the first frame is drawn, a screenshot shows black rather than garbage.
    SDL_FillRect(impl_->offscreen, nullptr, SDL_MapRGBA(impl_->offscreen->format, 0, 0, 0, 255));
    return true;
}

bool Display::drawing() const {
    return impl_->renderer != nullptr;
}

bool Display::drawsOnCpu() const {
    return impl_->renderer && impl_->software;
}

void* Display::nativeRenderer() const {
    return impl_->renderer;
}

// In a window this is the renderer's output in real pixels, asked for anew at each call so that
// resizing and fullscreen show at once. Without a window, or when SDL gives no usable size, it is
// the virtual width.
int Display::screenWidth() const {
    if (impl_->window && impl_->renderer) {
        int w = 0, h = 0;
        if (SDL_GetRendererOutputSize(impl_->renderer, &w, &h) == 0 && w > 0) return w;
    }
    return virtualW_;
}

int Display::screenHeight() const {
    if (impl_->window && impl_->renderer) {
        int w = 0, h = 0;
        if (SDL_GetRendererOutputSize(impl_->renderer, &w, &h) == 0 && h > 0) return h;
    }
    return virtualH_;
}

// For an open window this changes only the fallback size; the window itself is not resized. A
// headless canvas is rebuilt, which also retires the textures made for the old renderer.
void Display::setVirtualScreenSize(int w, int h) {
    virtualW_ = std::max(1, w);
    virtualH_ = std::max(1, h);
    if (impl_->offscreen) enableOffscreen();
}

// Event positions come in window units. In a window 800 wide with 1600 pixels of output, x = 100
// becomes 200. Without a window, or with one that reports no size, the point passes through
// unchanged.
Vec2 Display::windowToPixels(int x, int y) const {
    if (!impl_->window) return {static_cast<float>(x), static_cast<float>(y)};
    int ww = 0, wh = 0;
    SDL_GetWindowSize(impl_->window, &ww, &wh);
    if (ww <= 0 || wh <= 0) return {static_cast<float>(x), static_cast<float>(y)};
    return {x * static_cast<float>(screenWidth()) / ww,
            y * static_cast<float>(screenHeight()) / wh};
}

// --- Events ------------------------------------------------------------------------------

int Display::addEventListener(std::function<void(const SDL_Event&)> listener) {
    int id = impl_->nextListener++;
    impl_->listeners.emplace_back(id, std::move(listener));
    return id;
}

void Display::removeEventListener(int id) {
    auto& l = impl_->listeners;
    l.erase(std::remove_if(l.begin(), l.end(), [&](auto& p) { return p.first == id; }), l.end());
}

void Display::handleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            quitRequested_ = true;
            break;
        case SDL_WINDOWEVENT:
            // A hidden window counts as minimised, and beginFrame() then refuses to draw. Any one
            // of the four events below ends that state.
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                event.window.event == SDL_WINDOWEVENT_HIDDEN)
                minimised_ = true;
            else if (event.window.event == SDL_WINDOWEVENT_RESTORED ||
                     event.window.event == SDL_WINDOWEVENT_SHOWN ||
                     event.window.event == SDL_WINDOWEVENT_MAXIMIZED ||
                     event.window.event == SDL_WINDOWEVENT_EXPOSED)
                minimised_ = false;
            break;
        case SDL_KEYDOWN:
            // Holding the key sends repeated key-down events, which would flip the mode back and
            // forth.
            if (event.key.keysym.sym == SDLK_F11 && !event.key.repeat) toggleFullscreen();
            break;
        default:
            break;
    }
}

void Display::pumpEvents() {
    if (!impl_->sdl) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // The display updates its own state first, so listeners already see the new quit and
        // minimised flags.
        handleEvent(event);
        // A listener may add or remove listeners; deliver to the set as it stood.
        auto listeners = impl_->listeners;
        // The copy is taken anew for each event: a listener removed while an event is being
        // delivered may still receive that one, but not the next.
        for (auto& [id, fn] : listeners) fn(event);
    }
}

void Display::toggleFullscreen() {
    if (!impl_->window) return;
    // Desktop fullscreen keeps the monitor's resolution and only stretches the window over it, so
    // the output size changes but the video mode does not.
    bool full = (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(impl_->window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// --- Frames ------------------------------------------------------------------------------

bool Display::beginFrame() {
    // On false no frame has begun and the caller should not draw; a following endFrame() does
    // nothing. Being minimised matters only with a window, so a headless canvas goes on drawing.
    if (!impl_->renderer || suspended_ || (impl_->window && minimised_)) return false;
    inFrame_ = true;
    resetViewport();
    return true;
}

void Display::captureFrame() {
    int w = screenWidth(), h = screenHeight();
    // The copy is reused from frame to frame and made anew only when the output size has changed.
    if (impl_->kept && (impl_->kept->w != w || impl_->kept->h != h)) {
        SDL_FreeSurface(impl_->kept);
        impl_->kept = nullptr;
    }
    if (!impl_->kept)
        impl_->kept = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!impl_->kept) return;
    SDL_RenderSetClipRect(impl_->renderer, nullptr);
    if (SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888,
                             impl_->kept->pixels, impl_->kept->pitch) != 0)
        log_.line(std::string("Display: cannot read the frame back: ") + SDL_GetError());
}

void Display::endFrame() {
    // Without a matching beginFrame() nothing is presented or counted.
    if (!inFrame_) return;
    inFrame_ = false;
    // The frame must be read before it is presented, because the back buffer's content is
    // undefined afterwards.
    if (impl_->window && keepFrames_) captureFrame();
    SDL_RenderPresent(impl_->renderer);
    ++presented_;
}

bool Display::screenshot(const std::string& path) {
    // A canvas holds its own picture. A window has one only when frames are being kept, which is
    // what the hint in the message refers to.
    SDL_Surface* frame = impl_->offscreen ? impl_->offscreen : impl_->kept;
    if (!frame || presented_ == 0) {
        lastError_ = "no frame was drawn to save as " + path +
                     (impl_->window ? " (keep frames before drawing)" : "");
        return false;
    }
    // Bars cleared to transparent black are black on a screen: save the picture opaque.
    SDL_Surface* opaque = SDL_ConvertSurfaceFormat(frame, SDL_PIXELFORMAT_RGB24, 0);
    if (!opaque) {
        lastError_ = std::string("cannot convert the frame: ") + SDL_GetError();
        return false;
    }
    int rc = IMG_SavePNG(opaque, path.c_str());
    // Freed before the result is looked at, so success and failure both release it.
    SDL_FreeSurface(opaque);
    if (rc != 0) {
        lastError_ = "cannot write screenshot " + path + ": " + IMG_GetError();
        return false;
    }
    return true;
}

// Works on the headless canvas only. With a window, or for a point outside the canvas, it returns
// Color::clear().
Color Display::readPixel(int x, int y) const {
    SDL_Surface* s = impl_->offscreen;
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return Color::clear();
    // SDL may hold draw commands back to batch them; flushing makes them reach the surface before
    // it is read.
    SDL_RenderFlush(impl_->renderer);
    // The pitch is the length of a row in bytes and may include padding, so the row is found in
    // bytes first and only then read as 32-bit pixels.
    const Uint8* row =
        static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
    Uint32 value = reinterpret_cast<const Uint32*>(row)[x];
    Uint8 r, g, b, a;
    SDL_GetRGBA(value, s->format, &r, &g, &b, &a);
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

// --- Drawing -----------------------------------------------------------------------------

void Display::setViewport(const PixelRect& rect) {
    // Remembered even without a renderer, and used by clear() as the area to fill. The limit is
    // set as a clip rectangle, not as an SDL viewport, so drawing coordinates stay relative to the
    // whole screen.
    viewport_ = rect;
    if (!impl_->renderer) return;
    SDL_Rect r = toSdl(rect);
    SDL_RenderSetClipRect(impl_->renderer, &r);
}

void Display::resetViewport() {
    setViewport({0, 0, screenWidth(), screenHeight()});
}

void Display::clear(Color color) {
    if (!impl_->renderer) return;
    SDL_Color c = toSdl(color);
    // A clear replaces the pixels (alpha too); blending would keep what was there.
    SDL_SetRenderDrawBlendMode(impl_->renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(impl_->renderer, c.r, c.g, c.b, c.a);
    // Fills the viewport with a rectangle because SDL_RenderClear would ignore the clip and wipe
    // the whole target.
    SDL_Rect r = toSdl(viewport_);
    SDL_RenderFillRect(impl_->renderer, &r);
    SDL_SetRenderDrawBlendMode(impl_->renderer, SDL_BLENDMODE_BLEND);
}

// Unlike clear(), this blends: a colour with alpha 0.5 lets half of what lies beneath show
// through.
void Display::fillRect(const PixelRect& rect, Color color) {
    if (!impl_->renderer) return;
    SDL_Color c = toSdl(color);
    SDL_SetRenderDrawColor(impl_->renderer, c.r, c.g, c.b, c.a);
    SDL_Rect r = toSdl(rect);
    SDL_RenderFillRect(impl_->renderer, &r);
}

void Display::drawQuad(Texture* texture, const QuadVertex corners[4], Color color) {
    drawQuads(texture, corners, 1, color);
}

// Expects four corners per quad in order around it, so that 0 and 2 are opposite. There are two
// paths: upright textured quads on the software renderer are copied as rectangles inside the loop,
// while the others are gathered as triangles and drawn by a single call after it.
void Display::drawQuads(Texture* texture, const QuadVertex* corners, int quadCount, Color color) {
    if (!impl_->renderer || quadCount <= 0) return;
    SDL_Texture* native = texture ? static_cast<SDL_Texture*>(texture->native(*this)) : nullptr;
    if (texture && !native) return;  // missing image: draw nothing rather than a blot
    SDL_Color c = toSdl(color);
    // Tested after rounding to 8 bits, so an alpha of 0.001 already counts as invisible.
    if (c.a == 0) return;
    auto& v = impl_->vertices;
    auto& idx = impl_->indices;
    v.clear();
    idx.clear();
    // Blending an opaque picture changes nothing but costs a read of every pixel.
    const bool blend = !(texture && texture->opaque() && c.a == 255);
    if (native) {
        SDL_SetTextureBlendMode(native, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        if (impl_->software) {
            // Rectangle copies take their tint and alpha from the texture, while the triangles
            // below carry them in their vertices.
            SDL_SetTextureColorMod(native, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(native, c.a);
        }
    }
    // Without a texture the size is not used for sampling; 1 merely stands in so that the values
    // are defined.
    const float tw = texture ? static_cast<float>(texture->width()) : 1;
    const float th = texture ? static_cast<float>(texture->height()) : 1;
    for (int q = 0; q < quadCount; ++q) {
        const QuadVertex* in = corners + static_cast<std::ptrdiff_t>(q) * 4;
        // Upright quads are drawn as rectangle copies, which round each rectangle on its own;
        // snapping the corners to whole pixels first keeps neighbours without a gap.
        bool upright = in[0].position.y == in[1].position.y &&
                       in[1].position.x == in[2].position.x &&
                       in[2].position.y == in[3].position.y && in[3].position.x == in[0].position.x;
        if (upright && native && impl_->software) {
            // The software renderer fills textured triangles through a scratch surface the
            // size of the triangle: a plain rectangle copy is many times cheaper.
            float x0 = std::round(in[0].position.x), x1 = std::round(in[2].position.x);
            float y0 = std::round(in[0].position.y), y1 = std::round(in[2].position.y);
            // Corners 0 and 2 are opposite, so between them they give both edges in each
            // direction, on the screen and in the texture.
            float u0 = in[0].uv.x, u1 = in[2].uv.x, v0 = in[0].uv.y, v1 = in[2].uv.y;
            int flip = SDL_FLIP_NONE;
            // A mirror image arises only when one of the two directions runs backwards. Screen x
            // from 100 to 50 with u from 0 to 1 is flipped; if u ran from 1 to 0 as well, the two
            // would cancel out.
            if ((x1 < x0) != (u1 < u0)) flip |= SDL_FLIP_HORIZONTAL;
            if ((y1 < y0) != (v1 < v0)) flip |= SDL_FLIP_VERTICAL;
            SDL_Rect src;
            // Turns texture fractions into whole pixels: u from 0.25 to 0.5 of a 64-pixel texture
            // gives x = 16 and a width of 16. Both edges are rounded and then subtracted, and the
            // size is kept at 1 or more so that a very thin strip still has a pixel to show.
            src.x = static_cast<int>(std::lround(std::min(u0, u1) * tw));
            src.y = static_cast<int>(std::lround(std::min(v0, v1) * th));
            src.w = std::max(1, static_cast<int>(std::lround(std::max(u0, u1) * tw)) - src.x);
            src.h = std::max(1, static_cast<int>(std::lround(std::max(v0, v1) * th)) - src.y);
            SDL_FRect dst{std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
            // Edges at 10.1 and 10.4 both round to 10, so such a sliver covers no pixel and is
            // skipped.
            if (dst.w <= 0 || dst.h <= 0) continue;
            // Scaling (and mirroring) on the CPU costs a pass over the picture with a
            // scratch surface each time; a copy made once at this size is a plain blit.
            int dw = static_cast<int>(dst.w), dh = static_cast<int>(dst.h);
            // A quad at its original size and not mirrored needs no prepared copy and goes
            // straight to the plain copy below. So does one for which scaledNative() returns
            // nothing; SDL then does the scaling itself.
            if (dw != src.w || dh != src.h || flip != SDL_FLIP_NONE) {
                const std::vector<PixelRect>* content = nullptr;
                if (auto* scaled = static_cast<SDL_Texture*>(texture->scaledNative(
                        *this, {src.x, src.y, src.w, src.h}, dw, dh, flip, presented_, &content))) {
                    SDL_SetTextureColorMod(scaled, c.r, c.g, c.b);
                    SDL_SetTextureAlphaMod(scaled, c.a);
                    SDL_SetTextureBlendMode(scaled,
                                            blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
                    // Without blending, or without a list of the parts that hold something, the
                    // whole scaled picture is copied in one go.
                    if (!blend || !content) {
                        SDL_FRect at{dst.x, dst.y, static_cast<float>(dw), static_cast<float>(dh)};
                        SDL_RenderCopyF(impl_->renderer, scaled, nullptr, &at);
                        continue;
                    }
                    // Blending a fully transparent pixel leaves the screen as it is.
                    for (const PixelRect& part : *content) {
                        SDL_Rect from = toSdl(part);
                        // The parts are measured in pixels of the scaled picture, so the same
                        // numbers serve as the source and, moved by the quad's corner, as the
                        // place on the screen.
                        SDL_FRect at{dst.x + static_cast<float>(part.x),
                                     dst.y + static_cast<float>(part.y), static_cast<float>(part.w),
                                     static_cast<float>(part.h)};
                        SDL_RenderCopyF(impl_->renderer, scaled, &from, &at);
                    }
                    continue;
                }
            }
            SDL_RenderCopyExF(impl_->renderer, native, &src, &dst, 0, nullptr,
                              static_cast<SDL_RendererFlip>(flip));
            continue;
        }
        // Indices count over the whole batch: the second quad's corners start at 4, so its
        // triangles are 4 5 6 and 4 6 7.
        int base = static_cast<int>(v.size());
        for (int k = 0; k < 4; ++k) {
            Vec2 p = in[k].position;
            if (upright) p = {std::round(p.x), std::round(p.y)};
            v.push_back(SDL_Vertex{{p.x, p.y}, c, {in[k].uv.x, in[k].uv.y}});
        }
        // Two triangles share the diagonal from corner 0 to corner 2, which is why the corners
        // must go around the quad and not across it.
        for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(base + k);
    }
    // Empty when all quads were copied as rectangles or skipped.
    if (!v.empty())
        SDL_RenderGeometry(impl_->renderer, native, v.data(), static_cast<int>(v.size()),
                           idx.data(), static_cast<int>(idx.size()));
}

// The source is in texture pixels and the destination in screen pixels. In a 64-pixel wide texture
// a source with x = 16 and w = 16 becomes u from 0.25 to 0.5. The size check also keeps these
// divisions away from zero.
void Display::drawImage(Texture* texture, const PixelRect& source, const PixelRect& dest,
                        Color color) {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return;
    float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
    float u0 = source.x / tw, u1 = (source.x + source.w) / tw;
    float v0 = source.y / th, v1 = (source.y + source.h) / th;
    float x0 = static_cast<float>(dest.x), x1 = static_cast<float>(dest.x + dest.w);
    float y0 = static_cast<float>(dest.y), y1 = static_cast<float>(dest.y + dest.h);
    QuadVertex q[4] = {
        {{x0, y0}, {u0, v0}}, {{x1, y0}, {u1, v0}}, {{x1, y1}, {u1, v1}}, {{x0, y1}, {u0, v1}}};
    drawQuads(texture, q, 1, color);
}

// Without an engine there is no display to ask, so the default size stands in and layout code
// still gets a usable number.
int Screen::width(const Engine* engine) {
    return engine ? engine->services().display().screenWidth() : Display::kDefaultWidth;
}

int Screen::height(const Engine* engine) {
    return engine ? engine->services().display().screenHeight() : Display::kDefaultHeight;
}

}  // namespace hop
