/*
 * Follows single worms from the pool through their cycle of popping up, staying, diving and coming
 * up elsewhere, and checks how touches, strikes and the camera's view change it. A changed
 * spawnPosition is the sign of a new pop-up, and the state of the worm's trigger collider tells
 * whether it can be hit. Since the view also switches that trigger, the tests either turn the
 * camera off or pin it before they measure. The last test runs whole games to show that the seed
 * alone decides where the creatures end up.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/RenderSystem.h"
#include "game/Diglet.h"
#include "game/GameManager.h"
#include "game/Human.h"
#include "game/PoolManager.h"
#include "support/HeadlessGame.h"

namespace thumpyard {
namespace {

using engine::Vector2;
using engine::Vector3;

constexpr float FRAME = HeadlessGame::FRAME;
// A change is seen only after the frame in which it happens, so both ends of a measured span can
// be late; two and a half frames cover that.
constexpr double TOLERANCE = 2.5 * FRAME;

// Scene time advances with the stepped frames, so the spans measured here do not depend on how
// fast the machine runs the test.
double Now(HeadlessGame& game) { return game.Scene().time.time; }

Diglet& Worm(HeadlessGame& game, size_t index) {
    return *game.Pools().GetObjectPool("Diglet")->objectList.at(index)->GetComponent<Diglet>();
}

// With no camera nothing is on screen, so only the worms' own timing moves their triggers.
void TurnOffTheCamera(HeadlessGame& game) { game.Scene().GetSystem<engine::RenderSystem>()->MainCamera()->SetEnabled(false); }

// Holds the camera over the centre of the field: (0, 0) is in view, the far corners are not.
void PinTheCamera(HeadlessGame& game) {
    engine::FollowCamera& follow = *game.Director().followCamera;
    // The follow script has to be off before the camera is moved, or it could pull the camera back
    // towards its target on a later frame.
    follow.SetEnabled(false);
    follow.GetTransform().SetPosition({0, 0, 0});
}

// Steps until the worm pops up anew; false when it does not within `seconds`.
bool NextPopUp(HeadlessGame& game, Diglet& worm, float seconds = 3.5f) {
    // A worm takes a new spawnPosition as it pops up, so comparing with the old one catches the
    // event even if the trigger was switched by the camera meanwhile.
    const Vector3 from = worm.spawnPosition;
    // The frame count is cut to a whole number, and a frame is stepped before the comparison.
    // Passing FRAME as the time therefore steps exactly one frame, which the one-cycle test uses
    // to count pop-ups.
    for (int f = 0; f < static_cast<int>(seconds / FRAME); ++f) {
        game.Frames(1);
        if (!(worm.spawnPosition == from)) return true;
    }
    return false;
}

// A finished animation can still be the current entry of track 0, so an entry counts as playing
// only while it is not complete. An empty track gives false.
bool Playing(engine::SkeletonAnimation& s, const char* name) {
    const engine::TrackEntry* e = s.State().GetCurrent(0);
    return e && e->name == name && !e->IsComplete();
}

// The fighter is moved through its body, as physics must see the overlap; callers step frames
// afterwards for the trigger to report it.
void Touch(Human& fighter, const Diglet& worm) { fighter.rgbd->MovePosition(worm.GetTransform().Position().XY() + Vector2{0, 0.3f}); }

// ---------------------------------------------------------------------------------------------
// The cycle

TEST(WormCycle, UpForOneAndAHalfToTwoAndAHalfSecondsThenUpElsewhereThreeTenthsAfterTheDive) {
    HeadlessGame game(HeadlessGameOptions().Seed(5));
    TurnOffTheCamera(game);
    game.ClearField();
    const GameManager& gm = game.Director();
    struct Watch {
        Diglet* worm;
        Vector3 seen;
        // Minus one means not seen yet. The game may start in the middle of a stay, so no span is
        // checked until its beginning was observed.
        double upAt = -1, downAt = -1;
        float stay = 0;
        bool wasOn = false;
        int popUps = 0;
    };
    std::vector<Watch> watches;
    // Takes worms 0, 8, 16, 24 and 32, with their present spawnPosition as the one already seen,
    // so that only later pop-ups count.
    for (size_t i = 0; i < 40; i += 8) watches.push_back({&Worm(game, i), Worm(game, i).spawnPosition});
    for (int f = 0; f < 12 * 60; ++f) {
        game.Frames(1);
        const double now = Now(game);
        for (Watch& w : watches) {
            const Diglet& worm = *w.worm;
            const bool on = worm.thisCollider->IsEnabled();
            if (!(worm.spawnPosition == w.seen)) {  // popped up
                const Vector3 at = worm.GetTransform().Position();
                EXPECT_EQ(at, worm.spawnPosition);
                EXPECT_FLOAT_EQ(at.z, 3.0f);
                EXPECT_GE(at.x, gm.min_x_position + 7);
                EXPECT_LE(at.x, gm.max_x_position - 7);
                EXPECT_GE(at.y, gm.min_y_position + 7);
                EXPECT_LE(at.y, gm.max_y_position - 7);
                EXPECT_TRUE(on);
                EXPECT_TRUE(worm.head->ActiveSelf());
                EXPECT_GE(worm.waitTime, 1.5f);
                EXPECT_LE(worm.waitTime, 2.5f);
                if (w.downAt >= 0) {
                    // The dive is noticed when the trigger goes off; one more frame and the 0.3 s
                    // wait pass before the worm is up again.
                    EXPECT_NEAR(now - w.downAt, FRAME + 0.3, TOLERANCE) << "the dive, then 0.3 s";
                }
                w.seen = worm.spawnPosition;
                w.upAt = now;
                w.stay = worm.waitTime;
                ++w.popUps;
            } else if (w.wasOn && !on && w.upAt >= 0) {  // down
                // The stay is compared with the waitTime copied at the pop-up, as the worm draws a
                // new one for each cycle.
                EXPECT_NEAR(now - w.upAt, w.stay, TOLERANCE);
                w.downAt = now;
            }
            // Kept up to date on every frame, so that the trigger going from on to off is taken as
            // a dive once and not again on later frames.
            w.wasOn = on;
        }
    }
    // The slowest cycle takes about 2.5 + 0.3 = 2.8 s, and 12 / 2.8 is a little over 4.
    for (const Watch& w : watches) EXPECT_GE(w.popUps, 4);
}

TEST(WormCycle, SevenInTenWormsScatterFourOrFivePiecesWhereTheyFirstAppear) {
    int bursts = 0, worms = 0;
    // Three games give enough worms for a share to be measured, and fixed seeds keep the count the
    // same from run to run.
    for (const uint64_t seed : {1, 2, 3}) {
        HeadlessGame game(HeadlessGameOptions().Seed(seed));
        for (const engine::Object* o : game.Pools().GetObjectPool("Diglet")->objectList) {
            const Diglet& worm = *o->GetComponent<Diglet>();
            ++worms;
            const int n = static_cast<int>(worm.burst.pieceList.size());
            // An empty list must come with a count of 0, which tells a burst that was never drawn
            // from one that was drawn but lost its pieces.
            if (n == 0) {
                EXPECT_EQ(worm.burst.numberOfPieces, 0) << "no burst drawn at all";
                continue;
            }
            ++bursts;
            EXPECT_TRUE(n == 4 || n == 5) << n;
            EXPECT_NE(worm.burst.tempPiecePosition, worm.spawnPosition) << "where it first appeared, not where it popped up";
        }
    }
    EXPECT_EQ(worms, 120);
    // The limits lie more than three spreads from the expected count on either side, so a changed
    // draw order should still pass while a clearly different chance fails.
    EXPECT_GE(bursts, 65);  // 84 expected; the binomial spread is about 5
    EXPECT_LE(bursts, 100);
}

// ---------------------------------------------------------------------------------------------
// Touched and struck

TEST(WormTouch, AFighterWalkingIntoAWormScaresItAwayForNoPoints) {
    HeadlessGame game(HeadlessGameOptions().Seed(5));
    game.StartMatch();
    TurnOffTheCamera(game);
    game.ClearField();
    Human& player = game.Player();
    Diglet& worm = Worm(game, 3);
    ASSERT_TRUE(NextPopUp(game, worm));
    const Vector3 where = worm.spawnPosition;
    const int score = player.score;
    Touch(player, worm);
    game.Frames(2);
    EXPECT_FALSE(worm.thisCollider->IsEnabled());
    EXPECT_FALSE(worm.IsRoutineRunning(worm.getLostRoutine)) << "its stay is over";
    const double touched = Now(game);
    // The limit of 1 s is shorter than the shortest stay of 1.5 s, so a worm that ignored the
    // touch could not pass by simply ending its stay.
    ASSERT_TRUE(NextPopUp(game, worm, 1.0f));
    EXPECT_NEAR(Now(game) - touched, 0.3, TOLERANCE) << "down at once, up elsewhere 0.3 s later";
    EXPECT_FALSE(worm.spawnPosition == where);
    EXPECT_EQ(player.score, score);
    EXPECT_EQ(game.Director().playerLittleWormHitCount, 0);
}

TEST(WormStrike, AStruckWormPaysAQuarterOfTheSmallestHammerAndHidesUntilItsStayEnds) {
    HeadlessGame game(HeadlessGameOptions().Seed(5));
    game.StartMatch();
    TurnOffTheCamera(game);
    game.ClearField();
    Human& player = game.Player();
    const GameManager& gm = game.Director();
    Diglet& worm = Worm(game, 5);
    ASSERT_TRUE(NextPopUp(game, worm));
    const double up = Now(game);
    const float stay = worm.waitTime;
    // Lets part of the stay go by, so that a dive timed from the strike would show up as a late
    // pop-up below.
    game.Seconds(0.2f);
    const int score = player.score;
    worm.Die(&player);
    // The product is cut to a whole number and not rounded: with a hammer size of 1, 18.75 would
    // pay 18 points.
    EXPECT_EQ(player.score - score, static_cast<int>(75.0f * 0.25f * gm.minHammerSize));
    EXPECT_FALSE(worm.thisCollider->IsEnabled());
    EXPECT_FALSE(worm.head->ActiveSelf());
    EXPECT_TRUE(worm.hitEffect->ActiveSelf());
    EXPECT_TRUE(Playing(*worm.hitEffectAnimation, "animation"));
    EXPECT_EQ(worm.hitEffectAnimation->color, worm.digletColor) << "the effect wears the worm's colour";

    bool effectEnded = false;
    const Vector3 where = worm.spawnPosition;
    // The longest stay plus the 0.3 s wait is about 2.8 s, so the 3.5 s limit only stops the loop
    // if the worm never returns.
    while (worm.spawnPosition == where && Now(game) - up < 3.5) {
        game.Frames(1);
        effectEnded = effectEnded || !worm.hitEffect->ActiveSelf();
        // The frame that brings the new pop-up also shows the head and enables the trigger, so
        // hiding is checked only while the old position stands.
        if (worm.spawnPosition == where) {
            ASSERT_FALSE(worm.head->ActiveSelf()) << "hidden until it pops up again";
            ASSERT_FALSE(worm.thisCollider->IsEnabled()) << "no second strike";
        }
    }
    EXPECT_TRUE(effectEnded) << "the effect hides once played";
    EXPECT_NEAR(Now(game) - up, stay + FRAME + 0.3, TOLERANCE) << "it dives when its stay ends";
    EXPECT_TRUE(worm.head->ActiveSelf());
    EXPECT_TRUE(worm.thisCollider->IsEnabled());
}

// ---------------------------------------------------------------------------------------------
// On and off the screen

TEST(WormScreen, OffScreenAWormCanBeNeitherStruckNorTouchedAndItsAnimatorRests) {
    HeadlessGame game(HeadlessGameOptions().Seed(5));
    game.ClearField();
    PinTheCamera(game);
    const GameManager& gm = game.Director();
    Diglet& worm = Worm(game, 2);
    ASSERT_TRUE(NextPopUp(game, worm));
    // The far point is 8 inside the borders, within the area where worms may appear, and z is the
    // 3 that a pop-up gives them.
    const Vector3 inView{0, 0, 3}, outOfView{gm.max_x_position - 8, gm.max_y_position - 8, 3};
    // The worm is moved in and out of the pinned view. The four steps take 36 frames, about 0.6 s,
    // which is less than the shortest stay, so the worm's own dive cannot switch the trigger
    // meanwhile. Thirty frames are enough for the animator to get from In to Up, two are not.
    const struct {
        Vector3 at;
        int frames;
        bool on;
        const char* state;  // of the animator afterwards; null: not checked
    } steps[] = {{inView, 30, true, "Up"}, {outOfView, 2, false, nullptr}, {inView, 2, true, "In"}, {outOfView, 2, false, nullptr}};
    for (const auto& s : steps) {
        worm.GetTransform().SetPosition(s.at);
        game.Frames(s.frames);
        EXPECT_EQ(worm.thisCollider->IsEnabled(), s.on) << s.at.x;
        EXPECT_EQ(worm.animator->IsEnabled(), s.on) << s.at.x;
        if (s.state) {
            EXPECT_EQ(worm.animator->CurrentStateName(), s.state) << "seen again while up, it pops up in sight";
        }
    }
    // Coming into view switches the trigger on even for a worm that was struck meanwhile.
    worm.Die(gm.player);
    // The last step left the worm out of view, so this move is a real entry into view and not just
    // a frame spent there.
    worm.GetTransform().SetPosition(inView);
    game.Frames(2);
    EXPECT_TRUE(worm.thisCollider->IsEnabled());
    EXPECT_FALSE(worm.animator->IsEnabled()) << "its head is hidden";
}

TEST(WormScreen, ATouchWhileDivingInViewStillLeavesTheWormOnOneCycle) {
    HeadlessGame game(HeadlessGameOptions().Seed(5));
    game.StartMatch();
    game.ClearField();
    PinTheCamera(game);
    const GameManager& gm = game.Director();
    Human& player = game.Player();
    // Parks the player away from the centre, where the worm is brought later, so that the only
    // touch is the one made on purpose.
    player.rgbd->MovePosition({-20, -20});
    Diglet& worm = Worm(game, 4);
    ASSERT_TRUE(NextPopUp(game, worm));
    worm.GetTransform().SetPosition({gm.max_x_position - 8, gm.max_y_position - 8, 3});
    // Diving off screen, then brought into view, where its trigger comes back on.
    for (int f = 0; f < 4 * 60 && worm.IsRoutineRunning(worm.getLostRoutine); ++f) game.Frames(1);
    // The stay has ended and the next pop-up is 0.3 s away. The steps below must fit into that gap
    // to reach a worm that is diving with its trigger on.
    ASSERT_FALSE(worm.thisCollider->IsEnabled());
    worm.GetTransform().SetPosition({0, 0, 3});
    game.Frames(2);
    ASSERT_TRUE(worm.thisCollider->IsEnabled());
    // The worm is already on its way to the next pop-up, so this touch must not start a second
    // wait beside the first.
    Touch(player, worm);
    game.Frames(2);
    player.rgbd->MovePosition({-20, -20});

    int popUps = 0;
    for (int f = 0; f < 10 * 60; ++f) popUps += NextPopUp(game, worm, FRAME) ? 1 : 0;
    // Ten seconds hold at least three cycles of 2.8 s and at most about six of 1.8 s; two
    // interleaved cycles would average nearer nine.
    EXPECT_GE(popUps, 3);
    EXPECT_LE(popUps, 7) << "one pop-up every 1.8 to 2.8 s, not two cycles interleaved";
}

// ---------------------------------------------------------------------------------------------
// Determinism

TEST(Creatures, TheSameSeedRunsTheSameCourse) {
    auto course = [](uint64_t seed) {
        HeadlessGame game(HeadlessGameOptions().Seed(seed));
        game.Seconds(12.0f);
        std::vector<Vector3> at;
        for (const char* pool : {"Diglet", "Mole"})
            for (const engine::Object* o : game.Pools().GetObjectPool(pool)->objectList) at.push_back(o->transform.Position());
        // Positions are returned by value because the game and its pools are gone once the lambda
        // ends.
        return at;
    };
    const std::vector<Vector3> first = course(9);
    // The second game is built after the first was destroyed, so equality also shows that nothing
    // left over from one game steers the next.
    EXPECT_EQ(first, course(9));
    // Without a differing seed the equality above would also hold for a game that ignored its
    // seed.
    EXPECT_NE(first, course(10));
}

}  // namespace
}  // namespace thumpyard
