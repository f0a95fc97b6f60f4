/*
 * Follows moles through their cycle of burrowing, surfacing, staying up and diving again, and
 * checks how they push fighters, pay for strikes, choose headings and scatter pieces at the start.
 * Timing tests step one frame at a time and note in a Moment when each condition first holds, then
 * compare those times with one another. Other tests place the mole or a fighter by hand and call
 * the mole's methods directly. The mole comes from the global AIManager instance, so a
 * HeadlessGame has to be built before FirstMole is called.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/TextMesh.h"
#include "game/AIManager.h"
#include "game/GameManager.h"
#include "game/Human.h"
#include "game/Mole.h"
#include "game/PoolManager.h"
#include "support/HeadlessGame.h"

namespace thumpyard {
namespace {

using engine::Vector2;
using engine::Vector3;

constexpr float FRAME = HeadlessGame::FRAME;
// Routines resume in the first frame at or after their time: events land within a frame or two.
constexpr double TOLERANCE = 2.5 * FRAME;

Mole& FirstMole() { return *AIManager::Instance->moles.front(); }
double Now(HeadlessGame& game) { return game.Scene().time.time; }

// Steps frames until `done` holds; false when it did not within `seconds`.
template <class Done>
bool RunUntil(HeadlessGame& game, Done done, float seconds) {
    // The condition is tested before each frame, so one that already holds costs no frame, and it
    // is tested once more on return, so success in the last frame still counts.
    for (int f = 0; f < static_cast<int>(seconds / FRAME) && !done(); ++f) game.Frames(1);
    return done();
}

bool SignPlays(engine::SkeletonAnimation& sign, const char* name) {
    const engine::TrackEntry* e = sign.State().GetCurrent(0);
    // An empty track gives a null entry, which counts as the sign not playing.
    return e && e->name == name;
}

// The first time a condition was seen to hold.
struct Moment {
    // Game time does not go below zero, so a negative value can mean "not seen yet".
    double at = -1.0;
    bool Seen() const { return at >= 0.0; }
    void Mark(bool holds, double now) {
        // Only the first time is kept. To catch the end of a state, callers pass a condition that
        // also requires its beginning to have been seen.
        if (!Seen() && holds) at = now;
    }
};

// Puts the fighter on the mole, a little off its centre so that a push has a direction.
void StandOn(Human& fighter, const Mole& mole) {
    // On the exact centre the vector from mole to fighter would be zero and have no direction;
    // this offset is 0.5 long.
    const Vector2 at = mole.GetTransform().Position().XY() + Vector2{0.4f, 0.3f};
    fighter.rgbd->MovePosition(at);
}

// ---------------------------------------------------------------------------------------------
// The cycle

TEST(MoleCycle, BurrowsSixToTenSecondsWithTheWarningAtThreeAndRedAtOneAlongItsBody) {
    HeadlessGame game(HeadlessGameOptions().Seed(3));
    game.ClearField();
    Mole& mole = FirstMole();
    // The timer may already have run for a frame or two, so the lower bound gives way by that
    // much, while the upper bound stays at the full 10 seconds.
    ASSERT_GE(mole.stopTimer, 6.0f - 2 * FRAME);
    ASSERT_LE(mole.stopTimer, 10.0f);
    const float remaining = mole.stopTimer;
    const double start = Now(game);
    Moment warned, red, turned;
    // The longest burrow is 10 seconds, so the cap of 11 is reached only if the mole fails to
    // surface, which the assertion after the loop reports.
    while (!mole.isStopped && Now(game) - start < 11.0) {
        game.Frames(1);
        warned.Mark(mole.warning->ActiveSelf(), Now(game));
        red.Mark(SignPlays(*mole.warningAnim, "red_sign"), Now(game));
        turned.Mark(mole.changedDirection, Now(game));
        // Exact equality is meant: it holds only in the very frame in which the moment was marked,
        // so the sign is inspected as it first appears.
        if (warned.at == Now(game)) {
            EXPECT_TRUE(SignPlays(*mole.warningAnim, "yellow_sign"));
            EXPECT_FLOAT_EQ(mole.warningAnim->timeScale, 1.0f);
        }
        if (red.at == Now(game)) {
            EXPECT_FLOAT_EQ(mole.warningAnim->timeScale, 1.5f);
        }
        if (mole.isStopped) break;
        ASSERT_FALSE(mole.head->ActiveSelf()) << "hidden while burrowing";
        // It always moves the way its body points (as the body was before this frame's turn),
        // at its own speed.
        const Vector2 v = mole.rgbd->Velocity();
        EXPECT_NEAR(v.Magnitude(), mole.movementSpeed, 1e-3f);
        // A body rotation of zero points straight up, so turning the up vector by the body's angle
        // gives its facing.
        const Vector2 facing = Vector2{0, 1}.Rotated(mole.body->Rotation());
        // The dot product of two unit vectors is the cosine of the angle between them; 0.96 allows
        // about 16 degrees, room for one frame's turn.
        EXPECT_GT(Vector2::Dot(v.Normalized(), facing), 0.96f);
    }
    ASSERT_TRUE(mole.isStopped);
    const double stop = Now(game);
    EXPECT_NEAR(stop - start, remaining, TOLERANCE);
    // For a burrow of 8 seconds, the new heading comes at 4, the yellow sign at 5, the red one at
    // 7 and the stop at 8.
    EXPECT_NEAR(stop - warned.at, 3.0, TOLERANCE);
    EXPECT_NEAR(stop - red.at, 1.0, TOLERANCE);
    EXPECT_NEAR(stop - turned.at, 4.0, TOLERANCE) << "one new heading shortly before surfacing";
    EXPECT_EQ(mole.rgbd->Velocity(), Vector2{});
}

TEST(MoleCycle, SurfacesInStepsHoldsStillWhileUpThenDivesAndBurrowsOn) {
    HeadlessGame game(HeadlessGameOptions().Seed(3));
    game.ClearField();
    Mole& mole = FirstMole();
    ASSERT_TRUE(RunUntil(game, [&] { return mole.isStopped; }, 11.0f));
    const double stop = Now(game);
    const Vector3 where = mole.GetTransform().Position();
    EXPECT_TRUE(mole.warning->ActiveSelf()) << "the sign stays until the head comes out";

    Moment head, pushOn, pushOff, strikable, safe, out, closing, burrowing;
    std::string stateWhenStrikable, holeWhenHeadShows;
    while (!burrowing.Seen() && Now(game) - stop < 6.0) {
        game.Frames(1);
        const double now = Now(game);
        // The animator states are read in the same frame in which their moment is marked, because
        // a frame later they could already have moved on.
        head.Mark(mole.head->ActiveSelf(), now);
        if (head.at == now) holeWhenHeadShows = mole.holeAnimator->CurrentStateName();
        pushOn.Mark(mole.thisCollider->IsEnabled(), now);
        // The collider is also off before the push begins, so without the check on `pushOn` the
        // end would be marked in the first frame.
        pushOff.Mark(pushOn.Seen() && !mole.thisCollider->IsEnabled(), now);
        strikable.Mark(mole.headCollider->IsEnabled(), now);
        if (strikable.at == now) stateWhenStrikable = mole.moleAnimator->CurrentStateName();
        safe.Mark(strikable.Seen() && !mole.headCollider->IsEnabled(), now);
        out.Mark(mole.moleAnimator->GetBool("Out"), now);
        closing.Mark(mole.holeAnimator->CurrentStateName() == "Close", now);
        burrowing.Mark(!mole.isStopped, now);
        if (!burrowing.Seen()) {
            ASSERT_EQ(mole.rgbd->Velocity(), Vector2{});
            // The sign and the head change places within one frame: until the head has been seen
            // the sign must be on, and from then on it must be off.
            ASSERT_EQ(head.Seen(), !mole.warning->ActiveSelf());
        }
    }
    ASSERT_TRUE(burrowing.Seen());
    // Counted from the stop, the head shows at 0.4 s, the push area closes at 0.5 s and the head
    // can no longer be struck from 3.5 s, one frame before the dive begins.
    EXPECT_NEAR(head.at - stop, 0.4, TOLERANCE) << "the hole opens first";
    EXPECT_EQ(holeWhenHeadShows, "Open");
    EXPECT_EQ(pushOn.at, head.at);
    EXPECT_NEAR(pushOff.at - pushOn.at, 0.1, TOLERANCE);
    EXPECT_GT(strikable.at, pushOff.at);
    EXPECT_EQ(stateWhenStrikable, "Idle") << "strikable from the end of \"InAnim\"";
    EXPECT_NEAR(safe.at - head.at, 3.1, TOLERANCE);
    // This gap is a single frame, so the usual tolerance of two and a half frames would be too
    // wide to show it.
    EXPECT_NEAR(out.at - safe.at, FRAME, 1e-4);
    EXPECT_GE(closing.at, out.at) << "the hole closes as the mole goes down";
    EXPECT_LE(closing.at - out.at, FRAME + 1e-4);
    EXPECT_GT(burrowing.at, out.at);

    // Back underground: a fresh burrow from the same spot.
    const Vector3 after = mole.GetTransform().Position();
    EXPECT_NEAR(after.x, where.x, 1e-4f);
    EXPECT_NEAR(after.y, where.y, 1e-4f);
    EXPECT_FALSE(mole.head->ActiveSelf());
    // The animator must be off and its "Out" flag cleared, or the next surfacing would begin with
    // the dive already requested.
    EXPECT_FALSE(mole.moleAnimator->IsEnabled());
    EXPECT_FALSE(mole.moleAnimator->GetBool("Out"));
    EXPECT_FALSE(mole.changedDirection);
    EXPECT_GE(mole.stopTimer, 6.0f - FRAME);
    EXPECT_LE(mole.stopTimer, 10.0f);
    EXPECT_TRUE(mole.moleParticle->IsEmitting()) << "the trail runs again";
}

// ---------------------------------------------------------------------------------------------
// Pushing fighters

TEST(MolePush, AFighterOnTheSpotIsThrownAsItSurfacesOneArrivingLaterOnlyByTheHeadADeadOneNever) {
    enum class By { Area, Head, Nothing };
    const struct {
        const char* name;
        // Of a negative value only the sign matters, as the fighter is then placed at the stop.
        // The 0.2 s of the late case lies beyond the 0.1 s for which the push area stays on.
        float arriveAfterHead;  // seconds after the head shows; negative: there before it surfaces
        bool dead;
        By pushedBy;
    } cases[] = {{"standing on it", -0.3f, false, By::Area},
                 {"arriving after the push area closed", 0.2f, false, By::Head},
                 {"dead", -0.3f, true, By::Nothing}};
    for (const auto& c : cases) {
        HeadlessGame game(HeadlessGameOptions().Seed(3));
        game.StartMatch();
        game.ClearField();
        Human& player = game.Player();
        Mole& mole = FirstMole();
        // The fighter is placed only after the mole has stopped, since a burrowing mole would move
        // away from under it.
        ASSERT_TRUE(RunUntil(game, [&] { return mole.isStopped; }, 11.0f)) << c.name;
        // Only the flag is set, so the fighter still stands on the spot and nothing but the flag
        // can keep it from being pushed.
        player.isDead = c.dead;
        if (c.arriveAfterHead < 0.0f) StandOn(player, mole);
        Moment head, strikable, pushed;
        bool placed = c.arriveAfterHead < 0.0f;
        while (mole.isStopped) {
            game.Frames(1);
            const double now = Now(game);
            head.Mark(mole.head->ActiveSelf(), now);
            strikable.Mark(mole.headCollider->IsEnabled(), now);
            pushed.Mark(player.isPlayingPushEffect, now);
            // The late fighter is put down once, as soon as its delay after the head has passed;
            // `placed` stops later frames from dragging it back after the throw.
            if (!placed && head.Seen() && now - head.at >= c.arriveAfterHead) {
                StandOn(player, mole);
                placed = true;
            }
        }
        switch (c.pushedBy) {
            case By::Area:
                ASSERT_TRUE(pushed.Seen()) << c.name;
                EXPECT_GE(pushed.at, head.at) << c.name;
                EXPECT_LE(pushed.at - head.at, 0.1 + TOLERANCE) << c.name;
                break;
            case By::Head:
                ASSERT_TRUE(pushed.Seen()) << c.name;
                // The fighter arrives before the head can be struck, so a push earlier than that
                // moment would have to come from the closed area.
                EXPECT_GE(pushed.at, strikable.at) << c.name << ": not by the closed push area";
                EXPECT_LE(pushed.at - strikable.at, TOLERANCE) << c.name;
                break;
            case By::Nothing:
                EXPECT_FALSE(pushed.Seen()) << c.name;
                EXPECT_EQ(mole.collidedHuman, nullptr) << c.name;
                // Inside the switch this goes on to the next case of the loop, passing over the
                // checks below, which hold only for a fighter that was thrown.
                continue;
        }
        EXPECT_EQ(mole.collidedHuman, &player) << c.name;
        // The fighter started half a unit from the mole's centre, so ending more than 4 units away
        // takes a real throw.
        EXPECT_GT(Vector2::Distance(player.Position2D(), mole.GetTransform().Position().XY()), 4.0f)
            << c.name << ": thrown well clear";
    }
}

// ---------------------------------------------------------------------------------------------
// Strikes

TEST(MoleStrike, EachStrikePaysSevenTenthsOfTheSmallestHammerAndThePlayersStrikesCountOnTheLabel) {
    HeadlessGame game(HeadlessGameOptions().Seed(3));
    game.StartMatch();
    Human& bot = *game.Bots().front();
    game.ClearField({&bot});
    Human& player = game.Player();
    const GameManager& gm = game.Director();
    // The product is cut to whole points: with a smallest hammer of 1 it would be 52.5, paid as
    // 52.
    const int pointsPerStrike = static_cast<int>(75.0f * 0.7f * gm.minHammerSize);
    Mole& mole = FirstMole();
    // Up to 10 seconds of burrowing, the opening of the hole and the rise of the head all have to
    // fit into this limit.
    ASSERT_TRUE(RunUntil(game, [&] { return mole.headCollider->IsEnabled(); }, 12.0f));

    const int botScore = bot.score;
    // The bot strikes first, while the count is still zero, so a bot's strike that was counted by
    // mistake would show at once.
    mole.TakeDamage(&bot);
    EXPECT_EQ(bot.score - botScore, pointsPerStrike);
    EXPECT_EQ(mole.hitCount, 0) << "a bot's strike is not the player's";
    EXPECT_FALSE(mole.hitTextObject->ActiveSelf());

    int pieces = 0;
    for (int k = 1; k <= 5; ++k) {
        // Read afresh in each round, so every strike is measured on its own and not against the
        // total.
        const int score = player.score;
        const float hammer = player.hammerSize;
        mole.TakeDamage(&player);
        mole.DivideIntoPieces({1, 0, 0});
        EXPECT_EQ(player.score - score, pointsPerStrike) << "strike " << k;
        EXPECT_GT(player.hammerSize, hammer) << "strike " << k;
        EXPECT_EQ(mole.hitCount, k);
        EXPECT_EQ(mole.hitText->text, "x" + std::to_string(k));
        EXPECT_TRUE(mole.hitTextObject->ActiveSelf());
        // Each strike starts the label again at 30, although the round before left it larger.
        EXPECT_EQ(mole.hitText->fontSize, 30);
        EXPECT_FLOAT_EQ(mole.hitText->color.a, 1.0f);
        // The list holds the pieces of the latest burst alone, which is why its size stays at 6 or
        // 7 and the sum is kept here.
        const int burst = static_cast<int>(mole.burst.pieceList.size());
        EXPECT_TRUE(burst == 6 || burst == 7) << burst;
        pieces += burst;
        // Five rounds of 6 frames take about half a second, so the mole stays up through all the
        // strikes.
        game.Frames(6);
        EXPECT_EQ(mole.moleAnimator->CurrentStateName(), "Hit");
        EXPECT_GT(mole.hitText->fontSize, 30) << "the label grows";
    }
    // Five bursts of 6 pieces make 30, and five of 7 make 35.
    EXPECT_GE(pieces, 30);
    EXPECT_LE(pieces, 35);
    game.Seconds(0.8f);
    EXPECT_EQ(mole.hitText->fontSize, 60);
    EXPECT_TRUE(mole.GetObject().ActiveSelf()) << "moles never die";

    // Down again the label fades and goes; the next surfacing counts from zero.
    ASSERT_TRUE(RunUntil(game, [&] { return !mole.isStopped; }, 4.0f));
    game.Seconds(0.4f);
    EXPECT_FALSE(mole.hitTextObject->ActiveSelf());
    EXPECT_FLOAT_EQ(mole.hitText->color.a, 0.0f);
    ASSERT_TRUE(RunUntil(game, [&] { return mole.isStopped; }, 11.0f));
    EXPECT_EQ(mole.hitCount, 0);
}

// ---------------------------------------------------------------------------------------------
// Heading

TEST(MoleHeading, NearABorderANewHeadingNeverPointsFurtherOut) {
    HeadlessGame game;
    const GameManager& gm = game.Director();
    Mole& mole = FirstMole();
    // Near a border, the component pointing at it is drawn only from the half that leads away: 2
    // units from the right edge, x lies in -1 to 0 while y keeps its full range. The fourth case
    // limits both at once and the last, at the centre, neither.
    const struct {
        Vector2 at;
        float minX, maxX, minY, maxY;  // range of the drawn components
    } cases[] = {{{gm.max_x_position - 2, 0}, -1, 0, -1, 1},
                 {{gm.min_x_position + 2, 0}, 0, 1, -1, 1},
                 {{0, gm.max_y_position - 2}, -1, 1, -1, 0},
                 {{gm.min_x_position + 2, gm.min_y_position + 2}, 0, 1, 0, 1},
                 {{0, 0}, -1, 1, -1, 1}};
    for (const auto& c : cases) {
        mole.GetTransform().SetPosition({c.at, 0});
        // The starting values lie outside -1 to 1, so the first draw replaces all four.
        float lowX = 2, highX = -2, lowY = 2, highY = -2;
        // If the draws are spread evenly, 400 of them miss a 0.1 band at the end of a range 2 wide
        // with a chance of 0.95 to the power 400, about one in a billion.
        for (int i = 0; i < 400; ++i) {
            mole.GetNewPosition();
            lowX = std::min(lowX, mole.horizontalMovement);
            highX = std::max(highX, mole.horizontalMovement);
            lowY = std::min(lowY, mole.verticalMovement);
            highY = std::max(highY, mole.verticalMovement);
            // The ranges are checked on the raw components, while the direction is scaled to
            // length 1: a draw of (-0.3, 0.4) gives (-0.6, 0.8).
            ASSERT_NEAR(mole.newDirection.Magnitude(), 1.0f, 1e-4f);
        }
        EXPECT_GE(lowX, c.minX);
        EXPECT_LE(highX, c.maxX);
        EXPECT_GE(lowY, c.minY);
        EXPECT_LE(highY, c.maxY);
        // The whole allowed range comes up.
        EXPECT_LT(lowX, c.minX + 0.1f);
        EXPECT_GT(highX, c.maxX - 0.1f);
        EXPECT_LT(lowY, c.minY + 0.1f);
        EXPECT_GT(highY, c.maxY - 0.1f);
    }
}

TEST(MoleHeading, NearACornerBothComponentsTurnInwardInTheSameFrame) {
    HeadlessGame game;
    game.ClearField();
    const GameManager& gm = game.Director();
    const struct {
        Vector2 at;
        Vector2 sign;  // of the heading's components afterwards
    } cases[] = {{{gm.max_x_position - 1, gm.max_y_position - 1}, {-1, -1}},
                 {{gm.min_x_position + 1, gm.max_y_position - 1}, {1, -1}},
                 {{gm.min_x_position + 1, gm.min_y_position + 1}, {1, 1}},
                 {{gm.max_x_position - 1, gm.min_y_position + 1}, {-1, 1}}};
    Mole& mole = FirstMole();
    for (const auto& c : cases) {
        mole.rgbd->MovePosition(c.at);
        mole.stopTimer = 100.0f;  // no surfacing, no heading change of its own
        mole.newDirection = Vector2{-c.sign.x, -c.sign.y}.Normalized();  // straight out of the corner
        // A single frame is the point of the test: a mole that turned one component at a time
        // would still be heading out along the other.
        game.Frames(1);
        // The product is positive only if the two signs agree: in the upper right corner the
        // wanted sign is -1, so a new x of -0.7 gives 0.7.
        EXPECT_GT(mole.newDirection.x * c.sign.x, 0.0f) << c.at.x << ", " << c.at.y;
        EXPECT_GT(mole.newDirection.y * c.sign.y, 0.0f) << c.at.x << ", " << c.at.y;
    }
}

TEST(MoleHeading, TheBodyCurvesOntoAHeadingAndTheMoleFollowsIt) {
    HeadlessGame game;
    game.ClearField();
    Mole& mole = FirstMole();
    // All five headings have length 1, the slanted one included, so the dot products below can be
    // read as cosines.
    for (const Vector2 heading : {Vector2{1, 0}, Vector2{0, 1}, Vector2{-1, 0}, Vector2{0, -1}, Vector2{0.6f, -0.8f}}) {
        mole.rgbd->MovePosition({0, 0});
        mole.stopTimer = 100.0f;
        // Heading and body a quarter turn off the new heading.
        const Vector2 across{-heading.y, heading.x};
        mole.direction = across;
        // The angle is measured from the x axis but the body points up at zero, hence the 90
        // degrees taken off: for heading (1, 0), `across` is (0, 1), its angle 90 and the rotation
        // 0.
        mole.body->SetRotation(std::atan2(across.y, across.x) * engine::RAD2DEG - 90.0f);
        mole.newDirection = heading;
        game.Frames(1);
        const float early = Vector2::Dot(mole.rgbd->Velocity().Normalized(), heading);
        game.Seconds(4.0f);
        // 0.995 means within about 6 degrees of the heading after four seconds, while the early
        // value below 0.99 means it was still more than 8 degrees off after one frame.
        EXPECT_GT(Vector2::Dot(mole.rgbd->Velocity().Normalized(), heading), 0.995f) << heading.x << ", " << heading.y;
        EXPECT_LT(early, 0.99f) << "it turns gradually, not at once";
    }
}

// ---------------------------------------------------------------------------------------------
// First start

TEST(MoleStart, EveryMoleLeavesTwelveToFourteenPiecesWhereItFirstAppears) {
    HeadlessGame game(HeadlessGameOptions().Seed(8));
    const auto& pieces = game.Pools().GetObjectPool("Piece")->objectList;
    // The test steps no frame of its own after building the game, so the moles are compared with
    // their pieces before moving any further.
    for (const Mole* mole : AIManager::Instance->moles) {
        const Vector2 at = mole->GetTransform().Position().XY();
        int here = 0;
        // The pool's list also holds inactive pieces, which must not count, and the small radius
        // leaves out pieces lying elsewhere on the field.
        for (const engine::Object* p : pieces)
            here += p->ActiveSelf() && Vector2::Distance(p->transform.Position().XY(), at) < 1e-3f ? 1 : 0;
        EXPECT_GE(here, 12);
        EXPECT_LE(here, 14);
        EXPECT_FALSE(mole->warning->ActiveSelf());
        EXPECT_FALSE(mole->head->ActiveSelf());
    }
}

}  // namespace
}  // namespace thumpyard
