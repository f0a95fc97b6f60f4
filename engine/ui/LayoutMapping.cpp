/*
 * Undoes layout-to-canvas mappings for points and displacements, and finds the mapping a rect's
 * own position is subject to.
 */
#include "engine/ui/LayoutMapping.h"

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Vector2 CanvasToLayout(const Affine2& layoutToCanvas, Vector2 canvas) {
    // The translation comes off first, leaving a displacement that only the linear part has to
    // undo.
    return CanvasToLayoutVector(layoutToCanvas, canvas - Vector2{layoutToCanvas.tx, layoutToCanvas.ty});
}

Vector2 CanvasToLayoutVector(const Affine2& layoutToCanvas, Vector2 canvas) {
    Affine2 inverse;
    return layoutToCanvas.TryInverse(inverse) ? inverse.ApplyVector(canvas) : Vector2{};
}

Affine2 ParentLayoutToCanvas(const RectTransform& rect) {
    const Object* parent = rect.GetObject().Parent();
    const auto* parentRect = parent ? parent->GetComponent<RectTransform>() : nullptr;
    // A Canvas object starts its own space, so its parents' mapping does not apply.
    return parentRect && !rect.GetComponent<Canvas>() ? parentRect->LayoutToCanvas() : Affine2{};
}

}  // namespace engine
