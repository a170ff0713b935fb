#pragma once
// Where every element of a canvas lies: one walk of the tree in drawing order (parents
// before children, earlier siblings before later ones), shared by drawing and hit testing.
#include <functional>

#include "platform/engine/math.h"

namespace hop {

class Canvas;
class GameObject;

/// Visits every active object under the canvas (the canvas object first) with its
/// rectangle in canvas reference pixels.
void layoutCanvas(const Canvas& canvas, const std::function<void(GameObject&, const Rect&)>& visit);

/// The rectangle of `object` in its canvas (reference pixels), and the canvas; false when
/// the object has no Canvas above it.
bool canvasRectOf(const GameObject& object, Rect& rect, const Canvas** canvas = nullptr);
/// The rectangle of `object` on the screen, in pixels (top-left origin, y down).
bool screenRectOf(const GameObject& object, Rect& rect);

}  // namespace hop
