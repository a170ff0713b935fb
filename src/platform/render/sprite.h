#pragma once
// Sprites cut from atlases: a PNG plus a JSON description with the same base name.
//   {"image": "hero1.png", "ppu": 64,
//    "sprites": {"hero1_idle_0": {"x": 0, "y": 0, "w": 160, "h": 208, "px": 0.5, "py": 0.06,
//                                  "border": [l, t, r, b]}}}
// x, y, w, h are PNG pixels with y from the top; px, py place the pivot as fractions of the
// width from the left and of the height from the bottom; border (optional) gives the
// 9-slice margins in pixels. An optional "scale" (0 < s <= 1) says the PNG holds the art at
// s times the size it was drawn at (ppu is scaled with it): the UI, which sizes 9-slice
// margins in drawn pixels, divides by it.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/asset_registry.h"
#include "platform/engine/math.h"
#include "platform/render/display.h"

namespace hop {

/// One PNG, decoded on first draw and uploaded once per renderer; the decoded pixels are freed
/// once uploaded (a new renderer reads the file again). Shared by every sprite cut from it;
/// a game's Textures keys them by file path.
class Texture {
  public:
    explicit Texture(std::string path);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    const std::string& path() const { return path_; }
    /// Image size in pixels, read from the PNG header without decoding; 0 when unreadable.
    int width() const;
    int height() const;
    /// The renderer texture for `display`'s renderer, made on demand; nullptr when the file
    /// is missing or broken (the problem is logged once) or nothing draws.
    void* native(Display& display);

    /// Every pixel fully opaque (known once the image was decoded): drawn without blending.
    bool opaque() const { return opaque_; }

    /// For renderers that draw on the CPU: a renderer texture holding the `source` part of
    /// the image already scaled to w x h (and mirrored by `flip`, SDL_RendererFlip bits), so
    /// that a picture drawn at the same size frame after frame (sky layers, terrain tiles)
    /// is scaled once rather than every frame. `frame` is the caller's frame count. Returns
    /// nullptr until the same size was asked for in an earlier frame too (a sprite that
    /// changes size every frame would only fill memory), or when no copy can be made; the
    /// caller then draws the plain way.
    /// `content`, when given, receives the parts of the copy that hold any pixel that is not
    /// fully transparent: a blended draw may skip the rest, which would leave the screen as
    /// it is.
    void* scaledNative(Display& display, const PixelRect& source, int w, int h, int flip,
                       long frame, const std::vector<PixelRect>** content = nullptr);

    /// A texture that does not come from a file (text labels, test patterns): takes an
    /// SDL_Surface* (as void*) and owns it.
    static std::shared_ptr<Texture> fromSurface(void* surface, std::string label);
    /// A white disc of `size` pixels fading to transparent at the rim (particles).
    static std::shared_ptr<Texture> softDot(int size);

  private:
    friend class Textures;
    struct ScaledCopy {
        PixelRect source;
        int w = 0, h = 0, flip = 0;
        void* texture = nullptr;  // SDL_Texture*, made on the second frame it is asked for
        std::vector<PixelRect> content;
        long firstFrame = 0, lastFrame = 0;
        bool failed = false;  // no copy could be made: draw the plain way, do not retry
    };
    void readSize() const;
    /// Frees the upload and the scaled copies; the next draw reads the file again.
    void releaseUpload();
    void dropScaledCopies();
    void* makeScaledCopy(Display& display, ScaledCopy& copy);
    std::string path_;
    void* surface_ = nullptr;  // SDL_Surface* of a picture made in memory; files keep none
    void* texture_ = nullptr;  // SDL_Texture*
    // The renderer texture_ belongs to: its display, that display's renderer generation, and
    // a weak hold on that renderer's life (freeing a texture of a destroyed renderer crashes).
    const Display* madeBy_ = nullptr;
    int generation_ = -1;
    std::weak_ptr<const int> life_;
    mutable int w_ = -1, h_ = -1;
    bool failed_ = false;
    bool opaque_ = false;
    std::vector<ScaledCopy> scaled_;
    const Display* scaledBy_ = nullptr;
    int scaledGeneration_ = -1;
    std::weak_ptr<const int> scaledLife_;
};

struct Sprite {
    std::shared_ptr<Texture> texture;
    std::string name;
    PixelRect rect;          // in the PNG, y from the top
    Vec2 pivot{0.5f, 0.5f};  // fractions from the left and from the bottom
    float pixelsPerUnit = 100;
    int border[4] = {0, 0, 0, 0};  // left, top, right, bottom in pixels (9-slice)
    float pixelScale = 1;          // PNG pixels per drawn pixel (the atlas's "scale")

    bool valid() const { return texture != nullptr && rect.w > 0 && rect.h > 0; }
    /// Size in world units at scale 1.
    Vec2 worldSize() const { return {rect.w / pixelsPerUnit, rect.h / pixelsPerUnit}; }
    bool sliced() const { return border[0] || border[1] || border[2] || border[3]; }
};

/// The textures of one game, one per PNG path, shared by every sprite and atlas.
class Textures {
  public:
    explicit Textures(Log& log);
    /// The shared texture for a PNG path (made even for a missing file: it draws nothing).
    std::shared_ptr<Texture> load(const std::string& path);
    /// Drops every texture (tests).
    void clear() { registry_.forget(); }
    /// Frees every texture's upload and scaled copies: a new scene draws other pictures, and
    /// what it draws is read from its files again when first drawn.
    void releaseUploads();
    Log& log() const { return registry_.log(); }

  private:
    AssetRegistry<Texture> registry_;
};

/// The sprites of one atlas file.
class SpriteAtlas {
  public:
    /// Reads `<base>.json` (the image named inside it sits next to it, its texture taken
    /// from `textures`). On a broken or missing file returns nullptr and sets `error` to a
    /// message naming the file and fault.
    static std::shared_ptr<SpriteAtlas> loadFile(const std::string& jsonPath, Textures& textures,
                                                 std::string* error);

    const std::string& path() const { return path_; }
    /// nullptr when the atlas has no sprite of that name.
    const Sprite* find(std::string_view name) const;
    /// Sprite names in name order.
    std::vector<std::string> names() const;
    /// `prefix0`, `prefix1`, ... while they exist (animation frames).
    std::vector<Sprite> sequence(std::string_view prefix) const;

  private:
    std::string path_;
    std::map<std::string, Sprite, std::less<>> sprites_;
};

/// The atlases of one game, looked up by atlas name ("hero1", "objects", "ui").
/// An atlas "<name>" is searched as <folder>/<name>.json in the added folders first, then
/// in assets/sprites, assets/ui, assets/backgrounds and assets/<name>.
class Sprites {
  public:
    explicit Sprites(Textures& textures);

    /// The named sprite; an invalid Sprite (which draws nothing) when the atlas or the sprite
    /// is missing, logged once per name.
    Sprite get(std::string_view atlas, std::string_view sprite);
    /// The whole atlas, loaded once; nullptr (logged once) when missing or broken.
    std::shared_ptr<const SpriteAtlas> atlas(std::string_view atlas);
    /// A whole PNG as one sprite (backgrounds), pivot at the centre.
    Sprite image(const std::string& pngPath, float pixelsPerUnit, Vec2 pivot = {0.5f, 0.5f});
    /// Extra folders searched before the asset folders (tests make atlases in temp folders).
    void addFolder(std::string folder) { atlases_.addFolder(std::move(folder)); }
    /// Forgets loaded atlases and textures, added folders and the once-only warnings.
    void reset();
    Textures& textures() const { return textures_; }
    Log& log() const { return atlases_.log(); }

  private:
    Textures& textures_;
    AssetRegistry<const SpriteAtlas> atlases_;
};

/// The asset root: HOPSTONE_ASSET_DIR unless the environment variable HOPSTONE_ASSETS is set.
std::string assetDirectory();

}  // namespace hop
