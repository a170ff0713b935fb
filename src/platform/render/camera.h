#pragma once
// An orthographic camera drawing into a rectangle of the screen.
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/system_registration.h"
#include "platform/render/display.h"

namespace hop {

class RenderSystem;

class Camera : public Cloneable<Camera, Component> {
  public:
    enum class ClearMode { SolidColor, Nothing };

    Camera() = default;
    Camera(const Camera&) = default;

    /// Half the visible height in world units.
    float orthographicSize() const { return orthographicSize_; }
    void setOrthographicSize(float s) { orthographicSize_ = s; }

    /// The viewport in fractions of the screen, origin bottom-left: {x, y, w, h}, default
    /// the whole screen {0, 0, 1, 1}. Values are kept as set; drawing clamps to the screen.
    Rect rect() const { return rect_; }
    void setRect(Rect r) { rect_ = r; }
    /// The viewport in screen pixels (top-left origin) for the current screen size.
    PixelRect pixelRect() const;

    Color backgroundColor() const { return background_; }
    void setBackgroundColor(Color c) { background_ = c; }
    ClearMode clearMode() const { return clearMode_; }
    void setClearMode(ClearMode m) { clearMode_ = m; }

    /// Clears the whole current viewport (depth and colour) to `color`, now: cameras then
    /// draw over it in this frame. Set the rect to {0, 0, 1, 1} first to clear the screen.
    void clear(Color color);

    /// Cameras draw in increasing depth; later ones draw over earlier ones.
    float depth() const { return depth_; }
    void setDepth(float d) { depth_ = d; }

    /// Visible width / height of the viewport.
    float aspect() const;
    /// World area the camera sees.
    Rect worldView() const;
    /// Screen pixels (top-left origin) <-> world units.
    Vec2 worldToScreen(Vec2 world) const;
    Vec2 screenToWorld(Vec2 screen) const;
    /// Viewport point: (0, 0) bottom-left, (1, 1) top-right of this camera's rect.
    Vec2 worldToViewport(Vec2 world) const;

    /// The active camera of `engine` tagged "MainCamera" (else its first active camera), or
    /// nullptr.
    static Camera* main(const Engine& engine);

    void onAttach() override;
    void onDetach() override;

  private:
    float orthographicSize_ = 5;
    Rect rect_{0, 0, 1, 1};
    Color background_{0.19f, 0.30f, 0.47f, 1};
    ClearMode clearMode_ = ClearMode::SolidColor;
    float depth_ = -1;
    SystemRegistration<RenderSystem, Camera> registration_;
};

}  // namespace hop
