/*
 * Checks which colliders a circle query returns, in what order, and as of which moment. Most tests
 * build a scene, bring the physics world up to date with SyncTransforms or a Frame, and compare
 * the names given by Found, which wraps OverlapCircle. That update is needed because queries see
 * shapes and places as of the last sync. Switching a collider off is the exception and counts at
 * once.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <span>
#include <string>
#include <vector>

#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class OverlapCircleTest : public PhysicsTest {
protected:
    // Names of what the query finds, in the order it reports them.
    std::vector<std::string> Found(Vector2 center, float radius, uint32_t mask = ~0u) {
        // Sixteen slots are more than enough, as no scene queried through here holds more than
        // four colliders; further hits would be cut off without notice.
        std::array<Collider2D*, 16> buffer{};
        const int count = physics.OverlapCircle(center, radius, mask, buffer);
        std::vector<std::string> names;
        // Only the first `count` slots hold results; the rest stay null and must not be followed.
        for (int i = 0; i < count; ++i) names.push_back(buffer[static_cast<size_t>(i)]->GetObject().name);
        return names;
    }
    void OnLayer(Collider2D& collider, int layer) { collider.GetObject().SetLayer(layer); }
};

// The boxes are made in the order d, b, a, c on layers 3, 2, 1, 2, so the expected order agrees
// with neither names nor layers.
TEST_F(OverlapCircleTest, LayerMaskPicksLayersAndResultsComeInEnablingOrder) {
    OnLayer(Box("d", {0.2f, 0}, {1, 1}), 3);
    OnLayer(Box("b", {0, 0.2f}, {1, 1}, true), 2);  // triggers are found too
    OnLayer(Box("a", {-0.2f, 0}, {1, 1}, false, BodyKind::Kinematic), 1);
    OnLayer(Box("c", {0, -0.2f}, {1, 1}), 2);
    physics.SyncTransforms();
    const uint32_t L1 = Physics2D::LayerMask(1), L2 = Physics2D::LayerMask(2), L3 = Physics2D::LayerMask(3);
    EXPECT_THAT(Found({0, 0}, 0.5f, ~0u), ElementsAre("d", "b", "a", "c"));
    EXPECT_THAT(Found({0, 0}, 0.5f, L2), ElementsAre("b", "c"));
    // Layer 3 comes before layer 1 here because d was enabled before a: the mask filters and does
    // not reorder.
    EXPECT_THAT(Found({0, 0}, 0.5f, L1 | L3), ElementsAre("d", "a"));
    EXPECT_THAT(Found({0, 0}, 0.5f, Physics2D::LayerMask(4)), IsEmpty());
}

struct ExactCase {
    const char* name;
    Vector2 boxCenter;
    bool found;
};

class ExactOverlapTest : public OverlapCircleTest, public testing::WithParamInterface<ExactCase> {};

// Unit box against a unit circle at the origin. On the diagonal the boxes around the shapes
// overlap long before the shapes do, so only an exact test tells these apart.
TEST_P(ExactOverlapTest, ShapesAreTestedExactlyNotByTheirBoxes) {
    // The half size is 0.5, so a box at (1.25, 1.25) has its near corner at (0.75, 0.75), about
    // 1.06 from the origin and outside the circle. On the axis, a centre at 1.55 leaves the side
    // at 1.05, just outside, and 1.45 puts it at 0.95, just inside.
    Box("box", GetParam().boxCenter, {1, 1});
    physics.SyncTransforms();
    EXPECT_EQ(Found({0, 0}, 1.0f).size(), GetParam().found ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Placements, ExactOverlapTest,
                         testing::Values(ExactCase{"DiagonalJustOutside", {1.25f, 1.25f}, false},  // corner at 1.06
                                         ExactCase{"DiagonalJustInside", {1.15f, 1.15f}, true},    // corner at 0.92
                                         ExactCase{"SideJustOutside", {1.55f, 0}, false},
                                         ExactCase{"SideJustInside", {1.45f, 0}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OverlapCircleTest, CapsuleAndCircleAreRoundWhereTheirBoxesAreNot) {
    // Both reach to x = 1.5 on their own axis; near the corner of their boxes they are empty.
    Make("pill", {0, 0}).AddComponent<CapsuleCollider2D>(Vector2{1, 3});
    Make("disc", {5, 0}).AddComponent<CircleCollider2D>(0.5f);
    physics.SyncTransforms();
    // The pill's upper end is a circle of radius 0.5 around (0, 1). The query centre is about 0.85
    // from there, which leaves a gap of 0.35, more than the query radius of 0.1.
    EXPECT_THAT(Found({0.6f, 1.6f}, 0.1f), IsEmpty());
    EXPECT_THAT(Found({0, 1.45f}, 0.1f), ElementsAre("pill"));
    // About 0.64 from the disc's centre, so 0.14 outside it, although the point lies within the
    // disc's bounding box.
    EXPECT_THAT(Found({5.45f, 0.45f}, 0.1f), IsEmpty());
    EXPECT_THAT(Found({5.45f, 0}, 0.1f), ElementsAre("disc"));
}

TEST_F(OverlapCircleTest, SmallBufferTakesTheFirstHitsAndNoMore) {
    for (const char* name : {"a", "b", "c", "d", "e"}) Box(name, {0, 0}, {1, 1});
    physics.SyncTransforms();
    std::array<Collider2D*, 3> buffer{};
    // All five boxes are hit, but the span offers two slots. The third slot of the array lies
    // behind the span and shows whether anything is written there.
    const int count = physics.OverlapCircle({0, 0}, 1.0f, ~0u, std::span(buffer).first(2));
    ASSERT_EQ(count, 2);
    EXPECT_EQ(buffer[0]->GetObject().name, "a");
    EXPECT_EQ(buffer[1]->GetObject().name, "b");
    EXPECT_EQ(buffer[2], nullptr) << "nothing written past the span";
}

TEST_F(OverlapCircleTest, InactiveDisabledAndUnsimulatedCollidersAreSkippedAtOnceAndFoundAgainOnceSynced) {
    BoxCollider2D& asleep = Box("asleep", {0, 0}, {1, 1});
    BoxCollider2D& off = Box("off", {0, 0}, {1, 1});
    BoxCollider2D& ghost = Box("ghost", {0, 0}, {1, 1}, false, BodyKind::Kinematic);
    Box("here", {0, 0}, {1, 1});
    physics.SyncTransforms();
    // Three ways to take a collider out: through its object, through the collider itself and
    // through its body. Each must hide it from the very next query, without a sync.
    asleep.GetObject().SetActive(false);
    off.SetEnabled(false);
    RigidbodyOf(ghost).SetSimulated(false);
    EXPECT_THAT(Found({0, 0}, 1.0f), ElementsAre("here"));

    asleep.GetObject().SetActive(true);
    off.SetEnabled(true);
    RigidbodyOf(ghost).SetSimulated(true);
    // The ghost is back at once, since only the simulation of its body had been switched, while
    // the other two wait for the sync.
    EXPECT_THAT(Found({0, 0}, 1.0f), ElementsAre("ghost", "here")) << "enabled colliders get their shape at the sync";
    physics.SyncTransforms();
    // The two that were enabled again return to their old places at the front, not behind the
    // colliders that stayed.
    EXPECT_THAT(Found({0, 0}, 1.0f), ElementsAre("asleep", "off", "ghost", "here"));
}

class MovedBetweenStepsTest : public OverlapCircleTest, public testing::WithParamInterface<BodyKind> {};

// Holds for a static, a dynamic and a kinematic body alike: the move changes the transform at
// once, but queries follow only with the next step. Both places are asked each time, so a collider
// found at both or at neither would fail.
TEST_P(MovedBetweenStepsTest, AnObjectMovedByGameCodeIsFoundWhereTheLastStepLeftItUntilTheNext) {
    BoxCollider2D& fighter = Box("fighter", {0, 0}, {1, 1}, false, GetParam());
    Frame();
    fighter.GetTransform().SetPosition({10, 5});  // by game code, between steps
    EXPECT_THAT(Found({0, 0}, 0.5f), ElementsAre("fighter")) << "queries see the world of the last sync";
    EXPECT_THAT(Found({10, 5}, 0.5f), IsEmpty());
    Frame();
    EXPECT_THAT(Found({10, 5}, 0.5f), ElementsAre("fighter"));
    EXPECT_THAT(Found({0, 0}, 0.5f), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Bodies, MovedBetweenStepsTest,
                         testing::Values(BodyKind::None, BodyKind::Dynamic, BodyKind::Kinematic));

}  // namespace
