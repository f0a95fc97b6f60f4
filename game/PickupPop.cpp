/*
 * Plays the pick-up ring: Pop places, tints and activates it and starts the countdown in `left`,
 * and Update grows and fades it until the countdown ends and the ring's object is switched off.
 */
#include "game/PickupPop.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"

namespace thumpyard {

// A call during a running pop restarts it at the new place, since the position, scale, colour and
// countdown are all overwritten.
void PickupPop::Pop(engine::Vector3 where, engine::Color color) {
    if (!ring) return;
    engine::Object& o = ring->GetObject();
    o.transform.SetPosition(where);
    o.transform.SetLocalScale({START_SCALE, START_SCALE, 1.0f});
    alpha = color.a;
    ring->color = color;
    o.SetActive(true);
    left = SECONDS;
}

void PickupPop::Update() {
    if (!IsPopping() || !ring) return;
    left -= GetScene().time.deltaTime;
    engine::Object& o = ring->GetObject();
    if (left <= 0.0f) {
        left = 0.0f;
        o.SetActive(false);
        return;
    }
    const float t = 1.0f - left / SECONDS;
    // Growth slows towards the end while the fade stays linear: at t = 0.5, eased is 0.75, the
    // scale 1.3 and the alpha half its start.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    const float scale = engine::Lerp(START_SCALE, END_SCALE, eased);
    o.transform.SetLocalScale({scale, scale, 1.0f});
    ring->color.a = alpha * (1.0f - t);
}

}  // namespace thumpyard
