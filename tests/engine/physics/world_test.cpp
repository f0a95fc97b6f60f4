#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/CapsuleCollider2D.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;

namespace {

using WorldTest = PhysicsTest;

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

TEST_F(WorldTest, BareCloneCopiesBodiesAndFixturesAndStepsTheSame) {
    Box("wall", {0, -5}, {10, 1});
    BoxCollider2D& piece = Box("piece", {0, 0}, {1, 1}, false, BodyKind::Dynamic);
    RigidbodyOf(piece).SetVelocity({3, 1});
    RigidbodyOf(piece).SetLinearDrag(0.5f);
    RigidbodyOf(piece).SetMass(4);
    BoxCollider2D& fighter = Box("fighter", {8, 8}, {1, 1}, true, BodyKind::Kinematic);
    Make("worm", {-8, 8}).AddComponent<CapsuleCollider2D>(Vector2{1, 3}).SetTrigger(true);
    RigidbodyOf(fighter).SetSimulated(false);
    physics.SyncTransforms();

    const std::unique_ptr<b2World> clone = physics.CloneBareWorld();
    const std::vector<const b2Body*> ours = BodiesOf(physics.World());
    const std::vector<const b2Body*> theirs = BodiesOf(*clone);
    ASSERT_EQ(theirs.size(), ours.size());
    ASSERT_EQ(ours.size(), 4u);
    for (size_t i = 0; i < ours.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(theirs[i]->GetType(), ours[i]->GetType());
        EXPECT_EQ(theirs[i]->GetPosition(), ours[i]->GetPosition());
        EXPECT_EQ(theirs[i]->GetLinearVelocity(), ours[i]->GetLinearVelocity());
        EXPECT_EQ(theirs[i]->GetLinearDamping(), ours[i]->GetLinearDamping());
        EXPECT_EQ(theirs[i]->GetMass(), ours[i]->GetMass());
        EXPECT_EQ(theirs[i]->IsEnabled(), ours[i]->IsEnabled());
        EXPECT_EQ(theirs[i]->IsFixedRotation(), ours[i]->IsFixedRotation());
        EXPECT_EQ(SensorsOf(*theirs[i]), SensorsOf(*ours[i]));
    }

    physics.FixedStep(DT);
    clone->Step(DT, Physics2D::VELOCITY_ITERATIONS, Physics2D::POSITION_ITERATIONS);
    for (size_t i = 0; i < ours.size(); ++i) EXPECT_EQ(theirs[i]->GetPosition(), ours[i]->GetPosition()) << i;
}

}  // namespace
