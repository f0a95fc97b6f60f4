#pragma once
// Where a UI object sits inside its parent's rect. The parent rect is the RectTransform of
// the object's parent, or the whole canvas for a child of the Canvas object.
//
// The anchors pick a box inside the parent rect (0..1 of it on each axis). The object's size
// is that box's size plus sizeDelta: with equal anchors the box is a point and sizeDelta is
// the whole size; with anchorMin 0 and anchorMax 1 the object stretches with its parent and
// sizeDelta grows (or, negative, shrinks) it. The pivot point of the object (0..1 of its own
// rect) lands on the same relative point of the anchor box, moved by anchoredPosition.
//
// localScale and localRotation do not change the layout rect: they turn and scale the object
// and its children about the pivot when drawing and hit testing.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Shape.h"

namespace engine {

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 anchoredPosition{};
    Vector2 sizeDelta{100.0f, 100.0f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 localScale{1.0f, 1.0f};
    float localRotation = 0.0f;  // degrees, counter-clockwise

    // The layout rect in canvas units (x, y = bottom-left), resolved up to the Canvas.
    // The Canvas object's own rect is the whole canvas.
    Rect WorldRect() const;
    // Maps layout space (where WorldRect lies) to canvas space: the scales and rotations of
    // this object and its parents.
    Affine2 LayoutToCanvas() const;
    // Whether a point in canvas units falls inside the rect as drawn.
    bool Contains(Vector2 canvasPoint) const;

private:
    const RectTransform* ParentRectTransform() const;
    Rect ParentRect() const;
    Rect RectIn(const Rect& parent) const;
};

}  // namespace engine
