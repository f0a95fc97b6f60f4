/*
 * Maps between world units and viewport pixels for an orthographic view, and keeps the camera
 * listed in the scene's RenderSystem while it is enabled. The scale comes from the viewport's
 * height alone. ScreenToWorld is the inverse of WorldToPixel written out by hand, so a change to
 * one needs the matching change in the other.
 */
#include "engine/render/Camera.h"

#include "engine/core/Scene.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void Camera::OnEnable() {
    if (auto* system = GetScene().GetSystem<RenderSystem>()) system->Add(*this);
}

void Camera::OnDisable() {
    if (auto* system = GetScene().GetSystem<RenderSystem>()) system->Remove(*this);
}

Rect Camera::ViewRect(float aspect) const {
    const Vector2 c = GetTransform().Position().XY();
    const float halfHeight = orthographicSize, halfWidth = orthographicSize * aspect;
    return {c.x - halfWidth, c.y - halfHeight, 2 * halfWidth, 2 * halfHeight};
}

Affine2 Camera::WorldToPixel(Vector2 viewportPixels) const {
    const Vector2 c = GetTransform().Position().XY();
    // With orthographicSize 5 and a 1920x1080 viewport this is 1080 / 10 = 108, so a point one
    // unit above the camera lands at y = 540 - 108 = 432.
    const float pixelsPerUnit = viewportPixels.y / (2.0f * orthographicSize);
    // The camera's position lands on the viewport centre; world y up becomes pixel y down.
    return {pixelsPerUnit, 0, 0, -pixelsPerUnit, viewportPixels.x * 0.5f - c.x * pixelsPerUnit,
            viewportPixels.y * 0.5f + c.y * pixelsPerUnit};
}

Vector2 Camera::WorldToScreen(Vector2 world, Vector2 viewportPixels) const {
    return WorldToPixel(viewportPixels).Apply(world);
}

Vector2 Camera::ScreenToWorld(Vector2 pixel, Vector2 viewportPixels) const {
    const Vector2 c = GetTransform().Position().XY();
    const float unitsPerPixel = 2.0f * orthographicSize / viewportPixels.y;
    return {c.x + (pixel.x - viewportPixels.x * 0.5f) * unitsPerPixel,
            c.y - (pixel.y - viewportPixels.y * 0.5f) * unitsPerPixel};
}

}  // namespace engine
