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

// A box a renderer computed from its transform and what it draws (its world bounds, or a box
// around them), kept while neither its transform (nor an ancestor's) nor what it draws has
// changed. A renderer describes what it draws by a box in its own space and a pair of numbers
// of its own (a scale, a flag); a different description, bit for bit, or a change of the
// transform computes the box anew.
class KeptBox {
public:
    struct Key {
        Rect local;
        Vector2 extra;
        bool SameBitsAs(const Key& o) const {
            return local.SameBitsAs(o.local) && SameBits(extra.x, o.extra.x) && SameBits(extra.y, o.extra.y);
        }
    };

    // The bounds kept for `key`, or none when something changed since.
    const Rect* Find(const Transform& transform, const Key& key) const {
        return valid_ && transform.ChangeStamp() <= seen_ && key.SameBitsAs(key_) ? &world_ : nullptr;
    }
    template <class Compute>
    const Rect& Get(const Transform& transform, const Key& key, Compute&& compute) const {
        if (const Rect* kept = Find(transform, key)) return *kept;
        // Changes after this point are stamped later than seen_.
        seen_ = Transform::TickChangeClock();
        key_ = key;
        world_ = compute();
        valid_ = true;
        return world_;
    }

private:
    mutable Rect world_{};
    mutable Key key_{};
    mutable uint64_t seen_ = 0;
    mutable bool valid_ = false;
};

class Renderer : public Component {
public:
    int sortingOrder = 0;
    Color color = Color::White();  // tint multiplied into everything drawn
    // Whether the visibility test looks at this renderer. Off for what nothing asks about
    // (field decoration, labels, effects): the test then skips it and IsVisible() stays
    // false. Drawing does not depend on it.
    bool tracksVisibility = true;

    void OnEnable() override;
    void OnDisable() override;

    // True when the renderer's world bounds overlapped a camera's view at the last
    // visibility pass (end of the previous frame's LateUpdate), for a renderer that tracks it.
    bool IsVisible() const { return visible_; }

    // World-space axis-aligned bounds of what Draw would paint; computed when something they
    // depend on has changed since the last call.
    virtual Rect WorldBounds() const = 0;
    // A box that surely holds WorldBounds(): the bounds themselves while they are kept, else
    // a box found without computing them. The visibility test needs the bounds only of a
    // renderer whose reach crosses the edge of a view.
    virtual Rect Reach() const = 0;
    // Paints through `painter`, whose world-to-pixel mapping is already set.
    virtual void Draw(Painter& painter) const = 0;

protected:
    // Holds every point of `local` in the transform's space drawn at its world position and
    // rotation (or none) and at its lossy scale times `scale`, with room for the rounding of
    // computing them.
    static Rect ReachAround(const Transform& transform, const Rect& local, float scale = 1.0f);
    // `box` with that room around it.
    static Rect Padded(const Rect& box, float radius = 0.0f);

private:
    friend class RenderSystem;
    bool visible_ = false;
    uint64_t registration_ = 0;
    int index_ = -1;  // place in the render system's list while registered
};

}  // namespace engine
