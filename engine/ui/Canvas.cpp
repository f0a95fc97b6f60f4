#include "engine/ui/Canvas.h"

#include "engine/core/Scene.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UISystem.h"

namespace engine {

void Canvas::OnEnable() {
    MatchRenderViewport();
    if (UISystem* ui = GetScene().GetSystem<UISystem>()) ui->Add(*this);
}

void Canvas::OnDisable() {
    if (UISystem* ui = GetScene().GetSystem<UISystem>()) ui->Remove(*this);
}

void Canvas::OnDestroy() { OnDisable(); }

void Canvas::SetViewportPixels(Vector2 pixels) {
    if (pixels.x > 0.0f && pixels.y > 0.0f) viewport_ = pixels;
}

void Canvas::MatchRenderViewport() {
    if (const RenderSystem* render = GetScene().GetSystem<RenderSystem>())
        SetViewportPixels(render->ViewportSize());
}

Vector2 Canvas::PixelToCanvas(Vector2 pixel) const {
    return Vector2{pixel.x, viewport_.y - pixel.y} / Scale();
}

Vector2 Canvas::CanvasToPixel(Vector2 canvasPoint) const {
    const Vector2 p = canvasPoint * Scale();
    return {p.x, viewport_.y - p.y};
}

}  // namespace engine
