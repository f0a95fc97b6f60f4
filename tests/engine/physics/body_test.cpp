/*
 * Checks how rigidbodies and colliders work together with the transforms of their objects, mostly
 * with the scene and helpers of PhysicsTest. Tests build objects, change transforms or bodies as
 * game code would, step frames, then compare positions, bounds or the journal filled by
 * ContactRecorder. Data runs both ways: a transform moved by hand is taken over by the body at the
 * next step, and a step writes the body's position back. The journal notes contacts only as they
 * begin, so a lasting contact must appear once. The last test builds its own scene, without
 * physics.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

namespace {

constexpr float EPS = 1e-4f;

void ExpectNear(Vector2 actual, Vector2 expected, float tolerance = EPS) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

using BodyTest = PhysicsTest;

TEST_F(BodyTest, GameCodeMoveTeleportsTheBodyAndTheStepWritesBackThroughTheParents) {
    // A fighter under a scaled, turned and shifted arena root: local and world differ.
    Object& arena = Make("arena", {10, 5});
    arena.transform.SetLocalScale({2, 2, 1});
    arena.transform.SetLocalRotation(90.0f);
    Object& fighter = Make("fighter", {0, 0}, &arena);
    fighter.transform.SetLocalPosition(fighter.transform.LocalPosition().WithZ(-3.0f));
    auto& body = fighter.AddComponent<Rigidbody2D>();
    Frame();
    ExpectNear(body.Position(), {10, 5});

    // The current depth is passed back in, so only x and y change and the check of z at the end
    // still means something.
    fighter.transform.SetPosition({4, 4, fighter.transform.Position().z});
    Frame();
    ExpectNear(body.Position(), {4, 4});

    body.SetVelocity({6, 0});
    Frames(10);
    // Ten steps at speed 6 cover 6 * 10 / 60 = 1, so the body ends at (5, 4).
    const Vector2 expected{4 + 6 * 10 * DT, 4};
    ExpectNear(body.Position(), expected);
    ExpectNear(fighter.transform.Position().XY(), expected);
    // In the arena's space: the offset (-5, -1) from (10, 5), turned back by 90 degrees, is (-1,
    // 5), and halved by the scale it is (-0.5, 2.5).
    ExpectNear(fighter.transform.LocalPosition().XY(), arena.transform.InverseTransformPoint(expected));
    EXPECT_FLOAT_EQ(fighter.transform.LocalPosition().z, -3.0f) << "depth is not physics' business";
}

TEST_F(BodyTest, MovePositionTeleportsObjectAndBodyAtOnce) {
    Object& piece = Make("piece", {0, 0});
    auto& body = piece.AddComponent<Rigidbody2D>();
    // No frame is stepped afterwards, so both positions must be set by the call itself; the checks
    // are exact because nothing is integrated.
    body.MovePosition({7, -2});
    EXPECT_EQ(piece.transform.Position().XY(), (Vector2{7, -2}));
    EXPECT_EQ(body.Position(), (Vector2{7, -2}));
}

struct ForceCase {
    const char* name;
    ForceMode mode;
    float mass;
    float drag;
    bool kinematic;
    float expectedSpeed;  // after one step from rest, a push of 6 along x
};

class ForceTest : public PhysicsTest, public testing::WithParamInterface<ForceCase> {};

TEST_P(ForceTest, PushChangesVelocityByForceOverMassThenDragSlowsIt) {
    const ForceCase& c = GetParam();
    auto& body = Make("piece", {0, 0}).AddComponent<Rigidbody2D>();
    body.SetMass(c.mass);
    body.SetLinearDrag(c.drag);
    body.SetKinematic(c.kinematic);
    body.AddForce({6, 0}, c.mode);
    Frame();
    ExpectNear(body.Velocity(), {c.expectedSpeed, 0});
    // No new push is given, so a force that stayed on would raise the speed here. With drag 6 the
    // speed is divided by 1.1 again, about 5.45 to 4.96.
    Frame();
    EXPECT_NEAR(body.Velocity().x, c.expectedSpeed / (1 + DT * (c.kinematic ? 0 : c.drag)), EPS)
        << "a force lasts one step; drag keeps dividing by 1 + dt * drag";
}

// A force of 6 on mass 2 for 1/60 s gives 0.05; as an impulse the time drops out and 6 / 2 = 3;
// drag 6 then divides by 1 + 6 / 60 = 1.1. The last argument makes each name part of the test's
// name, so names must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Pushes, ForceTest,
    testing::Values(ForceCase{"ForceOverOneStep", ForceMode::Force, 2, 0, false, 6 * PhysicsTest::DT / 2},
                    ForceCase{"Impulse", ForceMode::Impulse, 2, 0, false, 3},
                    ForceCase{"ImpulseWithDrag", ForceMode::Impulse, 1, 6, false, 6 / (1 + PhysicsTest::DT * 6)},
                    ForceCase{"KinematicIgnoresIt", ForceMode::Impulse, 1, 6, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BodyTest, BodyTurnedKinematicKeepsItsVelocityDespiteAPendingForce) {
    auto& body = Make("piece", {0, 0}).AddComponent<Rigidbody2D>();
    body.SetVelocity({2, 0});
    body.AddForce({600, 0});  // due at the next step
    // The switch comes after the force is queued but before any step could apply it, so the force
    // must be dropped while the velocity of 2 stays.
    body.SetKinematic(true);
    Frames(2);
    EXPECT_EQ(body.Velocity(), (Vector2{2, 0}));
}

// Shared by SolidContactTest and TurningHitBoxTest, where it chooses the kind of body that carries
// the moving box.
struct PushCase {
    const char* name;
    bool kinematic;
};

class SolidContactTest : public PhysicsTest, public testing::WithParamInterface<PushCase> {};

// A runner drives into a heavy dynamic block: a kinematic runner goes through at exactly its
// speed and leaves the block where it was, still reporting the contact; a dynamic one is
// slowed and shoves the block.
TEST_P(SolidContactTest, KinematicBodyIsNotPushedYetReportsTheContact) {
    // The runner's front edge starts at -1.5 and the block's near edge is at -0.5, so at 0.1 a
    // frame they meet after about ten of the thirty frames.
    BoxCollider2D& runner = Box("runner", {-2, 0}, {1, 1}, false, BodyKind::Dynamic);
    BoxCollider2D& block = Box("block", {0, 0}, {1, 1}, false, BodyKind::Dynamic);
    Record(runner.GetObject());
    Record(block.GetObject());
    Rigidbody2D& body = RigidbodyOf(runner);
    RigidbodyOf(block).SetMass(1000);
    // Box made both bodies dynamic with full kinematic contacts on, so the runner can be switched
    // here without losing contacts.
    body.SetKinematic(GetParam().kinematic);
    body.SetVelocity({6, 0});
    Frames(30);
    // Both sides record the same contact, and the test does not depend on which is told first.
    EXPECT_THAT(journal, UnorderedElementsAre("runner.Collision block", "block.Collision runner"));
    if (GetParam().kinematic) {
        EXPECT_EQ(body.Velocity(), (Vector2{6, 0}));
        ExpectNear(body.Position(), {-2 + 6 * 30 * DT, 0});
        EXPECT_EQ(RigidbodyOf(block).Position(), (Vector2{0, 0}));
    } else {
        EXPECT_LT(body.Velocity().x, 1.0f);
        EXPECT_GT(RigidbodyOf(block).Position().x, 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Runners, SolidContactTest,
                         testing::Values(PushCase{"Kinematic", true}, PushCase{"Dynamic", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BodyTest, KinematicRunnerPassesThroughAStaticWallAtItsSpeed) {
    // The kind matters: the wall has no rigidbody, and a PlainKinematic runner touches dynamic
    // bodies only.
    BoxCollider2D& runner = Box("runner", {-2, 0}, {1, 1}, false, BodyKind::Kinematic);
    Box("wall", {0, 0}, {0.5f, 4});
    Record(runner.GetObject());
    RigidbodyOf(runner).SetVelocity({6, 0});
    Frames(40);
    EXPECT_THAT(journal, ElementsAre("runner.Collision wall"));
    // From -2 the runner covers 6 * 40 / 60 = 4 and ends at 2, wholly past the wall, whose far
    // side is at 0.25.
    ExpectNear(RigidbodyOf(runner).Position(), {-2 + 6 * 40 * DT, 0});
}

struct GrowCase {
    const char* name;
    bool byScale;  // else by size
};

class GrowingHitBoxTest : public PhysicsTest, public testing::WithParamInterface<GrowCase> {};

TEST_P(GrowingHitBoxTest, GrownHitBoxReachesANewTargetAndKeepsTheOldOne) {
    Object& fighter = Make("fighter", {0, 0});
    fighter.AddComponent<Rigidbody2D>().SetKinematic(true);
    Object& arm = Make("arm", {0, 0}, &fighter);
    BoxCollider2D& hammer = Box("hammer", {2, 0}, {1, 1}, true, BodyKind::None, &arm);  // x 1.5..2.5
    // Spans x 2.3 to 2.5, inside the hammer from the start; the far box spans 3.7 to 3.9 and is
    // reached only by growth.
    Box("near", {2.4f, 0}, {0.2f, 0.2f});
    Box("far", {3.8f, 0}, {0.2f, 0.2f});
    Record(hammer.GetObject());
    Frames(2);
    ASSERT_THAT(journal, ElementsAre("hammer.Trigger near"));

    // The hammer's size is 1 by 1, so a scale or a size of the same factor gives the same box.
    // Both grow it about its centre at x = 2, hence 0 to 4 for a factor of 4.
    const auto grow = [&](float factor) {
        if (GetParam().byScale) hammer.GetTransform().SetLocalScale({factor, 1, 1});
        else hammer.SetSize({factor, 1});
    };
    grow(4);  // x 0..4
    Frame();
    EXPECT_THAT(journal, ElementsAre("hammer.Trigger near", "hammer.Trigger far"));
    EXPECT_NEAR(hammer.Bounds().width, 4.0f, 0.05f);
    // Now -0.1 to 4.1: both targets stay covered, so a shape rebuilt as if new would report them
    // again and lengthen the journal.
    grow(4.2f);
    Frames(2);
    EXPECT_EQ(journal.size(), 2u) << "reshaping keeps contacts that still touch";
}

INSTANTIATE_TEST_SUITE_P(Ways, GrowingHitBoxTest,
                         testing::Values(GrowCase{"ByScale", true}, GrowCase{"BySize", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A hit-box that turns on a running fighter is felt where it has turned to in the very step
// after the turn, however the fighter's body is carried, and its contacts stay one each.
class TurningHitBoxTest : public PhysicsTest, public testing::WithParamInterface<PushCase> {};

TEST_P(TurningHitBoxTest, TurnedHitBoxOnARunningBodyStrikesInTheNextStep) {
    Object& fighter = Make("fighter", {0, 0});
    auto& body = fighter.AddComponent<Rigidbody2D>();
    body.SetKinematic(GetParam().kinematic);
    // The arm sits at the fighter's centre with the hammer 2 away from it, so turning the arm
    // swings the hammer round the fighter instead of spinning it in place.
    Object& arm = Make("arm", {0, 0}, &fighter);
    BoxCollider2D& hammer = Box("hammer", {2, 0}, {1, 1}, true, BodyKind::None, &arm);
    Record(hammer.GetObject());
    body.SetVelocity({8, 0});
    Frames(20);
    // Above the fighter, where the hammer reaches once turned a quarter round.
    const float x = body.Position().x;
    Box("above", {x, 2.0f}, {0.4f, 0.4f});
    // Placed where the fighter will be ten frames on: two before the first turn, one after it, six
    // more, and one after the second turn. At speed 8 that is 8 * 10 / 60, about 1.33 further
    // along x.
    Box("below", {x + 8 * 10 * DT, -2.0f}, {0.4f, 0.4f});
    Frames(2);
    ASSERT_THAT(journal, IsEmpty()) << "the hammer ahead of the fighter touches neither";
    arm.transform.SetLocalRotation(90);
    Frame();
    EXPECT_THAT(journal, ElementsAre("hammer.Trigger above"));
    // The raised hammer rides on about 0.8 and clears the upper box, so that contact is over
    // before the next turn.
    Frames(6);
    arm.transform.SetLocalRotation(-90);
    Frame();
    EXPECT_THAT(journal, ElementsAre("hammer.Trigger above", "hammer.Trigger below"));
    Frames(10);
    EXPECT_EQ(journal.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Runners, TurningHitBoxTest,
                         testing::Values(PushCase{"Kinematic", true}, PushCase{"Dynamic", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BodyTest, ColliderEnabledBeforeItsRigidbodyRidesOnTheBody) {
    Object& fighter = Make("fighter", {0, 0});
    // Inactive while the components are added, so neither is enabled until both exist; enabling
    // then follows the order in which they were added.
    fighter.SetActive(false);
    auto& box = fighter.AddComponent<BoxCollider2D>(Vector2{1, 1});
    auto& body = fighter.AddComponent<Rigidbody2D>();
    fighter.SetActive(true);  // the collider's OnEnable runs first
    body.SetVelocity({6, 0});
    Frames(10);
    EXPECT_EQ(box.AttachedRigidbody(), &body);
    // Bounds().x is the left edge, so half the width is added to compare centres.
    ExpectNear({box.Bounds().x + 0.5f * box.Bounds().width, 0}, body.Position(), 0.01f);
    EXPECT_GT(body.Position().x, 0.9f);
}

TEST_F(BodyTest, ColliderFallsBackToStaticWhenItsRigidbodyGoesAndReattachesWhenBack) {
    Object& fighter = Make("fighter", {0, 0});
    auto& body = fighter.AddComponent<Rigidbody2D>();
    auto& box = Box("hitbox", {1, 0}, {1, 1}, false, BodyKind::None, &fighter);
    Frame();
    body.SetEnabled(false);
    EXPECT_EQ(box.AttachedRigidbody(), nullptr);
    fighter.transform.SetPosition({5, 0});
    physics.SyncTransforms();
    // The hitbox is 1 to the right of the fighter and 1 wide: centre 6, left edge 5.5.
    // SyncTransforms brings this over without a step.
    EXPECT_NEAR(box.Bounds().x, 5.5f, 0.02f) << "a static collider follows its object";

    body.SetEnabled(true);
    body.SetVelocity({6, 0});
    Frames(10);
    EXPECT_EQ(box.AttachedRigidbody(), &body);
    // The same offset again, now measured from the moving body: 1 for the child's position less
    // 0.5 for half its width.
    EXPECT_NEAR(box.Bounds().x, body.Position().x + 0.5f, 0.02f);
}

TEST_F(BodyTest, ColliderMovedUnderAFighterRidesItsBody) {
    Object& fighter = Make("fighter", {0, 0});
    auto& body = fighter.AddComponent<Rigidbody2D>();
    body.SetKinematic(true);
    BoxCollider2D& shield = Box("shield", {10, 10}, {1, 1}, true);
    Record(Box("worm", {3, 0}, {0.5f, 0.5f}).GetObject());
    Frame();
    // The shield already exists as a static collider after the frame above, so this tests the move
    // to a body and not the first attachment. Its local position is set afterwards to place it 1
    // ahead of the fighter.
    shield.GetTransform().SetParent(&fighter.transform);
    shield.GetTransform().SetLocalPosition({1, 0, 0});
    body.SetVelocity({6, 0});
    // The fighter covers 3, taking the shield from x = 1 to 4, right across the worm at 3.
    Frames(30);
    // Two static colliders never touch: the worm hears of the shield only if it is on the body.
    EXPECT_THAT(journal, ElementsAre("worm.Trigger shield"));
}

// A step puts the moving fighter where its body went; what game code turns or grows after
// that, in the same frame, reaches the fixtures at the next step all the same.
TEST_F(BodyTest, ATurnOrGrowthRightAfterAStepReshapesTheFixturesAtTheNext) {
    const struct {
        const char* what;
        std::function<void(Transform&)> change;
        Vector2 size;  // of the box's bounds after it
    } cases[] = {
        {"turned", [](Transform& t) { t.SetLocalRotation(90.0f); }, {0.5f, 2.0f}},
        {"grown", [](Transform& t) { t.SetLocalScale({2.0f, 2.0f, 1.0f}); }, {4.0f, 1.0f}},
    };
    for (const auto& c : cases) {
        Object& fighter = Make(std::string("fighter ") + c.what, {0, 0});
        fighter.AddComponent<Rigidbody2D>().SetVelocity({3, 0});
        BoxCollider2D& body = Box("body", {0, 0}, {2, 0.5f}, false, BodyKind::None, &fighter);
        // The fighter must already be moving and written back by steps before the change, or the
        // change would be mixed up with the first set-up of the shapes.
        Frames(3);
        c.change(body.GetTransform());
        Frame();
        EXPECT_NEAR(body.Bounds().width, c.size.x, 0.05f) << c.what;
        EXPECT_NEAR(body.Bounds().height, c.size.y, 0.05f) << c.what;
        // The cases share a scene and start at the same place; left active, this solid box would
        // collide with the next one.
        fighter.SetActive(false);
    }
}

TEST_F(BodyTest, UnsimulatedBodyNeitherMovesNorTouchesUntilSimulatedAgain) {
    BoxCollider2D& worm = Box("worm", {0, 0}, {1, 1});
    // Overlaps the worm from the start, 0 to 1 against -0.5 to 0.5, so the empty journal below is
    // due to the body being switched off and not to distance.
    BoxCollider2D& fighter = Box("fighter", {0.5f, 0}, {1, 1}, true, BodyKind::Dynamic);
    Rigidbody2D& body = RigidbodyOf(fighter);
    Record(worm.GetObject());
    body.SetSimulated(false);
    body.SetVelocity({3, 0});
    Frames(3);
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_EQ(body.Position(), (Vector2{0.5f, 0}));

    // The velocity set while switched off is kept, so the first simulated frame already moves the
    // body by 3 / 60 = 0.05.
    body.SetSimulated(true);
    Frame();
    EXPECT_THAT(journal, ElementsAre("worm.Trigger fighter"));
    EXPECT_GT(body.Position().x, 0.5f);
}

TEST(PhysicsMissing, ComponentsDoNothingAndTheMistakeIsLoggedOnce) {
    int errors = 0;
    // The sink holds a reference to errors, a local, so the previous sink must be put back before
    // this test returns.
    const auto previous =
        Log::SetSink([&errors](LogLevel level, std::string_view) { errors += level == LogLevel::Error; });
    {
        // No Physics2D is added to this scene. The inner block destroys it while the counting sink
        // is still in place, so errors logged during teardown count too.
        Scene scene;
        Object& fighter = scene.CreateObject("fighter");
        auto& body = fighter.AddComponent<Rigidbody2D>();
        auto& box = fighter.AddComponent<BoxCollider2D>();
        scene.CreateObject("worm").AddComponent<BoxCollider2D>();
        body.SetVelocity({1, 2});
        body.AddForce({5, 5});
        scene.Step(1.0f / 60);
        // The values set by hand are still readable, but the force changes nothing, since no body
        // exists to take it.
        EXPECT_EQ(body.Velocity(), (Vector2{1, 2}));
        EXPECT_EQ(box.AttachedRigidbody(), nullptr);
        EXPECT_EQ(box.Bounds().width, 0.0f);
    }
    Log::SetSink(previous);
    // At most one and not exactly one: the message comes once per run, so an earlier test in the
    // same process may have used it up.
    EXPECT_LE(errors, 1) << "once per run, not once per component";
}

}  // namespace
