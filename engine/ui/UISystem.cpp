/*
 * Walks the object tree under each registered canvas and passes each active graphic its rect and
 * layout map. Draw runs DrawCanvas per canvas, which sets up the painter's space; DrawObject then
 * recurses and DrawGraphics paints, both relying on that space. The list holds bare pointers, so a
 * canvas must be removed before it is destroyed.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void UISystem::AfterLateUpdate() {
    for (Canvas* canvas : canvases_) canvas->MatchRenderViewport();
}

void UISystem::Draw(Painter& painter, Vector2 viewportPixels) {
    for (Canvas* canvas : canvases_) DrawCanvas(painter, *canvas, viewportPixels);
}

void UISystem::DrawCanvas(Painter& painter, Canvas& canvas, Vector2 viewportPixels) {
    const Affine2 saved = painter.GetTransform();
    // Set before Scale() is read, so that the scale is taken with this viewport in place. The
    // canvas keeps the size after the call.
    canvas.SetViewportPixels(viewportPixels);
    painter.SetCanvasSpace(canvas.Scale());
    DrawObject(painter, canvas.GetObject());
    painter.SetTransform(saved);
}

EventToken UISystem::AttachTo(RenderSystem& render) {
    // The handler captures this, so the subscription must not outlive the system.
    return render.onOverlay.Add([this](Painter& painter) { Draw(painter, painter.ViewportSize()); });
}

void UISystem::Add(Canvas& canvas) {
    // A second Add keeps the canvas's place, so it is drawn once; Remove followed by Add moves it
    // to the end, on top.
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
}

void UISystem::Remove(Canvas& canvas) { std::erase(canvases_, &canvas); }

void UISystem::DrawObject(Painter& painter, const Object& object) const {
    // An inactive object ends the walk here, so its children are skipped too.
    if (!object.ActiveInHierarchy()) return;
    DrawGraphics(painter, object);
    for (const Transform* child : object.transform.Children()) {
        const Object& childObject = child->GetObject();
        // A nested canvas is drawn on its own.
        if (!childObject.GetComponent<Canvas>()) DrawObject(painter, childObject);
    }
}

void UISystem::DrawGraphics(Painter& painter, const Object& object) const {
    const RectTransform* rectTransform = object.GetComponent<RectTransform>();
    // Skips only this object's graphics; DrawObject still visits its children.
    if (!rectTransform) return;
    bool laidOut = false;
    Rect rect;
    Affine2 layoutToCanvas;
    for (const auto& component : object.Components()) {
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        if (!graphic || !graphic->IsActiveAndEnabled()) continue;
        // The layout is worked out at the first active graphic and shared by the rest, so an
        // object with none costs no layout work.
        if (!laidOut) {
            rect = rectTransform->WorldRect();
            layoutToCanvas = rectTransform->LayoutToCanvas();
            laidOut = true;
        }
        graphic->Draw(painter, rect, layoutToCanvas);
    }
}

}  // namespace engine
