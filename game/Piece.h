#pragma once
#include "engine/core/Component.h"

namespace engine {
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

namespace thumpyard {

class Human;

// A score piece: scattered by struck worms and moles, collected by any living fighter that
// touches it, recycled once it has lain unseen for a while.
class Piece : public engine::Component {
public:
    float timer = 0.0f;
    engine::SpriteRenderer* sprt = nullptr;
    engine::Rigidbody2D* rgbd = nullptr;
    Human* collidedHuman = nullptr;

    // Seconds an unseen piece lies before it goes back to its pool.
    static constexpr float RECYCLE_AGE = 10.0f;

    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace thumpyard
