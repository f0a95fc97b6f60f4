/*
 * Runs small scenes through whole frames and checks which contact callbacks arrive, at which
 * objects and how often. A test places boxes, has Record log an object's callbacks to the shared
 * journal, runs a frame or two, then moves or switches a collider and compares the journal.
 * Contacts are delivered by the physics step inside Frame, so a change shows up only after the
 * next Frame, and Record has to come before the frame it should witness. An entry reads
 * "hearer.Kind other". Which side of a pair hears first is left open, so the checks sort the
 * entries, count them or match them unordered.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/CapsuleCollider2D.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

namespace {

using ContactTest = PhysicsTest;

TEST_F(ContactTest, TriggerEnterReachesBothSidesBeforeThatFramesUpdate) {
    BoxCollider2D& gate = Box("gate", {0, 0}, {1, 1}, true);
    BoxCollider2D& runner = Box("runner", {5, 0}, {1, 1}, false, BodyKind::Kinematic);
    // With true the journal also gets an Update entry per frame, which is what lets this test see
    // contacts and updates in one sequence.
    Record(gate.GetObject(), true);
    Record(runner.GetObject(), true);
    Frame();
    // Drops what the first frame logged while the boxes stood 5 apart, so that the entries counted
    // next come from a single frame.
    journal.clear();

    // Two unit boxes with centres 0.3 apart overlap by 0.7 along x.
    runner.GetTransform().SetPosition({0.3f, 0.0f});
    Frame();
    // An ASSERT rather than an EXPECT: the ranges below start from begin() + 2, which would run
    // past the end of a shorter journal.
    ASSERT_EQ(journal.size(), 4u) << testing::PrintToString(journal);
    EXPECT_THAT(Journal(journal.begin(), journal.begin() + 2),
                UnorderedElementsAre("gate.Trigger runner", "runner.Trigger gate"));
    // Updates have a fixed order, gate before runner, so this half is matched in order; the
    // contact half above is not.
    EXPECT_THAT(Journal(journal.begin() + 2, journal.end()), ElementsAre("gate.Update", "runner.Update"));

    journal.clear();
    Frames(3);
    EXPECT_THAT(journal, ElementsAre("gate.Update", "runner.Update", "gate.Update", "runner.Update", "gate.Update",
                                     "runner.Update"))
        << "a contact that lasts begins once";
}

// The contact goes to the object holding the collider and to the object of the body it is attached
// to. The arm lies between the two in the hierarchy and is recorded as well, so a callback wrongly
// sent to it would appear as a fourth entry.
TEST_F(ContactTest, ContactReachesColliderObjectAndItsRigidbodyObjectOnly) {
    Object& fighter = Make("fighter", {5, 0});
    fighter.AddComponent<Rigidbody2D>().SetKinematic(true);
    Object& arm = Make("arm", {0, 0}, &fighter);
    // The position is relative to the arm: the hammer starts at x = 5 + 0 + 1 = 6, clear of the
    // worm. With the fighter at -1.2 it comes to -0.2 and overlaps the worm by 0.8.
    BoxCollider2D& hammer = Box("hammer", {1, 0}, {1, 1}, true, BodyKind::None, &arm);
    BoxCollider2D& worm = Box("worm", {0, 0}, {1, 1});
    for (Object* o : {&fighter, &arm, &hammer.GetObject(), &worm.GetObject()}) Record(*o);
    Frame();
    EXPECT_THAT(journal, IsEmpty());

    fighter.transform.SetPosition({-1.2f, 0.0f});  // the hammer, one to the right, is on the worm
    Frame();
    // The worm has no body, so its side gives one entry, while the hammer's side gives two. Both
    // name the collider that was met: the worm hears of the hammer, not of the fighter.
    EXPECT_THAT(journal, UnorderedElementsAre("hammer.Trigger worm", "fighter.Trigger worm", "worm.Trigger hammer"));
    EXPECT_EQ(hammer.AttachedRigidbody(), fighter.GetComponent<Rigidbody2D>());
}

struct KindCase {
    const char* name;
    bool triggerA;
    bool triggerB;
    // The word expected between the two names of a journal entry; it is the same for both sides of
    // the pair.
    const char* kind;
};

class ContactKindTest : public PhysicsTest, public testing::WithParamInterface<KindCase> {};

// One trigger in the pair is enough to make the contact a trigger contact for both sides. A
// dynamic piece against a static wall is a pair Box2D collides by itself, so the four cases differ
// in the trigger flags alone.
TEST_P(ContactKindTest, EitherSideATriggerMakesATriggerContact) {
    const KindCase& c = GetParam();
    BoxCollider2D& wall = Box("wall", {0, 0}, {1, 1}, c.triggerA);
    BoxCollider2D& piece = Box("piece", {5, 0}, {1, 1}, c.triggerB, BodyKind::Dynamic);
    Record(wall.GetObject());
    Record(piece.GetObject());
    Frame();
    // Centres 0.8 apart leave the unit boxes overlapping by 0.2.
    piece.GetTransform().SetPosition({0.8f, 0.0f});
    Frame();
    const std::string kind = c.kind;
    EXPECT_THAT(journal, UnorderedElementsAre("wall." + kind + " piece", "piece." + kind + " wall"));
}

INSTANTIATE_TEST_SUITE_P(Pairs, ContactKindTest,
                         testing::Values(KindCase{"TriggerWall", true, false, "Trigger"},
                                         KindCase{"TriggerPiece", false, true, "Trigger"},
                                         KindCase{"BothTriggers", true, true, "Trigger"},
                                         KindCase{"BothSolid", false, false, "Collision"}),
                         [](const auto& info) { return std::string(info.param.name); });

// How a callback takes the other intruder out of the game.
enum class Removal { DisableCollider, DeactivateObject, RecycleObject };

void Remove(Collider2D& collider, Removal how) {
    Object& o = collider.GetObject();
    if (how == Removal::DisableCollider) collider.SetEnabled(false);
    else o.SetActive(false);
    // Recycling goes through the deactivation above first, so the collider is enabled again before
    // the callback returns. A check of the enabled state alone would then let the later callback
    // through.
    if (how == Removal::RecycleObject) o.SetActive(true);  // straight back from the pool
}

class EarlierCallbackTest : public PhysicsTest, public testing::WithParamInterface<Removal> {};

// Both intruders enter the gate in one step, which makes two pairs. The first intruder to hear
// removes the other, and the other's pair must then be dropped on both sides, the gate's included.
TEST_P(EarlierCallbackTest, ColliderRemovedByAnEarlierCallbackGetsNoLaterCallbackThatStep) {
    BoxCollider2D& gate = Box("gate", {0, 0}, {2, 2}, true);
    BoxCollider2D& x = Box("x", {10, 0}, {1, 1}, false, BodyKind::Kinematic);
    BoxCollider2D& y = Box("y", {-10, 0}, {1, 1}, false, BodyKind::Kinematic);
    Record(gate.GetObject());
    // Whichever intruder hears first removes the other, so the order of the two pairs does
    // not matter: exactly one intruder may be reported.
    Record(x.GetObject()).onContact = [&y](Collider2D&) { Remove(y, GetParam()); };
    Record(y.GetObject()).onContact = [&x](Collider2D&) { Remove(x, GetParam()); };
    Frame();

    // The gate spans -1 to 1; x then covers 0 to 1 and y covers -1 to 0, so both lie inside it at
    // the same step.
    x.GetTransform().SetPosition({0.5f, 0.0f});
    y.GetTransform().SetPosition({-0.5f, 0.0f});
    Frame();
    // Sorting removes the order of the two sides, which leaves two accepted results. A third
    // entry, or one side heard without its partner, matches neither.
    std::sort(journal.begin(), journal.end());
    EXPECT_TRUE(journal == (Journal{"gate.Trigger x", "x.Trigger gate"}) ||
                journal == (Journal{"gate.Trigger y", "y.Trigger gate"}))
        << testing::PrintToString(journal);
}

INSTANTIATE_TEST_SUITE_P(Removals, EarlierCallbackTest,
                         testing::Values(Removal::DisableCollider, Removal::DeactivateObject, Removal::RecycleObject));

struct SideCase {
    const char* name;
    bool disableOther;  // else itself
    // Number of journal entries expected: 2 when both sides hear, 1 when the first side silences
    // the second.
    size_t heard;
};

class PairSidesTest : public PhysicsTest, public testing::WithParamInterface<SideCase> {};

// Both sides of one pair disable a collider when they hear of it; which side hears first is
// Box2D's business, so each does the same. A worm dying of the hit still counts as hit, but
// a side whose collider the other side disabled hears nothing.
TEST_P(PairSidesTest, SecondSideHearsUnlessTheFirstDisabledIt) {
    BoxCollider2D& worm = Box("worm", {0, 0}, {1, 1});
    BoxCollider2D& hammer = Box("hammer", {5, 0}, {1, 1}, true, BodyKind::Kinematic);
    const bool other = GetParam().disableOther;
    // If the worm hears first and `other` is true, it disables the hammer, whose side is then
    // skipped: one entry. If `other` is false, it disables itself, and the hammer still hears of a
    // worm that is already disabled: two entries.
    Record(worm.GetObject()).onContact = [&, other](Collider2D&) { (other ? hammer : worm).SetEnabled(false); };
    Record(hammer.GetObject()).onContact = [&, other](Collider2D&) { (other ? worm : hammer).SetEnabled(false); };
    Frame();
    hammer.GetTransform().SetPosition({0.5f, 0.0f});
    Frame();
    EXPECT_EQ(journal.size(), GetParam().heard) << testing::PrintToString(journal);
}

INSTANTIATE_TEST_SUITE_P(Disabling, PairSidesTest,
                         testing::Values(SideCase{"Itself", false, 2}, SideCase{"TheOther", true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LayerCase {
    const char* name;
    bool trigger;
};

class LayerMatrixTest : public PhysicsTest, public testing::WithParamInterface<LayerCase> {};

TEST_P(LayerMatrixTest, DisabledLayerPairMakesNoContactUntilEnabledAgain) {
    constexpr int WORMS = 3, GHOSTS = 5;
    physics.SetLayerCollision(GHOSTS, WORMS, false);
    // Set as (GHOSTS, WORMS) and read as (WORMS, GHOSTS): the setting belongs to the pair,
    // whichever layer is named first.
    EXPECT_FALSE(physics.GetLayerCollision(WORMS, GHOSTS));
    EXPECT_TRUE(physics.GetLayerCollision(WORMS, WORMS));

    BoxCollider2D& worm = Box("worm", {0, 0}, {1, 1}, GetParam().trigger);
    worm.GetObject().SetLayer(WORMS);
    BoxCollider2D& ghost = Box("ghost", {0.5f, 0}, {1, 1}, false, BodyKind::Dynamic);
    ghost.GetObject().SetLayer(GHOSTS);
    // The ghost lies half over the worm, so a solid contact would push it away; a position equal
    // to this one shows that none was made.
    const Vector2 ghostStart = RigidbodyOf(ghost).Position();
    Record(worm.GetObject());
    Record(ghost.GetObject());
    Frames(3);
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_EQ(RigidbodyOf(ghost).Position(), ghostStart) << "no solid response either";

    // The pair already overlaps: enabling it must make Box2D look at it again.
    physics.SetLayerCollision(WORMS, GHOSTS, true);
    Frame();
    // One entry for each side. Only the count is checked, because the kind of contact depends on
    // the parameter.
    EXPECT_EQ(journal.size(), 2u) << testing::PrintToString(journal);
}

INSTANTIATE_TEST_SUITE_P(Kinds, LayerMatrixTest,
                         testing::Values(LayerCase{"Trigger", true}, LayerCase{"Solid", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// In C++, shifting a 32-bit value by 32 or by -1 is undefined, so layers outside 0 to 31 need an
// answer of their own: an empty mask, which selects no layer.
TEST(LayerMask, OneBitPerLayerAndNoneOutOfRange) {
    EXPECT_EQ(Physics2D::LayerMask(0), 1u);
    EXPECT_EQ(Physics2D::LayerMask(31), 0x80000000u);
    EXPECT_EQ(Physics2D::LayerMask(32), 0u);
    EXPECT_EQ(Physics2D::LayerMask(-1), 0u);
}

// Pairs the game needs beyond what Box2D gives non-dynamic bodies.
struct PairCase {
    const char* name;
    BodyKind other;
};

class KinematicTriggerTest : public PhysicsTest, public testing::WithParamInterface<PairCase> {};

// Neither body is dynamic and nothing moves, so the contact has to come from the enabling alone.
TEST_P(KinematicTriggerTest, ColliderEnabledWhileOverlappingFiresAtTheNextStep) {
    BoxCollider2D& hammer = Box("hammer", {0, 0}, {1, 1}, true, BodyKind::Kinematic);
    BoxCollider2D& target = Box("target", {0.5f, 0.5f}, {1, 1}, false, GetParam().other);
    Record(hammer.GetObject());
    Record(target.GetObject());
    // Switched off before the first frame, so no step has seen the overlap yet.
    hammer.SetEnabled(false);
    Frames(2);
    EXPECT_THAT(journal, IsEmpty());

    hammer.SetEnabled(true);
    EXPECT_THAT(journal, IsEmpty()) << "contacts wait for the step";
    Frame();
    EXPECT_THAT(journal, UnorderedElementsAre("hammer.Trigger target", "target.Trigger hammer"));
    Frames(2);
    // Still the two entries from the step before: an overlap that lasts is not reported again.
    EXPECT_EQ(journal.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Others, KinematicTriggerTest,
                         testing::Values(PairCase{"KinematicFighter", BodyKind::Kinematic},
                                         PairCase{"StaticWorm", BodyKind::None}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactTest, CapsuleSlidingOverATargetEntersOnceAcrossItsParts) {
    // Box between two circles: the target passes from one fixture to the next while the
    // capsule stays in contact, which must not count as a new contact.
    Object& worm = Make("worm", {0, 4});
    auto& body = worm.AddComponent<Rigidbody2D>();
    body.SetKinematic(true);
    // The capsule is 1 wide and 4 high, so it covers y = 2 to 6 at the start, with round ends of
    // radius 0.5. The target reaches up to 0.1: contact begins after 1.9 units of travel and ends
    // after 6.1, well within the 8 units of the run.
    worm.AddComponent<CapsuleCollider2D>(Vector2{1, 4}).SetTrigger(true);
    BoxCollider2D& target = Box("target", {0, 0}, {0.2f, 0.2f});
    Record(worm);
    Record(target.GetObject());
    body.SetVelocity({0, -6});
    Frames(80);  // from y = 4 to y = -4: in from the bottom end, out at the top end
    EXPECT_THAT(journal, UnorderedElementsAre("worm.Trigger target", "target.Trigger worm"));
}

// Only the worm is recorded and the journal is never cleared, so its length counts how often a
// contact has begun.
TEST_F(ContactTest, PooledObjectReactivatedElsewhereWorksAgain) {
    BoxCollider2D& worm = Box("worm", {0, 0}, {1, 1});
    Object& fighter = Make("fighter", {0.5f, 0});
    auto& body = fighter.AddComponent<Rigidbody2D>();
    body.SetKinematic(true);
    Box("hitbox", {0, 0}, {1, 1}, true, BodyKind::None, &fighter);
    Record(worm.GetObject());
    Frame();
    ASSERT_THAT(journal, ElementsAre("worm.Trigger hitbox"));

    // Given just before the deactivation, so that a zero velocity afterwards proves the body
    // dropped it.
    body.SetVelocity({3, 0});
    fighter.SetActive(false);
    // Moved while inactive: the body must come back at this place, not where it was switched off.
    fighter.transform.SetPosition({20, 0});
    fighter.SetActive(true);
    EXPECT_EQ(body.Velocity(), Vector2{}) << "back from the pool at rest";
    EXPECT_EQ(body.Position(), (Vector2{20, 0}));
    Frame();
    EXPECT_EQ(journal.size(), 1u) << "the old contact ended with the deactivation";

    body.MovePosition({-0.5f, 0});
    Frame();
    // The second entry is a new contact, made by the same two colliders after the hitbox has been
    // away.
    EXPECT_THAT(journal, ElementsAre("worm.Trigger hitbox", "worm.Trigger hitbox"));
}

}  // namespace
