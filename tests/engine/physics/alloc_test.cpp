#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <new>

#include "support/HeapCounter.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;

// Box2D takes its memory through b2Alloc and pools it, so what is counted here is ours.
using heap_counter::allocations;
using heap_counter::counting;

namespace {

// Drives a fighter back and forth and swings its hammer's size, counting hits.
class Patrol : public Component {
public:
    Patrol(Rigidbody2D& body, Transform& hammer, int& hits) : body_(body), hammer_(hammer), hits_(hits) {}
    void Update() override {
        if (++frame_ % 40 == 0) speed_ = -speed_;
        body_.SetVelocity({speed_, 0});
        hammer_.SetLocalScale({1.0f + 0.5f * static_cast<float>(frame_ % 20) / 20.0f, 1, 1});
    }
    void OnTriggerEnter2D(Collider2D&) override { ++hits_; }

private:
    Rigidbody2D& body_;
    Transform& hammer_;
    int& hits_;
    int frame_ = 0;
    float speed_ = 6.0f;
};

// Looks around itself every frame, as the AI does.
class Scout : public Component {
public:
    Scout(Physics2D& physics, int& seen) : physics_(physics), seen_(seen) {}
    void Update() override {
        seen_ += physics_.OverlapCircle(GetTransform().Position().XY(), 3.0f, ~0u, buffer_);
    }

private:
    Physics2D& physics_;
    int& seen_;
    std::array<Collider2D*, 8> buffer_{};
};

using AllocationTest = PhysicsTest;

TEST_F(AllocationTest, SteadyStateFramesOfStepsContactsAndQueriesDoNotAllocate) {
    constexpr int FIGHTERS = 16;
    int hits = 0, seen = 0;
    for (int i = 0; i < FIGHTERS; ++i) {
        const float y = 3.0f * static_cast<float>(i);
        Object& fighter = Make("fighter", {0, y});
        auto& body = fighter.AddComponent<Rigidbody2D>();
        body.SetKinematic(true);
        Box("body", {0, 0}, {1, 1}, false, BodyKind::None, &fighter);
        BoxCollider2D& hammer = Box("hammer", {1, 0}, {0.6f, 0.6f}, true, BodyKind::None, &fighter);
        fighter.AddComponent<Patrol>(body, hammer.GetTransform(), hits);
        fighter.AddComponent<Scout>(physics, seen);
        Box("worm", {2.5f, y}, {0.5f, 0.5f}, true);
    }
    Frames(200);  // every buffer reaches its working size

    hits = seen = 0;
    allocations = 0;
    counting = true;
    Frames(300);
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_GT(hits, FIGHTERS) << "the frames measured had contacts beginning";
    EXPECT_GT(seen, 0);
}

}  // namespace
