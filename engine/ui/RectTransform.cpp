/*
 * Resolves a UI object's rect by climbing its parents to the canvas, and separately builds the
 * transform that scales and turns that rect for drawing and hit testing. Nothing is cached: each
 * call walks the chain again, so a changed field takes effect at the next call.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"

namespace engine {

const RectTransform* RectTransform::ParentRectTransform() const {
    const Object* parent = GetObject().Parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::ParentRect() const {
    if (const RectTransform* parent = ParentRectTransform()) return parent->WorldRect();
    // Reached when the direct parent has no RectTransform; without a canvas either, the rect is
    // empty.
    if (const Canvas* canvas = GetObject().GetComponentInParent<Canvas>()) return canvas->CanvasRect();
    return {};
}

// In a parent of 800 by 600 at the origin, anchors 0 to 1, a sizeDelta of -20 on both axes and a
// centred pivot give a size of 780 by 580, a pivot point at (400, 300) and so a corner at (10,
// 10).
Rect RectTransform::RectIn(const Rect& parent) const {
    const Vector2 boxMin{parent.x + parent.width * anchorMin.x, parent.y + parent.height * anchorMin.y};
    const Vector2 boxSize{parent.width * (anchorMax.x - anchorMin.x), parent.height * (anchorMax.y - anchorMin.y)};
    const Vector2 size = boxSize + sizeDelta;
    const Vector2 pivotPoint{boxMin.x + boxSize.x * pivot.x + anchoredPosition.x,
                             boxMin.y + boxSize.y * pivot.y + anchoredPosition.y};
    return {pivotPoint.x - size.x * pivot.x, pivotPoint.y - size.y * pivot.y, size.x, size.y};
}

Rect RectTransform::WorldRect() const {
    if (const Canvas* canvas = GetComponent<Canvas>()) return canvas->CanvasRect();
    return RectIn(ParentRect());
}

Affine2 RectTransform::LayoutToCanvas() const {
    if (GetComponent<Canvas>()) return {};
    const RectTransform* parent = ParentRectTransform();
    const Affine2 parentToCanvas = parent ? parent->LayoutToCanvas() : Affine2{};
    if (localScale == Vector2{1.0f, 1.0f} && localRotation == 0.0f) return parentToCanvas;
    const Rect r = WorldRect();
    const Vector2 pivotPoint{r.x + r.width * pivot.x, r.y + r.height * pivot.y};
    // Applied right to left: the pivot goes to the origin, the rect is scaled and turned there and
    // put back, and then the parents' mapping follows.
    return parentToCanvas * Affine2::TRS(pivotPoint, localRotation, localScale) * Affine2::Translation(-pivotPoint);
}

bool RectTransform::Contains(Vector2 canvasPoint) const {
    const Affine2 layoutToCanvas = LayoutToCanvas();
    // Scaled to nothing (say, at the start of a pop-in): nothing to hit.
    if (std::fabs(layoutToCanvas.a * layoutToCanvas.d - layoutToCanvas.b * layoutToCanvas.c) < 1e-12f) return false;
    // A widget scaled to nothing covers no point.
    Affine2 canvasToLayout;
    // Taking the point back to layout space lets a plain upright rect test serve turned widgets
    // too.
    return layoutToCanvas.TryInverse(canvasToLayout) && WorldRect().Contains(canvasToLayout.Apply(canvasPoint));
}

}  // namespace engine
