#include "engine/ui/LayoutMapping.h"

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

constexpr float SINGULAR = 1e-12f;

// The linear part inverted; false when the mapping collapses the plane.
bool InvertLinear(const Affine2& m, Affine2& inverse) {
    const float det = m.a * m.d - m.b * m.c;
    if (std::fabs(det) < SINGULAR) return false;
    inverse = {m.d / det, -m.b / det, -m.c / det, m.a / det, 0.0f, 0.0f};
    return true;
}

}  // namespace

Vector2 CanvasToLayout(const Affine2& layoutToCanvas, Vector2 canvas) {
    return CanvasToLayoutVector(layoutToCanvas, canvas - Vector2{layoutToCanvas.tx, layoutToCanvas.ty});
}

Vector2 CanvasToLayoutVector(const Affine2& layoutToCanvas, Vector2 canvas) {
    Affine2 inverse;
    return InvertLinear(layoutToCanvas, inverse) ? inverse.ApplyVector(canvas) : Vector2{};
}

Affine2 ParentLayoutToCanvas(const RectTransform& rect) {
    const Object* parent = rect.GetObject().Parent();
    const auto* parentRect = parent ? parent->GetComponent<RectTransform>() : nullptr;
    return parentRect && !rect.GetComponent<Canvas>() ? parentRect->LayoutToCanvas() : Affine2{};
}

}  // namespace engine
