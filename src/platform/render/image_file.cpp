/*
 * Turns a grid of float colours into a 32-bit surface and hands it to SDL_image to be written as a
 * PNG. The size is checked before anything is allocated, and each failure returns false with a
 * reason if the caller passed a string for one.
 */
#include "platform/render/image_file.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace hop {

bool savePng(const std::string& path, int w, int h, const std::vector<Color>& pixels,
             std::string* error) {
    if (w <= 0 || h <= 0 || pixels.size() != static_cast<size_t>(w) * static_cast<size_t>(h)) {
        if (error)
            *error = "picture for " + path + " has " + std::to_string(pixels.size()) +
                     " pixels, not " + std::to_string(w) + " x " + std::to_string(h);
        return false;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        if (error) *error = std::string("cannot make a picture: ") + SDL_GetError();
        return false;
    }
    // The clamp has to come first: 1.2 * 255 = 306 would wrap to 50 in a Uint8. Inside the range
    // values are rounded, so 0.5 gives 127.5 and is stored as 128.
    auto byte = [](float v) {
        return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    for (int y = 0; y < h; ++y) {
        // Rows are found through the pitch, which is in bytes and may be larger than w * 4.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) +
                                              static_cast<std::ptrdiff_t>(y) * s->pitch);
        for (int x = 0; x < w; ++x) {
            const Color& c = pixels[static_cast<size_t>(y) * w + x];
            row[x] = SDL_MapRGBA(s->format, byte(c.r), byte(c.g), byte(c.b), byte(c.a));
        }
    }
    int rc = IMG_SavePNG(s, path.c_str());
    // Freed before the result is looked at, so success and failure both release the surface.
    SDL_FreeSurface(s);
    if (rc != 0) {
        if (error) *error = "cannot write " + path + ": " + IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace hop
