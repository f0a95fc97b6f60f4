#pragma once
// The root of a UI hierarchy. Layout happens in canvas units on a reference screen of
// 1920x1080: the canvas matches the viewport's height (one unit is height / 1080 pixels), so
// its width follows the window's aspect.
//
// Canvas space: origin at the bottom-left of the viewport, x right, y up (the same space as
// Painter::SetCanvasSpace). Pixels: origin top-left, y down (as Input::MousePosition).

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas : public Component {
public:
    static constexpr float REFERENCE_WIDTH = 1920.0f;
    static constexpr float REFERENCE_HEIGHT = 1080.0f;

    // Registers with the scene's UISystem (add the system before the canvas) and takes the
    // render system's viewport when the scene has one.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The viewport the canvas is laid out for; non-positive sizes are ignored.
    void SetViewportPixels(Vector2 pixels);
    Vector2 ViewportPixels() const { return viewport_; }
    // Takes the viewport size from the scene's RenderSystem, when there is one.
    void MatchRenderViewport();

    // Pixels per canvas unit.
    float Scale() const { return viewport_.y / REFERENCE_HEIGHT; }
    // The whole viewport in canvas units: REFERENCE_HEIGHT high, as wide as the aspect needs.
    Vector2 Size() const { return {viewport_.x / Scale(), REFERENCE_HEIGHT}; }
    Rect CanvasRect() const { return {0.0f, 0.0f, Size().x, Size().y}; }
    // Where UI may be placed without being cut off; on desktop the whole window.
    Rect SafeArea() const { return CanvasRect(); }

    Vector2 PixelToCanvas(Vector2 pixel) const;
    Vector2 CanvasToPixel(Vector2 canvasPoint) const;

private:
    Vector2 viewport_{REFERENCE_WIDTH, REFERENCE_HEIGHT};
};

}  // namespace engine
