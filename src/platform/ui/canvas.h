#pragma once
// The root of a UI tree: lays its children out in a reference space (1080 x 1920) scaled
// into a camera's viewport, and draws on top of that camera's picture.
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/system_registration.h"
#include "platform/render/display.h"

namespace hop {

class Camera;
class UiSystem;

/// Sorting orders of what lies over every screen's own canvases: the ads, and above them
/// the keyboard focus ring, which must show on an ad's controls too.
inline constexpr int kAdCanvasOrder = 1000;
inline constexpr int kFocusRingCanvasOrder = 1100;

class Canvas : public Cloneable<Canvas, Component> {
  public:
    Canvas() = default;
    Canvas(const Canvas&) = default;

    Vec2 referenceResolution() const { return reference_; }
    void setReferenceResolution(Vec2 r) { reference_ = r; }
    /// 0 scales by width, 1 by height, between them a blend (like a 9:16 phone layout on
    /// screens of other shapes). In a 9:16 viewport every value gives the same result.
    float match() const { return match_; }
    void setMatch(float m) { match_ = m; }
    /// Canvases draw and take pointers in increasing order; higher ones are on top.
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int o) { sortingOrder_ = o; }
    /// The camera whose viewport holds the canvas; nullptr means the main camera.
    Camera* camera() const;
    void setCamera(Camera* c);

    /// The viewport the canvas fills now (the camera's, or the whole screen without one).
    PixelRect viewport() const;
    /// Screen pixels per reference pixel in that viewport.
    float scaleFactor() const;
    /// The canvas rectangle in reference pixels: origin (0, 0), the viewport's size divided
    /// by the scale factor (exactly 1080 x 1920 in a 9:16 viewport).
    Rect canvasRect() const;
    /// Canvas reference pixels (bottom-left origin) <-> screen pixels (top-left origin).
    Vec2 canvasToScreen(Vec2 p) const;
    Vec2 screenToCanvas(Vec2 p) const;

    void onAttach() override;
    void onDetach() override;
    void remapReferences(const ReferenceMap& map) override;

  private:
    Vec2 reference_{1080, 1920};
    float match_ = 0.5f;
    int sortingOrder_ = 0;
    Ref<Camera> camera_;
    SystemRegistration<UiSystem, Canvas> registration_;
};

}  // namespace hop
