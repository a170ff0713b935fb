#pragma once
// A UI picture: a sprite (or a plain colour) filling its element's rectangle.
#include "platform/render/sprite.h"
#include "platform/ui/graphic.h"

namespace hop {

class Image : public Cloneable<Image, Graphic> {
  public:
    enum class Type {
        Simple,  // stretched to the rectangle
        Sliced,  // 9-slice on the sprite's border (panels, wide buttons)
    };

    Image() = default;
    explicit Image(Sprite sprite) : sprite_(std::move(sprite)) {}

    const Sprite& sprite() const { return sprite_; }
    void setSprite(Sprite s) { sprite_ = std::move(s); }
    Type type() const { return type_; }
    void setType(Type t) { type_ = t; }
    /// Keeps the sprite's proportions, centred in the rectangle (icons).
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool on) { preserveAspect_ = on; }
    /// Sliced: how many screen pixels one border pixel covers, in reference pixels.
    float borderScale() const { return borderScale_; }
    void setBorderScale(float s) { borderScale_ = s; }

  private:
    Sprite sprite_;
    Type type_ = Type::Simple;
    bool preserveAspect_ = false;
    float borderScale_ = 1;
};

}  // namespace hop
