/*
 * Checks that a bare copy of the physics world matches the running one body by body and then moves
 * the same way. The single test fills the fixture's world with bodies that differ in kind, layer,
 * damping and motion, runs it for two frames, clones it and compares both body lists index by
 * index. Each world then takes one more step, and the positions are compared again. Two helpers
 * flatten Box2D's linked lists into vectors, so that length and order count as well.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/CapsuleCollider2D.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;

namespace {

using WorldTest = PhysicsTest;

// The pointers still belong to the world and are good only while it keeps its bodies.
std::vector<const b2Body*> BodiesOf(const b2World& world) {
    std::vector<const b2Body*> bodies;
    for (const b2Body* b = world.GetBodyList(); b; b = b->GetNext()) bodies.push_back(b);
    return bodies;
}

std::vector<bool> SensorsOf(const b2Body& body) {
    std::vector<bool> sensors;
    for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) sensors.push_back(f->IsSensor());
    return sensors;
}

TEST_F(WorldTest, BareCloneCopiesBodiesFixturesSleepAndLayersAndStepsTheSame) {
    constexpr int GHOSTS = 4;
    physics.SetLayerCollision(GHOSTS, 0, false);
    Box("wall", {0, -5}, {10, 1});
    BoxCollider2D& piece = Box("piece", {0, 0}, {1, 1}, false, BodyKind::Dynamic);
    RigidbodyOf(piece).SetVelocity({3, 1});
    RigidbodyOf(piece).SetLinearDrag(0.5f);
    RigidbodyOf(piece).SetMass(4);
    BoxCollider2D& fighter = Box("fighter", {8, 8}, {1, 1}, true, BodyKind::Kinematic);
    Make("worm", {-8, 8}).AddComponent<CapsuleCollider2D>(Vector2{1, 3}).SetTrigger(true);
    RigidbodyOf(fighter).SetSimulated(false);
    // A body at rest, asleep after its first step, and one sunk into the wall on a layer the
    // wall's does not collide with.
    Box("rock", {-6, 0}, {1, 1}, false, BodyKind::Dynamic);
    BoxCollider2D& ghost = Box("ghost", {3, -5}, {1, 1}, false, BodyKind::Dynamic);
    ghost.GetObject().SetLayer(GHOSTS);
    RigidbodyOf(ghost).SetVelocity({0, 1});
    // Stepping before the clone makes it carry over positions, velocities and sleep that the
    // solver has produced, not just starting values.
    Frames(2);

    Physics2D::BareWorld clone = physics.CloneBareWorld();
    const std::vector<const b2Body*> ours = BodiesOf(physics.World());
    const std::vector<const b2Body*> theirs = BodiesOf(clone.World());
    // Stops here on a mismatch, since the loop below indexes both lists by the length of ours.
    ASSERT_EQ(theirs.size(), ours.size());
    ASSERT_EQ(ours.size(), 6u);
    for (size_t i = 0; i < ours.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(theirs[i]->GetType(), ours[i]->GetType());
        EXPECT_EQ(theirs[i]->GetPosition(), ours[i]->GetPosition());
        EXPECT_EQ(theirs[i]->GetLinearVelocity(), ours[i]->GetLinearVelocity());
        EXPECT_EQ(theirs[i]->GetLinearDamping(), ours[i]->GetLinearDamping());
        EXPECT_EQ(theirs[i]->GetMass(), ours[i]->GetMass());
        EXPECT_EQ(theirs[i]->IsEnabled(), ours[i]->IsEnabled());
        EXPECT_EQ(theirs[i]->IsFixedRotation(), ours[i]->IsFixedRotation());
        EXPECT_EQ(theirs[i]->IsAwake(), ours[i]->IsAwake());
        EXPECT_EQ(SensorsOf(*theirs[i]), SensorsOf(*ours[i]));
    }
    EXPECT_TRUE(RigidbodyOf(ghost).Position().y > -5.0f) << "the ghost goes on through the wall";

    physics.FixedStep(DT);
    // The clone is stepped directly with the engine's iteration counts, as the solver's result
    // depends on them. b2Vec2 compares exactly, so any drift fails.
    clone.World().Step(DT, Physics2D::VELOCITY_ITERATIONS, Physics2D::POSITION_ITERATIONS);
    for (size_t i = 0; i < ours.size(); ++i) EXPECT_EQ(theirs[i]->GetPosition(), ours[i]->GetPosition()) << i;
}

}  // namespace
