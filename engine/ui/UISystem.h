#pragma once
// Draws the scene's canvases after the world. Every active and enabled Graphic under a Canvas
// is drawn in hierarchy order: an object after its parent, siblings in order, so later ones
// cover earlier ones. Canvases draw in the order they were enabled.
//
// The system does not subscribe to anything by itself: the back end (or the game) calls Draw,
// or hands the system to AttachTo so that the render system's overlay calls it.

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"

namespace engine {

class Canvas;
class Object;
class Painter;
class RenderSystem;

class UISystem : public SceneSystem {
public:
    // Canvases follow the render system's viewport, so that hit tests in Update see it.
    void AfterLateUpdate() override;

    // Lays every canvas out for `viewportPixels` and draws it; the painter's transform is
    // restored afterwards.
    void Draw(Painter& painter, Vector2 viewportPixels);
    // Lays one canvas (an off-screen one, say) out for `viewportPixels` and draws it alone.
    void DrawCanvas(Painter& painter, Canvas& canvas, Vector2 viewportPixels);
    // Draws the UI from the render system's onOverlay. Both systems belong to one scene.
    EventToken AttachTo(RenderSystem& render);

    // Called by canvases as they are enabled and disabled.
    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);
    const std::vector<Canvas*>& Canvases() const { return canvases_; }

private:
    void DrawObject(Painter& painter, const Object& object) const;
    void DrawGraphics(Painter& painter, const Object& object) const;

    std::vector<Canvas*> canvases_;
};

}  // namespace engine
