#include "engine/render/Renderer.h"

#include "engine/core/Scene.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void Renderer::OnEnable() {
    if (auto* system = GetScene().GetSystem<RenderSystem>()) system->Add(*this);
}

void Renderer::OnDisable() {
    if (auto* system = GetScene().GetSystem<RenderSystem>()) system->Remove(*this);
    visible_ = false;
}

}  // namespace engine
