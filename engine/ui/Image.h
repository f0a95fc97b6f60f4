#pragma once
// A filled rect: a rounded rectangle by default, or a list of shapes laid out in the rect's
// unit space (0,0 bottom-left, 1,1 top-right). fillAmount cuts the rounded rectangle for bars
// and countdowns; shapes are always drawn whole.

#include <vector>

#include "engine/render/Shape.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class FillMethod {
    Horizontal,  // filled from the left edge
    Radial360,   // a pie, clockwise from the top
};

class Image : public Graphic {
public:
    float cornerRadius = 0.0f;  // canvas units, clamped to half the shorter side
    std::vector<Shape> shapes;  // when not empty, drawn instead of the rounded rectangle
    float fillAmount = 1.0f;    // 0..1
    FillMethod fillMethod = FillMethod::Horizontal;

    void Draw(Painter& painter, const Rect& rect, const Affine2& layoutToCanvas) override;

private:
    void DrawShapes(Painter& painter, const Rect& rect, const Affine2& layoutToCanvas) const;
    // Appends the rounded rectangle's outline about its centre, clockwise from the top middle.
    void BuildOutline(Vector2 halfSize);
    void BuildRadialFill(float sweepDegrees);
    void BuildHorizontalFill(float cutX);

    // Scratch, reused every frame.
    std::vector<Vector2> outline_;
    Shape fill_ = Shape::Polygon({}, Color::White());
};

}  // namespace engine
