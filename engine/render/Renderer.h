#pragma once
// Base of everything drawn in the world. A renderer registers with the scene's RenderSystem
// while it is enabled; the system sorts by sorting order (then by registration order), draws,
// and computes `IsVisible` against the cameras every frame, with or without a window.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Painter;
class Camera;

class Renderer : public Component {
public:
    int sortingOrder = 0;
    Color color = Color::White();  // tint multiplied into everything drawn

    void OnEnable() override;
    void OnDisable() override;

    // True when the renderer's world bounds overlapped a camera's view at the last
    // visibility pass (end of the previous frame's LateUpdate).
    bool IsVisible() const { return visible_; }

    // World-space axis-aligned bounds of what Draw would paint.
    virtual Rect WorldBounds() const = 0;
    // Paints through `painter`, whose world-to-pixel mapping is already set.
    virtual void Draw(Painter& painter) const = 0;

private:
    friend class RenderSystem;
    bool visible_ = false;
    uint64_t registration_ = 0;
};

}  // namespace engine
