/*
 * Enabled renderers and cameras sit in lists of borrowed pointers, numbered from one shared
 * counter that later settles ties in drawing order. Once a frame the cameras become world rects,
 * and tracked renderers get their visible flag from them. Drawing does not read that flag: it
 * tests bounds again for the one view it draws. Both ways of drawing pick the main camera and set
 * the painter's transform before DrawView, which relies on it being in place.
 */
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
    // Erasing this way keeps the other entries in order, which MainCamera needs to settle equal
    // depths by registration.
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
    // The strict comparison keeps the first camera found among equal depths.
    for (Camera* c : cameras_)
        if (!main || c->depth < main->depth) main = c;
    return main;
}

void RenderSystem::Add(Renderer& renderer) {
    // A non-negative index_ doubles as the mark of being registered. Adding again after a removal
    // takes a new number, so the renderer then draws after its equals in sortingOrder.
    if (renderer.index_ >= 0) return;
    renderer.registration_ = nextRegistration_++;
    renderer.index_ = static_cast<int>(renderers_.size());
    renderers_.push_back(&renderer);
}

void RenderSystem::Remove(Renderer& renderer) {
    renderer.visible_ = false;
    if (renderer.index_ < 0) return;
    // The list's order does not matter (drawing sorts by registration): the last one fills in.
    Renderer* last = renderers_.back();
    // With five entries, removing index 1 moves the one at 4 into its place. When the renderer is
    // itself the last, these writes change nothing, and index_ must be reset after them.
    renderers_[static_cast<size_t>(renderer.index_)] = last;
    last->index_ = renderer.index_;
    renderers_.pop_back();
    renderer.index_ = -1;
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
    // Renderers that don't track visibility keep the flag they have.
    for (Renderer* r : renderers_)
        if (r->tracksVisibility) r->visible_ = IsSeen(*r);
}

bool RenderSystem::IsSeen(const Renderer& renderer) const {
    // The reach holds the bounds: a reach that misses every view, or lies wholly inside one,
    // tells what the bounds would; only a reach across an edge needs them.
    const Rect reach = renderer.Reach();
    bool acrossAnEdge = false;
    for (const Rect& v : views_) {
        if (!v.Overlaps(reach)) continue;
        // For a view spanning 0 to 10 on both axes, a reach from 2 to 5 is seen at once, while one
        // from 9 to 12 goes on to the bounds test.
        if (reach.x > v.x && reach.y > v.y && reach.x + reach.width < v.x + v.width &&
            reach.y + reach.height < v.y + v.height)
            return true;
        acrossAnEdge = true;
    }
    if (!acrossAnEdge) return false;
    const Rect bounds = renderer.WorldBounds();
    return std::any_of(views_.begin(), views_.end(), [&](const Rect& v) { return v.Overlaps(bounds); });
}

void RenderSystem::Render(Painter& painter) {
    const Camera* camera = MainCamera();
    painter.Clear(camera ? camera->backgroundColor : Color::Black());
    if (camera) {
        const Vector2 viewport = painter.ViewportSize();
        painter.SetTransform(camera->WorldToPixel(viewport));
        DrawView(painter, camera->ViewRect(viewport.x / viewport.y));
    }
    painter.SetPixelSpace();
    onOverlay.Invoke(painter);
}

void RenderSystem::RenderInto(Painter& painter, const Rect& rect, const Affine2& localToSpace) {
    const Camera* camera = MainCamera();
    const Affine2 saved = painter.GetTransform();
    const Affine2 outer = saved * localToSpace;
    const float pixelWidth = outer.ApplyVector({rect.width, 0.0f}).Magnitude();
    const float pixelHeight = outer.ApplyVector({0.0f, rect.height}).Magnitude();
    // Leaving before PushClip keeps pushes and pops paired.
    if (!camera || rect.width <= 0.0f || rect.height <= 0.0f || pixelWidth <= 0.0f || pixelHeight <= 0.0f) return;
    const Rect view = camera->ViewRect(pixelWidth / pixelHeight);
    const Vector2 center{rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
    painter.PushClip(rect, localToSpace);
    // Drawn while the caller's transform is still set, since localToSpace leads into that space.
    painter.DrawShape(Shape::RoundedRect(center, {rect.width, rect.height}, 0.0f, camera->backgroundColor), localToSpace,
                      Color::White());
    // Pixels run y down: a space mapped to them without a flip (positive determinant) is y
    // down too, and the world, y up, is turned over to fit it.
    const bool spaceIsYDown = outer.a * outer.d - outer.b * outer.c > 0.0f;
    const float sx = rect.width / view.width, sy = rect.height / view.height;
    // A view from x -8, 16 wide, in a rect at x 100, 320 wide, gives sx 20 and offset 260, so -8
    // lands on 100 and 8 on 420.
    const Affine2 worldToRect = spaceIsYDown
        ? Affine2{sx, 0, 0, -sy, rect.x - view.x * sx, rect.y + (view.y + view.height) * sy}
        : Affine2{sx, 0, 0, sy, rect.x - view.x * sx, rect.y - view.y * sy};
    painter.SetTransform(outer * worldToRect);
    DrawView(painter, view);
    painter.SetTransform(saved);
    painter.PopClip();
}

void RenderSystem::DrawView(Painter& painter, const Rect& view) {
    drawList_.clear();
    for (Renderer* r : renderers_)
        if (view.Overlaps(r->WorldBounds())) drawList_.push_back(r);
    // Registration numbers are unique, so this order is total and std::sort is stable enough.
    std::sort(drawList_.begin(), drawList_.end(), [](const Renderer* a, const Renderer* b) {
        // Lower sortingOrder draws first and ends up underneath.
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder
                                                  : a->registration_ < b->registration_;
    });
    for (const Renderer* r : drawList_) r->Draw(painter);
}

}  // namespace engine
