#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine { class SpriteRenderer; }

namespace thumpyard {

// A quick ring in a piece's colour where a fighter picks the piece up: it springs open and
// fades in a blink. One per fighter, reused by each pick-up.
class PickupPop : public engine::Component {
public:
    static constexpr float SECONDS = 0.25f;
    static constexpr float START_SCALE = 0.4f;
    static constexpr float END_SCALE = 1.6f;

    engine::SpriteRenderer* ring = nullptr;  // on an object of its own, inactive between pops

    void Pop(engine::Vector3 where, engine::Color color);
    void Update() override;

    bool IsPopping() const { return left > 0.0f; }

private:
    float left = 0.0f;
    float alpha = 1.0f;
};

}  // namespace thumpyard
