/*
 * Loads pictures and atlases and keeps their renderer copies in step with the display. A Texture
 * starts as a path; its size comes from the file header, its pixels are decoded and uploaded by
 * native(), and scaledNative() adds ready-scaled copies on top of that upload. SDL textures belong
 * to a renderer, so each stored handle is paired with a life token and is destroyed only while
 * that renderer still exists. Atlases cut a shared Texture into named Sprites, which Sprites finds
 * by name and hands out by value.
 */
#include "platform/render/sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <unordered_map>

#include "platform/engine/log.h"

namespace hop {
namespace fs = std::filesystem;

std::string assetDirectory() {
    // A variable that is set but empty counts as unset, and the built-in directory is used.
    if (const char* env = std::getenv("HOPSTONE_ASSETS"); env && *env) return env;
    return HOPSTONE_ASSET_DIR;
}

// --- Texture -----------------------------------------------------------------------------

Texture::Texture(std::string path) : path_(std::move(path)) {}

Texture::~Texture() {
    dropScaledCopies();
    // Destroying a renderer frees its textures too, so once the life token has expired the handle
    // is dead and must not be destroyed again. The surface belongs to no renderer and is always
    // freed.
    if (texture_ && !life_.expired()) SDL_DestroyTexture(static_cast<SDL_Texture*>(texture_));
    if (surface_) SDL_FreeSurface(static_cast<SDL_Surface*>(surface_));
}

// Takes ownership of `surface`, which the destructor frees. A null one still yields an object,
// marked failed and sized 0 x 0, so callers need no null check and native() gives up at once.
std::shared_ptr<Texture> Texture::fromSurface(void* surface, std::string label) {
    auto t = std::make_shared<Texture>(std::move(label));
    t->surface_ = surface;
    if (auto* s = static_cast<SDL_Surface*>(surface)) {
        t->w_ = s->w;
        t->h_ = s->h;
    } else {
        t->w_ = t->h_ = 0;
        t->failed_ = true;
    }
    return t;
}

std::shared_ptr<Texture> Texture::softDot(int size) {
    // Two pixels at least, which keeps the radius from being 0 in the divisions below.
    size = std::max(2, size);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return fromSurface(nullptr, "soft dot");
    float r = size * 0.5f;
    for (int y = 0; y < size; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) +
                                              static_cast<std::ptrdiff_t>(y) * s->pitch);
        for (int x = 0; x < size; ++x) {
            // Distance from the centre in radii, measured at the middle of each pixel so that the
            // dot is symmetric.
            float dx = (x + 0.5f - r) / r, dy = (y + 0.5f - r) / r;
            float d = std::sqrt(dx * dx + dy * dy);
            // Solid out to d = 0.6, where (1 - 0.6) * 2.5 = 1, then fading to 0 at the rim: d =
            // 0.8 gives 0.5.
            float a = std::clamp((1.0f - d) * 2.5f, 0.0f, 1.0f);
            row[x] = SDL_MapRGBA(s->format, 255, 255, 255, static_cast<Uint8>(a * 255));
        }
    }
    return fromSurface(s, "soft dot");
}

// --- Textures ----------------------------------------------------------------------------

Textures::Textures(Log& log)
    : registry_(log, "Textures", "", nullptr, [](const std::string& path, std::string*) {
          return std::make_shared<Texture>(path);  // read when first drawn or measured
      }) {}

std::shared_ptr<Texture> Textures::load(const std::string& path) {
    return registry_.get(path);
}

void Textures::releaseUploads() {
    registry_.forEach([](Texture& texture) { texture.releaseUpload(); });
}

// Gives up only what the renderer holds. The surface, the size and the failed mark stay, and the
// next native() uploads again.
void Texture::releaseUpload() {
    dropScaledCopies();
    if (texture_ && !life_.expired()) SDL_DestroyTexture(static_cast<SDL_Texture*>(texture_));
    texture_ = nullptr;
}

void Texture::readSize() const {
    // A negative width means the size was not read yet. It becomes 0 before the file is opened, so
    // an unreadable file is tried once here and then reads as 0 x 0.
    if (w_ >= 0) return;
    w_ = h_ = 0;
    // The PNG header holds the size: signature (8), chunk length (4), "IHDR", width, height.
    std::ifstream in(path_, std::ios::binary);
    unsigned char head[24] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return;
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (std::memcmp(head, sig, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) return;
    // PNG numbers are stored with the highest byte first: 00 00 02 00 is 2 * 256 = 512.
    auto be = [&](int at) {
        return static_cast<int>((head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) |
                                head[at + 3]);
    };
    w_ = be(16);
    h_ = be(20);
}

int Texture::width() const {
    readSize();
    return w_;
}

int Texture::height() const {
    readSize();
    return h_;
}

// Returns the picture's texture for the display's present renderer, decoding and uploading it if
// needed; nullptr without a renderer or after a failure. The handle stays owned by this object.
void* Texture::native(Display& display) {
    auto* renderer = static_cast<SDL_Renderer*>(display.nativeRenderer());
    if (!renderer) return nullptr;
    // The generation is compared as well as the display, because one display can replace its
    // renderer and leave the old handle useless.
    if (texture_ && madeBy_ == &display && generation_ == display.rendererGeneration())
        return texture_;
    if (texture_ && !life_.expired()) SDL_DestroyTexture(static_cast<SDL_Texture*>(texture_));
    texture_ = nullptr;  // made for a renderer that is gone
    // A failure is remembered, so a broken file is not read and logged again on every frame.
    if (failed_) return nullptr;
    SDL_Surface* image = static_cast<SDL_Surface*>(surface_);
    const bool fromFile = !image;
    if (fromFile) {
        image = IMG_Load(path_.c_str());
        if (!image) {
            failed_ = true;
            display.log().line("Texture: cannot load image " + path_ + ": " + IMG_GetError());
            return nullptr;
        }
        // Palette PNGs keep their transparency only through an explicit conversion.
        if (image->format->format != SDL_PIXELFORMAT_ARGB8888) {
            SDL_Surface* converted = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_ARGB8888, 0);
            if (converted) {
                SDL_FreeSurface(image);
                image = converted;
            }
        }
        w_ = image->w;
        h_ = image->h;
        // The scan reads 32-bit ARGB words, so a picture whose conversion failed is not scanned
        // and counts as not opaque. One pixel with alpha below 255 ends the search.
        opaque_ = image->format->format == SDL_PIXELFORMAT_ARGB8888;
        for (int y = 0; y < image->h && opaque_; ++y) {
            auto* row =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(image->pixels) +
                                                static_cast<std::ptrdiff_t>(y) * image->pitch);
            for (int x = 0; x < image->w; ++x)
                if ((row[x] >> 24) != 0xFF) {
                    opaque_ = false;
                    break;
                }
        }
    }
    SDL_Texture* t = nullptr;
    if (display.drawsOnCpu() && image->format->format == SDL_PIXELFORMAT_ARGB8888) {
        // A CPU renderer's texture is plain memory; a streaming one can be read back when a
        // scaled copy is made, so the decoded image need not be kept beside it.
        t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                              image->w, image->h);
        // If the pixels cannot be copied in, t goes back to null and the general upload below is
        // tried instead.
        if (t && SDL_UpdateTexture(t, nullptr, image->pixels, image->pitch) != 0) {
            SDL_DestroyTexture(t);
            t = nullptr;
        }
    }
    if (!t) t = SDL_CreateTextureFromSurface(renderer, image);
    // A file's pixels are read again from disk when a new renderer needs them; pictures made
    // in memory (labels) have nowhere to come back from and keep theirs.
    if (fromFile) SDL_FreeSurface(image);
    if (!t) {
        failed_ = true;
        display.log().line("Texture: cannot upload image " + path_ + ": " + SDL_GetError());
        return nullptr;
    }
    // Set for both ways of making the texture, so they draw alike.
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t,
                            display.smoothScaling() ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    // These four are recorded together: the next call compares the first three, and the last tells
    // whether the handle may still be destroyed.
    texture_ = t;
    madeBy_ = &display;
    generation_ = display.rendererGeneration();
    life_ = display.rendererLife();
    return texture_;
}

namespace {

constexpr size_t kMaxScaledCopies = 64;  // per texture: an atlas serves many sprites
constexpr long kScaledCopyIdleFrames = 120;
constexpr int kBandRows = 32;

/// Bands of rows of an ARGB picture, each cut to the columns holding a pixel that is not
/// fully transparent; rows with none are left out. Sky layers are empty above the horizon,
/// and blending nothing there is most of their cost.
std::vector<PixelRect> contentBands(SDL_Surface* s) {
    std::vector<PixelRect> bands;
    const auto* px = static_cast<const Uint8*>(s->pixels);
    PixelRect band;
    // lo > hi means that no band is open; flush() returns to that state.
    int lo = s->w, hi = -1;
    // Closes the open band, if any; `endRow` is the first row no longer in it.
    auto flush = [&](int endRow) {
        if (hi >= lo) bands.push_back({lo, band.y, hi - lo + 1, endRow - band.y});
        lo = s->w;
        hi = -1;
    };
    // Say rows 2 and 3 hold pixels in columns 3 to 5 and 2 to 4, and row 4 is empty. The band
    // grows to lo = 2, hi = 5 and is closed at row 4 as {2, 2, 4, 2}.
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(px + static_cast<std::ptrdiff_t>(y) * s->pitch);
        int first = 0, last = s->w - 1;
        while (first < s->w && (row[first] >> 24) == 0) ++first;
        while (last > first && (row[last] >> 24) == 0) --last;
        // In an empty row `first` runs to the width, and the search from the right then stops at
        // once.
        bool empty = first == s->w;
        // Closed before this row is merged, so a band holds at most kBandRows rows and a full one
        // is followed directly by the next. Short bands keep one wide row from widening the whole
        // picture.
        if (hi >= lo && (empty || y - band.y >= kBandRows)) flush(y);
        if (empty) continue;
        if (hi < lo) band.y = y;
        lo = std::min(lo, first);
        hi = std::max(hi, last);
    }
    flush(s->h);
    return bands;
}

}  // namespace

void Texture::dropScaledCopies() {
    // The copies have a life token of their own, since they may come from an earlier renderer than
    // texture_ does.
    bool alive = !scaledLife_.expired();
    for (ScaledCopy& c : scaled_)
        if (c.texture && alive) SDL_DestroyTexture(static_cast<SDL_Texture*>(c.texture));
    scaled_.clear();
}

// Needs native() to have succeeded for the same display just before, as it reads texture_. Fills
// copy.content and returns the new texture, or nullptr when no faithful copy can be made.
void* Texture::makeScaledCopy(Display& display, ScaledCopy& copy) {
    auto* renderer = static_cast<SDL_Renderer*>(display.nativeRenderer());
    auto* native = static_cast<SDL_Texture*>(texture_);
    if (!renderer || !native) return nullptr;
    // The picture's pixels: a label's own surface, or the file's as the renderer holds them.
    SDL_Surface* image = static_cast<SDL_Surface*>(surface_);
    SDL_Surface* view = nullptr;
    if (!image) {
        void* pixels = nullptr;
        int pitch = 0;
        // SDL locks streaming textures only, so a file's picture that was uploaded in the other
        // way ends here without a copy.
        if (SDL_LockTexture(native, nullptr, &pixels, &pitch) != 0) return nullptr;
        // Wraps the locked memory without copying it, so the view is valid only until the texture
        // is unlocked.
        view = SDL_CreateRGBSurfaceWithFormatFrom(pixels, width(), height(), 32, pitch,
                                                  SDL_PIXELFORMAT_ARGB8888);
        image = view;
    }
    // Frees the view before the memory under it is unlocked. A label's own surface has no view and
    // needs neither step.
    auto release = [&] {
        if (!view) return;
        SDL_FreeSurface(view);
        SDL_UnlockTexture(native);
    };
    // Other formats or a colour key go through conversions when uploaded: the copy would
    // not match the picture the renderer holds.
    SDL_Surface* scaled =
        image && image->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_HasColorKey(image)
            ? SDL_CreateRGBSurfaceWithFormat(0, copy.w, copy.h, 32, SDL_PIXELFORMAT_ARGB8888)
            : nullptr;
    if (!scaled) {
        release();
        return nullptr;
    }
    // The raw pixels: tint, alpha and blending are applied when the copy is drawn.
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetSurfaceBlendMode(image, &blend);
    // Blending would mix the pixels into the blank target and change their colour and alpha. The
    // old mode is put back after the scaling, as a label's surface lives on.
    SDL_SetSurfaceBlendMode(image, SDL_BLENDMODE_NONE);
    SDL_Rect from{copy.source.x, copy.source.y, copy.source.w, copy.source.h};
    SDL_Rect to{0, 0, copy.w, copy.h};
    // Scaled the way the renderer would scale the picture itself, so the copy looks the same.
    SDL_ScaleMode mode = SDL_ScaleModeNearest;
    SDL_GetTextureScaleMode(native, &mode);
    int rc = mode == SDL_ScaleModeNearest ? SDL_BlitScaled(image, &from, scaled, &to)
                                          : SDL_SoftStretchLinear(image, &from, scaled, &to);
    SDL_SetSurfaceBlendMode(image, blend);
    release();
    if (rc != 0) {
        SDL_FreeSurface(scaled);
        return nullptr;
    }
    // The flip is worked into the pixels, so the copy is already mirrored when it is drawn.
    if (copy.flip) {
        auto* px = static_cast<Uint8*>(scaled->pixels);
        const int pitch = scaled->pitch;
        if (copy.flip & SDL_FLIP_HORIZONTAL)
            for (int y = 0; y < copy.h; ++y) {
                auto* row = reinterpret_cast<Uint32*>(px + static_cast<std::ptrdiff_t>(y) * pitch);
                std::reverse(row, row + copy.w);
            }
        // Half the rows are enough, as each swap settles two: with 5 rows, 0 and 1 trade with 4
        // and 3, and row 2 stays.
        if (copy.flip & SDL_FLIP_VERTICAL)
            for (int y = 0; y < copy.h / 2; ++y)
                std::swap_ranges(px + static_cast<std::ptrdiff_t>(y) * pitch,
                                 px + static_cast<std::ptrdiff_t>(y) * pitch + copy.w * 4,
                                 px + static_cast<std::ptrdiff_t>(copy.h - 1 - y) * pitch);
    }
    // Taken after flipping, so the bands fit the copy as it will be drawn, and before the surface
    // is freed.
    copy.content = contentBands(scaled);
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, scaled);
    SDL_FreeSurface(scaled);
    return t;
}

// Gives a copy of `source` at exactly w x h pixels, or nullptr when there is none yet. A size
// asked for first in frame 10 is only noted, also if asked again in that frame; the copy is made
// when it is asked for in a later one. A sprite whose size changes every frame therefore never
// pays for copies.
void* Texture::scaledNative(Display& display, const PixelRect& source, int w, int h, int flip,
                            long frame, const std::vector<PixelRect>** content) {
    if (w <= 0 || h <= 0 || !native(display)) return nullptr;
    int generation = display.rendererGeneration();
    if (scaledGeneration_ != generation || scaledBy_ != &display) {
        dropScaledCopies();  // copies of another renderer: freed while it lives, else gone with it
        scaledGeneration_ = generation;
        scaledBy_ = &display;
        scaledLife_ = display.rendererLife();
    }
    ScaledCopy* hit = nullptr;
    for (ScaledCopy& c : scaled_)
        if (c.source == source && c.w == w && c.h == h && c.flip == flip) {
            hit = &c;
            break;
        }
    if (!hit) {
        // Forget sizes nobody asked for lately, then the longest unused if still full.
        auto idle = [&](const ScaledCopy& c) {
            return frame - c.lastFrame > kScaledCopyIdleFrames;
        };
        // The handles are destroyed before the entries are erased, because after remove_if they
        // could no longer be found. With an idle limit of 120, a copy last used in frame 100
        // survives frame 220 and goes in frame 221.
        for (ScaledCopy& c : scaled_)
            if (c.texture && idle(c)) SDL_DestroyTexture(static_cast<SDL_Texture*>(c.texture));
        scaled_.erase(std::remove_if(scaled_.begin(), scaled_.end(), idle), scaled_.end());
        // One entry is about to be added, so removing one is enough to keep the list within its
        // limit.
        if (scaled_.size() >= kMaxScaledCopies) {
            auto oldest = std::min_element(
                scaled_.begin(), scaled_.end(),
                [](const ScaledCopy& a, const ScaledCopy& b) { return a.lastFrame < b.lastFrame; });
            if (oldest->texture) SDL_DestroyTexture(static_cast<SDL_Texture*>(oldest->texture));
            scaled_.erase(oldest);
        }
        ScaledCopy c;
        c.source = source;
        c.w = w;
        c.h = h;
        c.flip = flip;
        c.firstFrame = c.lastFrame = frame;
        scaled_.push_back(c);
        return nullptr;
    }
    hit->lastFrame = frame;
    // The failed mark stops an impossible copy from being tried again on each frame.
    if (!hit->texture && !hit->failed && frame != hit->firstFrame) {
        hit->texture = makeScaledCopy(display, *hit);
        hit->failed = hit->texture == nullptr;
    }
    // Points into an entry of scaled_, so the caller must use it before entries are added or
    // dropped. It is left untouched when the size was not known yet.
    if (content) *content = &hit->content;
    return hit->texture;
}

// --- SpriteAtlas -------------------------------------------------------------------------

std::shared_ptr<SpriteAtlas> SpriteAtlas::loadFile(const std::string& jsonPath, Textures& textures,
                                                   std::string* error) {
    // Gives each failure the same prefix with the atlas path. One bad sprite fails the whole
    // atlas, so no half-filled one is returned.
    auto fail = [&](const std::string& why) -> std::shared_ptr<SpriteAtlas> {
        if (error) *error = "sprite atlas " + jsonPath + ": " + why;
        return nullptr;
    };
    std::ifstream in(jsonPath);
    if (!in) return fail("file not found");
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        return fail(std::string("not valid JSON (") + e.what() + ")");
    }
    if (!doc.is_object()) return fail("the top level must be an object");
    if (!doc.contains("image") || !doc["image"].is_string())
        return fail("\"image\" (the PNG file name) is missing");
    if (!doc.contains("sprites") || !doc["sprites"].is_object())
        return fail("\"sprites\" (an object of named rectangles) is missing");
    float ppu = 100;
    if (doc.contains("ppu")) {
        if (!doc["ppu"].is_number() || doc["ppu"].get<float>() <= 0)
            return fail("\"ppu\" must be a positive number");
        ppu = doc["ppu"].get<float>();
    }
    float scale = 1;
    if (doc.contains("scale")) {
        if (!doc["scale"].is_number() || doc["scale"].get<float>() <= 0 ||
            doc["scale"].get<float>() > 1)
            return fail("\"scale\" must be a number above 0 and at most 1");
        scale = doc["scale"].get<float>();
    }
    // The image name is taken relative to the folder of the JSON file, not to the working
    // directory.
    std::string image =
        (fs::path(jsonPath).parent_path() / doc["image"].get<std::string>()).string();
    auto texture = textures.load(image);
    // width() reads only the header, so checking an atlas does not decode its picture.
    if (texture->width() <= 0) return fail("image " + image + " is missing or not a PNG");

    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->path_ = jsonPath;
    for (auto& item : doc["sprites"].items()) {
        // Named rather than unpacked: clang (and so clang-tidy) cannot capture a structured
        // binding in the lambda below.
        const std::string& name = item.key();
        auto& e = item.value();
        // The fallback stands in for an absent optional key only; a key holding something other
        // than a number gives nothing, as a missing required one does.
        auto num = [&](const char* key, float fallback, bool required) -> std::optional<float> {
            if (!e.contains(key)) {
                if (required) return std::nullopt;
                return fallback;
            }
            if (!e[key].is_number()) return std::nullopt;
            return e[key].get<float>();
        };
        if (!e.is_object()) return fail("sprite \"" + name + "\" must be an object");
        auto x = num("x", 0, true), y = num("y", 0, true), w = num("w", 0, true),
             h = num("h", 0, true), px = num("px", 0.5f, false), py = num("py", 0.5f, false);
        if (!x || !y || !w || !h || !px || !py)
            return fail("sprite \"" + name + "\" needs numbers x, y, w, h (and px, py)");
        Sprite s;
        s.texture = texture;
        s.name = name;
        // Fractions are cut off, so 10.7 becomes 10, and the bounds are checked on the whole
        // numbers.
        s.rect = {static_cast<int>(*x), static_cast<int>(*y), static_cast<int>(*w),
                  static_cast<int>(*h)};
        // The far edges may touch the image's: x = 96 with w = 32 fits a picture 128 wide, x = 97
        // does not.
        if (s.rect.w <= 0 || s.rect.h <= 0 || s.rect.x < 0 || s.rect.y < 0 ||
            s.rect.x + s.rect.w > texture->width() || s.rect.y + s.rect.h > texture->height())
            return fail("sprite \"" + name + "\" lies outside the " +
                        std::to_string(texture->width()) + "x" + std::to_string(texture->height()) +
                        " image");
        s.pivot = {*px, *py};
        s.pixelsPerUnit = ppu;
        s.pixelScale = scale;
        if (e.contains("border")) {
            const auto& b = e["border"];
            if (!b.is_array() || b.size() != 4)
                return fail("sprite \"" + name +
                            "\": \"border\" must be [left, top, right, bottom]");
            for (int i = 0; i < 4; ++i) {
                if (!b[i].is_number())
                    return fail("sprite \"" + name + "\": border values must be numbers");
                // Negative borders are raised to 0.
                s.border[i] = std::max(0, b[i].get<int>());
            }
        }
        atlas->sprites_.emplace(name, std::move(s));
    }
    return atlas;
}

// The pointer refers to the atlas's own entry, so it is good only while the atlas lives.
const Sprite* SpriteAtlas::find(std::string_view name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

std::vector<std::string> SpriteAtlas::names() const {
    std::vector<std::string> out;
    out.reserve(sprites_.size());
    for (auto& [name, s] : sprites_) out.push_back(name);
    return out;
}

// Collects prefix0, prefix1 and so on up to the first gap: with run0, run1 and run3 it returns two
// sprites. Numbers are written without leading zeros, and a missing 0 gives an empty list.
std::vector<Sprite> SpriteAtlas::sequence(std::string_view prefix) const {
    std::vector<Sprite> out;
    for (int i = 0;; ++i) {
        const Sprite* s = find(std::string(prefix) + std::to_string(i));
        if (!s) break;
        out.push_back(*s);
    }
    return out;
}

// --- Sprites -----------------------------------------------------------------------------

Sprites::Sprites(Textures& textures)
    : textures_(textures),
      atlases_(
          textures.log(), "Sprites", ".json",
          [](std::string_view name) {
              // Lists where an atlas may lie, in this order: for "hero" it is sprites/hero.json,
              // ui/hero.json, backgrounds/hero.json, then hero/hero.json.
              fs::path root = assetDirectory();
              std::vector<std::string> places;
              for (const char* dir : {"sprites", "ui", "backgrounds"})
                  places.push_back((root / dir / (std::string(name) + ".json")).string());
              places.push_back((root / name / (std::string(name) + ".json")).string());
              return places;
          },
          [this](const std::string& path,
                 std::string* error) -> std::shared_ptr<const SpriteAtlas> {
              return SpriteAtlas::loadFile(path, textures_, error);
          }) {}

std::shared_ptr<const SpriteAtlas> Sprites::atlas(std::string_view name) {
    return atlases_.get(name);
}

// Returns a copy that shares the atlas's texture. An unknown atlas or sprite gives an empty
// Sprite, so callers can test valid() instead of handling an error.
Sprite Sprites::get(std::string_view atlasName, std::string_view sprite) {
    auto a = atlas(atlasName);
    if (!a) return {};
    if (const Sprite* s = a->find(sprite)) return *s;
    atlases_.warnOnce("Sprites: atlas \"" + std::string(atlasName) + "\" has no sprite \"" +
                      std::string(sprite) + "\"");
    return {};
}

// Makes one sprite of a whole PNG, named after the file without its extension. A scale of 0 or
// less is replaced by 100, since drawing divides by it.
Sprite Sprites::image(const std::string& pngPath, float pixelsPerUnit, Vec2 pivot) {
    auto t = textures_.load(pngPath);
    if (t->width() <= 0) {
        atlases_.warnOnce("Sprites: image " + pngPath + " is missing or not a PNG");
        return {};
    }
    Sprite s;
    s.texture = t;
    s.name = fs::path(pngPath).stem().string();
    s.rect = {0, 0, t->width(), t->height()};
    s.pivot = pivot;
    s.pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    return s;
}

// Sprites handed out earlier share ownership of their texture, so their pictures outlive this
// call.
void Sprites::reset() {
    atlases_.reset();
    textures_.clear();
}

}  // namespace hop
