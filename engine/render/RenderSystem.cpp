#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Painter.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
constexpr size_t RENDERER_RESERVE = 4096;
constexpr size_t CAMERA_RESERVE = 8;

template <class T>
void EraseValue(std::vector<T*>& list, T* value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}
}  // namespace

RenderSystem::RenderSystem() {
    renderers_.reserve(RENDERER_RESERVE);
    drawList_.reserve(RENDERER_RESERVE);
    cameras_.reserve(CAMERA_RESERVE);
    views_.reserve(CAMERA_RESERVE);
}

void RenderSystem::SetViewportSize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
}

Camera* RenderSystem::MainCamera() const {
    Camera* main = nullptr;
    for (Camera* c : cameras_)
        if (!main || c->depth < main->depth) main = c;
    return main;
}

void RenderSystem::Add(Renderer& renderer) {
    if (std::find(renderers_.begin(), renderers_.end(), &renderer) != renderers_.end()) return;
    renderer.registration_ = nextRegistration_++;
    renderers_.push_back(&renderer);
}

void RenderSystem::Remove(Renderer& renderer) {
    EraseValue(renderers_, &renderer);
    renderer.visible_ = false;
}

void RenderSystem::Add(Camera& camera) {
    if (std::find(cameras_.begin(), cameras_.end(), &camera) != cameras_.end()) return;
    camera.registration_ = nextRegistration_++;
    cameras_.push_back(&camera);
}

void RenderSystem::Remove(Camera& camera) { EraseValue(cameras_, &camera); }

void RenderSystem::AfterLateUpdate() {
    views_.clear();
    for (const Camera* c : cameras_) views_.push_back(c->ViewRect(Aspect()));
    for (Renderer* r : renderers_) {
        const Rect bounds = r->WorldBounds();
        r->visible_ = std::any_of(views_.begin(), views_.end(), [&](const Rect& v) { return v.Overlaps(bounds); });
    }
}

void RenderSystem::Render(Painter& painter) {
    const Camera* camera = MainCamera();
    painter.Clear(camera ? camera->backgroundColor : Color::Black());
    if (camera) {
        const Vector2 viewport = painter.ViewportSize();
        const Rect view = camera->ViewRect(viewport.x / viewport.y);
        drawList_.clear();
        for (Renderer* r : renderers_)
            if (view.Overlaps(r->WorldBounds())) drawList_.push_back(r);
        // Registration numbers are unique, so this order is total and std::sort is stable enough.
        std::sort(drawList_.begin(), drawList_.end(), [](const Renderer* a, const Renderer* b) {
            return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder
                                                      : a->registration_ < b->registration_;
        });
        painter.SetTransform(camera->WorldToPixel(viewport));
        for (const Renderer* r : drawList_) r->Draw(painter);
    }
    painter.SetPixelSpace();
    onOverlay.Invoke(painter);
}

}  // namespace engine
