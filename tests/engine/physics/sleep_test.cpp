/*
 * Compares bodies that should behave alike whatever Box2D does underneath, and checks contacts for
 * bodies at rest. The Sleep tests let a Drifter come to rest, then wake it or bring a trigger onto
 * it; the first runs a second scene that is kept awake and demands identical bits. The
 * PlainKinematic tests set a plain kinematic body beside a kinematic one and compare motion, body
 * count and contacts. Each Drifter is a scene of its own, so one test can step several side by
 * side.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using testing::Contains;

namespace {

// Upper limit for the waiting loops: a body that never falls asleep then fails an ASSERT instead
// of hanging the test.
constexpr int SETTLE_FRAMES = 600;

// Stricter than ==, which takes 0.0 and -0.0 for equal. The engine:: is needed, because the plain
// name would find only this Vector2 overload.
bool SameBits(Vector2 a, Vector2 b) { return engine::SameBits(a.x, b.x) && engine::SameBits(a.y, b.y); }
// The collider's own object must hold a Rigidbody2D, as the pointer is followed without a check.
Rigidbody2D& RigidbodyOf(Collider2D& collider) { return *collider.GetComponent<Rigidbody2D>(); }

// A drifting, damped box. `Twin` keeps two of them side by side in two scenes, one left to
// sleep and one nudged awake before every step, so that whatever sleep does shows as a
// difference between them.
class Drifter : public PhysicsTest {
public:
    Drifter() {
        BoxCollider2D& box = Box("drifter", {0, 0}, {1, 1}, false, BodyKind::Dynamic);
        body = &RigidbodyOf(box);
        collider = &box;
        // The start speed is sqrt(9 + 1), about 3.2; the drag wears it down until the body can
        // fall asleep.
        body->SetLinearDrag(4.0f);
        body->SetVelocity({3.0f, 1.0f});
    }
    // TestBody is pure virtual in googletest, so this empty one lets a test create Drifters as
    // plain objects. The framework does not run them, which means SetUp and TearDown are not
    // called and all preparation has to happen in constructors.
    void TestBody() override {}
    using PhysicsTest::Box;
    using PhysicsTest::Frame;
    using PhysicsTest::Frames;
    using PhysicsTest::Record;
    Journal& Log() { return journal; }

    Rigidbody2D* body = nullptr;
    BoxCollider2D* collider = nullptr;
};

struct WakeCase {
    std::string what;
    // Called once for each scene, so it must do the same in both and take positions from the
    // Drifter it is given.
    std::function<void(Drifter&)> wake;
};

TEST(Sleep, ASleepingBodyMovesAndReadsBitForBitAsOneKeptAwake) {
    const WakeCase cases[] = {
        {"moved", [](Drifter& d) { d.body->MovePosition(d.body->Position() + Vector2{0.25f, 0.0f}); }},
        {"pushed", [](Drifter& d) { d.body->AddForce({40.0f, 0.0f}); }},
        {"given a velocity", [](Drifter& d) { d.body->SetVelocity({0.0f, -2.0f}); }},
        {"reshaped", [](Drifter& d) { d.collider->SetSize({1.5f, 1.5f}); }},
        {"made less damped", [](Drifter& d) { d.body->SetLinearDrag(0.5f); }},
        {"run into by a solid body",
         [](Drifter& d) {
             // The centres are 3 apart and the boxes 1 wide, so a gap of 2 remains. At its start
             // speed the ram needs about a third of a second to close it, and the comparison
             // covers the rest before the hit as well as the push after it.
             BoxCollider2D& ram = d.Box("ram", d.body->Position() + Vector2{-3.0f, 0.0f}, {1, 1}, false, BodyKind::Dynamic);
             RigidbodyOf(ram).SetVelocity({6.0f, 0.0f});
         }},
    };
    for (const WakeCase& c : cases) {
        Drifter asleep, awake;
        int frames = 0;
        // Both scenes are stepped the same number of times, which keeps them comparable; only the
        // sleeping one decides when to stop.
        for (; frames < SETTLE_FRAMES && !asleep.body->IsSleeping(); ++frames) {
            awake.body->AddForce({});  // wakes it with what it kept, changes nothing else
            asleep.Frame();
            awake.Frame();
        }
        ASSERT_TRUE(asleep.body->IsSleeping()) << c.what << ": a body that has stopped sleeps";
        for (int f = 0; f < 30; ++f) {  // asleep for a while, damping what it kept
            awake.body->AddForce({});
            asleep.Frame();
            awake.Frame();
        }
        c.wake(asleep);
        c.wake(awake);
        for (int f = 0; f < 90; ++f) {
            // Compared before the step, so frame 0 already checks what the bodies report straight
            // after the wake call.
            ASSERT_TRUE(SameBits(asleep.body->Velocity(), awake.body->Velocity())) << c.what << ", frame " << f;
            ASSERT_TRUE(SameBits(asleep.body->Position(), awake.body->Position())) << c.what << ", frame " << f;
            asleep.Frame();
            awake.Frame();
        }
    }
}

struct AppearCase {
    std::string what;
    std::function<void(Drifter&, Vector2 at)> appear;
};

// The sleeper does nothing itself in these cases: the trigger that appears has to bring about the
// contact, in the first step after it appears.
TEST(Sleep, ASleepingBodyFeelsATriggerThatAppearsOnIt) {
    const AppearCase cases[] = {
        {"a static trigger enabled over it",
         [](Drifter& d, Vector2 at) { d.Box("worm", at, {1, 1}, true); }},
        {"a static trigger moved over it",
         [](Drifter& d, Vector2 at) {
             // Made 20 units away and stepped once, so that the next line moves a collider the
             // world already knows instead of creating one in place.
             BoxCollider2D& worm = d.Box("worm", at + Vector2{20, 0}, {1, 1}, true);
             d.Frame();
             worm.GetTransform().SetPosition({at, 0.0f});
         }},
        {"a plain kinematic trigger enabled over it",
         [](Drifter& d, Vector2 at) { d.Box("worm", at, {1, 1}, true, BodyKind::PlainKinematic); }},
        {"a plain kinematic trigger moved over it",
         [](Drifter& d, Vector2 at) {
             BoxCollider2D& worm = d.Box("worm", at + Vector2{20, 0}, {1, 1}, true, BodyKind::PlainKinematic);
             d.Frame();
             // MovePosition is carried out by the step, so the trigger arrives during the frame
             // that the check below looks at.
             RigidbodyOf(worm).MovePosition(at);
         }},
        {"a trigger of a resting plain kinematic body switched on over it",
         [](Drifter& d, Vector2 at) {
             BoxCollider2D& head = d.Box("worm", at, {1, 1}, true, BodyKind::PlainKinematic);
             // Switched off before any step has run, so the overlap is not reported early; the
             // frame after it passes with the trigger off.
             head.SetEnabled(false);
             d.Frame();
             head.SetEnabled(true);
         }},
    };
    for (const AppearCase& c : cases) {
        Drifter d;
        d.Record(d.collider->GetObject());
        for (int f = 0; f < SETTLE_FRAMES && !d.body->IsSleeping(); ++f) d.Frame();
        ASSERT_TRUE(d.body->IsSleeping()) << c.what;
        c.appear(d, d.body->Position());
        d.Frame();
        // Looks for the one entry among whatever else the journal holds since recording began.
        EXPECT_THAT(d.Log(), Contains("drifter.Trigger worm")) << c.what;
    }
}

// A plain kinematic body against a kinematic one with full contacts, which Box2D carries as a
// dynamic body all the time.
TEST(PlainKinematic, HoldsABox2DBodyOnlyWhileAColliderRidesOnItAndMovesTheSameEitherWay) {
    Drifter d;
    BoxCollider2D& mole = d.Box("mole", {-10, 5}, {1, 1}, true, BodyKind::PlainKinematic);
    BoxCollider2D& twin = d.Box("twin", {-10, 5}, {1, 1}, true, BodyKind::Kinematic);
    // The drifter's body serves only as a way to the scene's physics system; the mole and its twin
    // are far away from it.
    const Physics2D& physics = *d.body->GetScene().GetSystem<Physics2D>();
    const auto along = [&](Vector2 velocity) {
        RigidbodyOf(mole).SetVelocity(velocity);
        RigidbodyOf(twin).SetVelocity(velocity);
    };
    d.Frame();
    const int withIt = physics.World().GetBodyCount();
    mole.SetEnabled(false);
    // Checked without a frame in between: the body goes as soon as the collider is switched off.
    EXPECT_EQ(physics.World().GetBodyCount(), withIt - 1) << "the last collider took the body with it";
    along({2.5f, -1.25f});
    for (int f = 0; f < 120; ++f) {
        // For frames 0 to 59 the mole moves without a Box2D body, then with one from frame 60 on.
        // The twin has its collider throughout, so a jump at the change would show as a
        // difference.
        if (f == 60) mole.SetEnabled(true);
        // Leaves 30 frames at rest, enough for the mole to be asleep at the final check.
        if (f == 90) along({});  // stopped, and soon asleep
        d.Frame();
        ASSERT_TRUE(SameBits(RigidbodyOf(mole).Position(), RigidbodyOf(twin).Position())) << "frame " << f;
        // The transform is compared too, as it could lag behind a body position that is right.
        ASSERT_TRUE(SameBits(mole.GetTransform().Position().XY(), twin.GetTransform().Position().XY()));
    }
    EXPECT_EQ(physics.World().GetBodyCount(), withIt) << "a collider on it again brought the body back";
    EXPECT_TRUE(RigidbodyOf(mole).IsSleeping());
}

struct TouchCase {
    std::string what;
    BodyKind target;
    // The answer for the plain kinematic body; the kinematic one is expected to touch in all three
    // cases.
    bool touches;
};

TEST(PlainKinematic, TouchesDynamicBodiesOnlyWhereAKinematicOneTouchesEverything) {
    const TouchCase cases[] = {
        {"a dynamic body", BodyKind::Dynamic, true},
        {"a static collider", BodyKind::None, false},
        {"another plain kinematic body", BodyKind::PlainKinematic, false},
    };
    for (const TouchCase& c : cases)
        for (const BodyKind self : {BodyKind::PlainKinematic, BodyKind::Kinematic}) {
            Drifter d;
            // The drifter starts at the origin, right under `self`, and being dynamic it would
            // cause a contact in every case.
            d.collider->GetObject().SetActive(false);
            // Only `self` is recorded, so a journal that is not empty means it was told of a
            // contact.
            d.Record(d.Box("self", {0, 0}, {1, 1}, true, self).GetObject());
            d.Box("target", {0.5f, 0}, {1, 1}, false, c.target);
            d.Frames(2);
            const bool touched = !d.Log().empty();
            // A static target, for example, gives false for the plain kinematic body and true for
            // the kinematic one.
            EXPECT_EQ(touched, c.touches || self == BodyKind::Kinematic)
                << (self == BodyKind::Kinematic ? "kinematic" : "plain kinematic") << " against " << c.what;
        }
}

}  // namespace
