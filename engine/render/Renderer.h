#pragma once
// Base of everything drawn in the world. A renderer registers with the scene's RenderSystem
// while it is enabled; the system sorts by sorting order (then by registration order), draws,
// and computes `IsVisible` against the cameras every frame, with or without a window.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

class Painter;
class Camera;

// A renderer's world bounds as last computed, kept while neither its transform (nor an
// ancestor's) nor what it draws has changed. A renderer describes what it draws by a box in
// its own space and a pair of numbers of its own (a scale, a flag); a different description,
// bit for bit, or a change of the transform computes the bounds anew.
class WorldBoundsCache {
public:
    template <class Compute>
    const Rect& Get(const Transform& transform, const Rect& local, Vector2 extra, Compute&& compute) const {
        if (valid_ && transform.ChangeStamp() <= seen_ && local.SameBitsAs(local_) && SameBits(extra.x, extra_.x) &&
            SameBits(extra.y, extra_.y))
            return world_;
        // Changes after this point are stamped later than seen_.
        seen_ = Transform::TickChangeClock();
        local_ = local;
        extra_ = extra;
        world_ = compute();
        valid_ = true;
        return world_;
    }

private:
    mutable Rect world_{};
    mutable Rect local_{};
    mutable Vector2 extra_{};
    mutable uint64_t seen_ = 0;
    mutable bool valid_ = false;
};

class Renderer : public Component {
public:
    int sortingOrder = 0;
    Color color = Color::White();  // tint multiplied into everything drawn

    void OnEnable() override;
    void OnDisable() override;

    // True when the renderer's world bounds overlapped a camera's view at the last
    // visibility pass (end of the previous frame's LateUpdate).
    bool IsVisible() const { return visible_; }

    // World-space axis-aligned bounds of what Draw would paint; computed when something they
    // depend on has changed since the last call.
    virtual Rect WorldBounds() const = 0;
    // Paints through `painter`, whose world-to-pixel mapping is already set.
    virtual void Draw(Painter& painter) const = 0;

private:
    friend class RenderSystem;
    bool visible_ = false;
    uint64_t registration_ = 0;
};

}  // namespace engine
