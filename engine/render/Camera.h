#pragma once
// Orthographic camera looking down the view axis at its object's world position. Cameras do
// not rotate: screen shake and following move the position only.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Shape.h"

namespace engine {

class Camera : public Component {
public:
    float orthographicSize = 5.0f;  // half the view height, world units
    Color backgroundColor{0.09f, 0.10f, 0.13f, 1.0f};
    float depth = 0.0f;  // the enabled camera with the lowest depth is the one drawn

    void OnEnable() override;
    void OnDisable() override;

    // World rectangle seen at this width/height ratio (x, y = bottom-left corner).
    Rect ViewRect(float aspect) const;
    // Pixel coordinates: origin at the top-left of the viewport, y down.
    Vector2 WorldToScreen(Vector2 world, Vector2 viewportPixels) const;
    Vector2 ScreenToWorld(Vector2 pixel, Vector2 viewportPixels) const;
    Affine2 WorldToPixel(Vector2 viewportPixels) const;

private:
    friend class RenderSystem;
    uint64_t registration_ = 0;
};

}  // namespace engine
