#pragma once
// Draws one sprite at its object's world transform.
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/system_registration.h"
#include "platform/render/sprite.h"

namespace hop {

class RenderSystem;

class SpriteRenderer final : public Cloneable<SpriteRenderer, Component> {
  public:
    enum class DrawMode {
        Simple,  // the sprite at its own size times the world scale
        Tiled,   // the sprite repeated to fill size() (world units, before scale)
        Sliced,  // 9-slice stretched to size() using the sprite's border
    };

    SpriteRenderer() = default;
    explicit SpriteRenderer(Sprite sprite) : sprite_(std::move(sprite)) {}
    SpriteRenderer(const SpriteRenderer&) = default;

    const Sprite& sprite() const { return sprite_; }
    /// Copying into the shown sprite reuses its storage, so an animator changing frames
    /// every few frames allocates nothing.
    void setSprite(const Sprite& sprite) { sprite_ = sprite; }
    void setSprite(Sprite&& sprite) { sprite_ = std::move(sprite); }

    /// The material colour; it multiplies the sprite's pixels (alpha included).
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }

    int sortingLayer() const { return sortingLayer_; }
    void setSortingLayer(int layer) { sortingLayer_ = layer; }
    void setSortingLayer(std::string_view name);
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }

    /// Extra mirroring on top of the transform's (a negative x scale or the y half turn
    /// already mirror the picture).
    bool flipX() const { return flipX_; }
    void setFlipX(bool f) { flipX_ = f; }
    bool flipY() const { return flipY_; }
    void setFlipY(bool f) { flipY_ = f; }

    DrawMode drawMode() const { return drawMode_; }
    void setDrawMode(DrawMode mode) { drawMode_ = mode; }
    /// Area covered in Tiled and Sliced modes, in world units before scale.
    Vec2 size() const { return size_; }
    void setSize(Vec2 size) { size_ = size; }
    /// Tiled mode: the sprite's size in world units of one tile (default: its own size).
    void setTileSize(Vec2 tile) { tileSize_ = tile; }
    Vec2 tileSize() const;

    /// World-space bounding box of what would be drawn (culling, tests).
    Rect worldBounds() const;
    /// Visible: enabled, on an active object and holding a valid sprite.
    bool visible() const { return isActiveAndEnabled() && sprite_.valid(); }

    void onAttach() override;
    void onDetach() override;

  private:
    Sprite sprite_;
    Color color_ = Color::white();
    int sortingLayer_ = 0;
    int sortingOrder_ = 0;
    bool flipX_ = false, flipY_ = false;
    DrawMode drawMode_ = DrawMode::Simple;
    Vec2 size_{1, 1};
    Vec2 tileSize_{0, 0};
    SystemRegistration<RenderSystem, SpriteRenderer> registration_;
};

/// Moves a background with the camera: the object is drawn offset by camera x * factor
/// (0 stays fixed in the world, 1 moves with the camera as if painted on the sky). With
/// `repeatWidth` > 0 the layer is also shifted by whole repeats to always cover the view.
class ParallaxLayer : public Cloneable<ParallaxLayer, Component> {
  public:
    ParallaxLayer() = default;
    explicit ParallaxLayer(float factor, float repeatWidth = 0)
        : factor_(factor), repeatWidth_(repeatWidth) {}
    float factor() const { return factor_; }
    void setFactor(float f) { factor_ = f; }
    float repeatWidth() const { return repeatWidth_; }
    void setRepeatWidth(float w) { repeatWidth_ = w; }
    /// Horizontal offset in world units for a camera at x.
    float offsetFor(float cameraX) const;

  private:
    float factor_ = 0;
    float repeatWidth_ = 0;
};

}  // namespace hop
