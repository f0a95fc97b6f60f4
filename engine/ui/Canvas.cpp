/*
 * Registers an on-screen canvas with the UI system while it is enabled, and converts between
 * window pixels and canvas units from the stored viewport.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UISystem.h"

namespace engine {

void Canvas::OnEnable() {
    // An off-screen canvas keeps its own viewport and is drawn only when asked.
    if (offScreen) return;
    MatchRenderViewport();
    if (UISystem* ui = GetScene().GetSystem<UISystem>()) ui->Add(*this);
}

void Canvas::OnDisable() {
    if (UISystem* ui = GetScene().GetSystem<UISystem>()) ui->Remove(*this);
}

void Canvas::OnDestroy() { OnDisable(); }

float Canvas::FitScale(Vector2 viewportPixels) {
    // A 660x1080 viewport gives min(0.5, 1) = 0.5, so it is 1320 units wide and 2160 high.
    return std::min(viewportPixels.x / NARROWEST_WIDTH, viewportPixels.y / REFERENCE_HEIGHT);
}

Rect Canvas::ReferenceInPixels(Vector2 viewportPixels) {
    const float scale = FitScale(viewportPixels);
    const Vector2 size{REFERENCE_WIDTH * scale, REFERENCE_HEIGHT * scale};
    // Overhanging sides make x negative: 660x1080 gives a 960x540 rectangle at (-150, 270).
    return {(viewportPixels.x - size.x) * 0.5f, (viewportPixels.y - size.y) * 0.5f, size.x, size.y};
}

void Canvas::SetViewportPixels(Vector2 pixels) {
    // Keeping the old size keeps Scale() above zero, which PixelToCanvas divides by.
    if (pixels.x > 0.0f && pixels.y > 0.0f) viewport_ = pixels;
}

void Canvas::MatchRenderViewport() {
    if (const RenderSystem* render = GetScene().GetSystem<RenderSystem>())
        SetViewportPixels(render->ViewportSize());
}

Vector2 Canvas::PixelToCanvas(Vector2 pixel) const {
    // The y flip happens in pixels, before dividing; CanvasToPixel scales first, then flips.
    return Vector2{pixel.x, viewport_.y - pixel.y} / Scale();
}

Vector2 Canvas::CanvasToPixel(Vector2 canvasPoint) const {
    const Vector2 p = canvasPoint * Scale();
    return {p.x, viewport_.y - p.y};
}

}  // namespace engine
