#pragma once
// Keeps the enabled renderers and cameras of a scene. After each frame's LateUpdate it marks
// which renderers a camera sees (the same with or without a window: game rules read it);
// when the back end asks, it draws the main camera's view and then the screen-space overlay.

#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/render/Shape.h"

namespace engine {

class Camera;
class Painter;
class Renderer;

class RenderSystem : public SceneSystem {
public:
    // Until a back end reports its size, visibility assumes the reference canvas.
    static constexpr int DEFAULT_WIDTH = 1920;
    static constexpr int DEFAULT_HEIGHT = 1080;

    RenderSystem();

    // Pixels of the window or of the headless target; non-positive sizes are ignored.
    void SetViewportSize(int width, int height);
    Vector2 ViewportSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    float Aspect() const { return static_cast<float>(width_) / static_cast<float>(height_); }

    // The enabled camera with the lowest depth (earliest registered on ties), or null.
    Camera* MainCamera() const;

    void AfterLateUpdate() override;
    // Clears with the main camera's background, draws what it sees in sorting order (then
    // registration order), then raises onOverlay with the painter in pixel space.
    void Render(Painter& painter);
    // Draws the main camera's view into `rect`, in a local space that `localToSpace` maps into
    // the painter's current drawing space, over the camera's background and clipped to the
    // rect: a scene shown inside another one's UI. The camera sees as much of the world as the
    // rect's shape on screen calls for, world up showing up on screen. No overlay is raised;
    // the painter's transform is kept.
    void RenderInto(Painter& painter, const Rect& rect, const Affine2& localToSpace = Affine2{});

    // Screen-space drawing after the world (UI, debug).
    Event<Painter&> onOverlay;

    // Called by renderers and cameras as they are enabled and disabled.
    void Add(Renderer& renderer);
    void Remove(Renderer& renderer);
    void Add(Camera& camera);
    void Remove(Camera& camera);

    // In no particular order.
    const std::vector<Renderer*>& Renderers() const { return renderers_; }
    const std::vector<Camera*>& Cameras() const { return cameras_; }

private:
    // Draws the renderers that overlap `view`, a world rect, with the painter already mapping
    // the world to pixels.
    void DrawView(Painter& painter, const Rect& view);
    // Whether a view of this frame overlaps the renderer's bounds.
    bool IsSeen(const Renderer& renderer) const;

    std::vector<Renderer*> renderers_;  // in no order
    std::vector<Camera*> cameras_;
    std::vector<Rect> views_;           // this frame's camera views, reused
    std::vector<Renderer*> drawList_;   // reused sort buffer
    uint64_t nextRegistration_ = 0;
    int width_ = DEFAULT_WIDTH;
    int height_ = DEFAULT_HEIGHT;
};

}  // namespace engine
