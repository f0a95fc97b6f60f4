#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void Renderer::OnEnable() {
    if (auto* system = GetScene().GetSystem<RenderSystem>()) system->Add(*this);
}

Rect Renderer::ReachAround(const Transform& transform, const Rect& local, float scale) {
    const Vector3 lossy = transform.LossyScale();
    const float largest = std::max(std::fabs(lossy.x), std::fabs(lossy.y)) * std::fabs(scale);
    // A point of the box is at most sqrt(2) times its largest coordinate from the origin,
    // whichever way it is turned.
    const float farthest = std::max({std::fabs(local.x), std::fabs(local.y), std::fabs(local.x + local.width),
                                     std::fabs(local.y + local.height)});
    const Vector2 at = transform.Position().XY();
    return Padded({at.x, at.y, 0.0f, 0.0f}, 1.41422f * farthest * largest);
}

Rect Renderer::Padded(const Rect& box, float radius) {
    // Far more than the rounding of a few products and sums at these magnitudes.
    const float magnitude = std::max({std::fabs(box.x), std::fabs(box.y), std::fabs(box.x + box.width),
                                      std::fabs(box.y + box.height)});
    const float pad = radius + 0.01f + 1e-5f * (magnitude + radius);
    return {box.x - pad, box.y - pad, box.width + 2.0f * pad, box.height + 2.0f * pad};
}

void Renderer::OnDisable() {
    if (auto* system = GetScene().GetSystem<RenderSystem>()) system->Remove(*this);
    visible_ = false;
}

}  // namespace engine
