#pragma once
// From canvas space back into layout space (see RectTransform), for widgets that turn a
// pointer's canvas position into a place inside a rect or into an anchoredPosition.

#include "engine/core/Math.h"
#include "engine/render/Shape.h"

namespace engine {

class RectTransform;

// The point (or displacement) that `layoutToCanvas` maps onto `canvas`. A mapping scaled to
// nothing has no inverse: the point is then the origin and the displacement zero.
Vector2 CanvasToLayout(const Affine2& layoutToCanvas, Vector2 canvas);
Vector2 CanvasToLayoutVector(const Affine2& layoutToCanvas, Vector2 canvas);

// What places `rect` itself: its parent's LayoutToCanvas, so that a canvas displacement
// through CanvasToLayoutVector of this is a change of rect.anchoredPosition.
Affine2 ParentLayoutToCanvas(const RectTransform& rect);

}  // namespace engine
