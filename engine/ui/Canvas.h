#pragma once
// The root of a UI hierarchy. Layout happens in canvas units on a reference screen of
// 1920x1080, centred in the viewport. One unit is the smaller of width / 1320 and height / 1080
// pixels: a window of 16:9 or wider is 1080 units high and the reference screen fills its
// height; a narrower one (4:3, square, portrait) is 1320 units wide, so that the screens'
// centred groups, which stay within the middle 1320 units of the reference screen, keep a
// readable size instead of shrinking with the window's width, and the canvas grows taller.
// Widgets anchored to a corner sit in that corner.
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
    // The canvas is never narrower than this; the reference screen's sides beyond it may fall
    // outside a narrow window, and nothing to press or read lies there.
    static constexpr float NARROWEST_WIDTH = 1320.0f;

    // Set before the canvas is first enabled: it is never drawn on screen nor hit by pointers,
    // keeps the viewport it is given, and is drawn only through UISystem::DrawCanvas (a picture
    // made away from the screen).
    bool offScreen = false;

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

    // Pixels per canvas unit: the reference screen's height, and at least its middle
    // NARROWEST_WIDTH units, fit inside the viewport.
    static float FitScale(Vector2 viewportPixels);
    float Scale() const { return FitScale(viewport_); }
    // The whole viewport in canvas units: at least the reference screen on each axis, and
    // longer on the axis where the window's shape has room to spare.
    Vector2 Size() const { return viewport_ / Scale(); }
    // The reference screen in pixels, centred in a viewport (origin top-left, y down).
    static Rect ReferenceInPixels(Vector2 viewportPixels);
    Rect CanvasRect() const { return {0.0f, 0.0f, Size().x, Size().y}; }
    // Where UI may be placed without being cut off; on desktop the whole window.
    Rect SafeArea() const { return CanvasRect(); }

    Vector2 PixelToCanvas(Vector2 pixel) const;
    Vector2 CanvasToPixel(Vector2 canvasPoint) const;

private:
    Vector2 viewport_{REFERENCE_WIDTH, REFERENCE_HEIGHT};
};

}  // namespace engine
