/*
 * Checks how struck moles, worms and fighters break into flying pieces, from the row that
 * describes a burst to the pooled objects that carry it out. A BurstRow holds the piece count, the
 * spread in degrees and an optional colour; PieceBurst::DivideIntoPieces takes it, spawns from the
 * "Piece" pool and keeps what it got in pieceList. An inactive piece counts as free, so the tests
 * switch pieces off to hand them back before the next burst. Speeds are read after a frame has
 * run, because the push takes effect in the physics step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/AIManager.h"
#include "game/Diglet.h"
#include "game/GameManager.h"
#include "game/Human.h"
#include "game/Mole.h"
#include "game/PieceBurst.h"
#include "game/PoolManager.h"
#include "support/HeadlessGame.h"

namespace thumpyard {
namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

constexpr float FRAME = HeadlessGame::FRAME;

// Pieces are expected to carry a palette entry unchanged, so this compares with plain equality and
// no tolerance.
bool InPalette(const GameManager& gm, const Color& c) {
    return std::find(gm.humanColorList.begin(), gm.humanColorList.end(), c) != gm.humanColorList.end();
}

Color ColorOf(const engine::Object& piece) { return piece.GetComponent<engine::SpriteRenderer>()->color; }

// Signed angle from `a` to `b`, degrees, counter-clockwise positive.
float AngleBetween(Vector2 a, Vector2 b) {
    // The cross product is the sine part and the dot product the cosine part, both scaled by the
    // two lengths, so neither vector needs normalising. From (1, 0) to (0, 1) this is atan2(1, 0),
    // or 90 degrees.
    return std::atan2(a.x * b.y - a.y * b.x, Vector2::Dot(a, b)) * engine::RAD2DEG;
}

// Takes every free piece out of the pool but `leave`.
void DrainPieces(HeadlessGame& game, int leave) {
    PoolManager::ObjectPool& pool = *game.Pools().GetObjectPool("Piece");
    int free = 0;
    for (const engine::Object* p : pool.objectList) free += p->ActiveSelf() ? 0 : 1;
    // With fewer free pieces than `leave` the loop does not run and the stock stays as it is. A
    // failed ASSERT leaves this helper but not the test that called it.
    for (int i = 0; i < free - leave; ++i) ASSERT_NE(game.Pools().Spawn("Piece"), nullptr);
}

// ---------------------------------------------------------------------------------------------
// The rows

TEST(BurstRows, MolesBurstSixOrSevenWormsFourOrFiveInRandomColoursOverAHalfTurn) {
    HeadlessGame game;
    engine::Random& random = game.Scene().random;
    const struct {
        BurstRow (*row)(engine::Random&);
        int fewest, most;
    } cases[] = {{BurstRow::ForMole, 6, 7}, {BurstRow::ForDiglet, 4, 5}};
    for (const auto& c : cases) {
        std::set<int> counts;
        for (int i = 0; i < 200; ++i) {
            const BurstRow row = c.row(random);
            counts.insert(row.numberOfPieces);
            EXPECT_EQ(row.spread, 180);
            EXPECT_FALSE(row.pieceColor.has_value());
        }
        // Comparing whole sets asks for two things: both counts turned up within the 200 draws,
        // and no other count did.
        EXPECT_EQ(counts, (std::set<int>{c.fewest, c.most}));
    }
}

TEST(BurstRows, AFighterBurstsOnePiecePerFiveHundredPointsStartedAndEightAboveThreeThousand) {
    const Color colour{0.2f, 0.6f, 0.9f, 1};
    // Up to 3000 the count is one plus the full five hundreds: 1999 gives 1 + 3 = 4 and 3000 gives
    // 1 + 6 = 7. A single point more gives 8, and 100000 still gives 8.
    const struct {
        int score, pieces;
    } cases[] = {{0, 1}, {499, 1}, {500, 2}, {1999, 4}, {2999, 6}, {3000, 7}, {3001, 8}, {100000, 8}};
    for (const auto& c : cases) {
        const BurstRow row = BurstRow::ForHuman(c.score, colour);
        EXPECT_EQ(row.numberOfPieces, c.pieces) << c.score;
        EXPECT_EQ(row.spread, 100);
        EXPECT_EQ(row.pieceColor, colour);
    }
}

// ---------------------------------------------------------------------------------------------
// The fan

TEST(BurstFan, PiecesLeaveInAFanThatAlternatesSidesPushedAtOneAndAHalfToTwiceTheForce) {
    HeadlessGame game;
    game.ClearField();
    const GameManager& gm = game.Director();
    const Vector3 from{5, -3, 0};
    // Of length 1 (0.36 + 0.64), so the speed bounds below hold without scaling by the direction.
    const Vector2 direction{0.6f, 0.8f};
    const Color colour{0.9f, 0.3f, 0.2f, 1};
    // The step is spread / (pieces + 1) in whole degrees: 180 / 8 = 22.5 becomes 22, and 100 / 3
    // becomes 33.
    const struct {
        BurstRow row;
        int step;  // degrees between neighbouring fan positions
    } cases[] = {{{7, 180, std::nullopt}, 22}, {{4, 180, std::nullopt}, 36}, {{5, 180, std::nullopt}, 30},
                 {{1, 100, colour}, 50},       {{2, 100, colour}, 33},       {{8, 100, colour}, 11}};
    for (const auto& c : cases) {
        PieceBurst burst;
        ASSERT_EQ(burst.DivideIntoPieces(c.row, from, {direction, 0}, game.Scene().random), c.row.numberOfPieces);
        EXPECT_FLOAT_EQ(burst.baseDegree, static_cast<float>(c.step));
        const std::vector<engine::Object*> pieces = burst.pieceList;
        // Checked before a frame runs, while the pieces still sit where they were spawned.
        for (const engine::Object* p : pieces) {
            EXPECT_EQ(p->transform.Position(), from);
            EXPECT_EQ(p->transform.Rotation(), 0.0f);
            EXPECT_TRUE(c.row.pieceColor ? ColorOf(*p) == *c.row.pieceColor : InPalette(gm, ColorOf(*p)));
        }
        game.Frames(1);
        for (size_t i = 0; i < pieces.size(); ++i) {
            const auto& body = *pieces[i]->GetComponent<engine::Rigidbody2D>();
            const Vector2 v = body.Velocity();
            // Even pieces turn counter-clockwise and odd ones clockwise, each a step further out.
            // With a step of 22 the turns are 0, -22, 44, -66 and so on to 132, short of the 180
            // at which AngleBetween would wrap.
            const float turn = static_cast<float>(i * c.step) * (i % 2 == 0 ? 1.0f : -1.0f);
            EXPECT_NEAR(AngleBetween(direction, v), turn, 0.5f) << "piece " << i;
            // One fixed step of 500 × [1.5, 2] newtons, with at most one step of drag.
            const float most = 500.0f * 2.0f * FRAME / body.Mass();
            // The lower bound takes the weakest push and divides by 1 + step × drag, the way Box2D
            // damps a velocity in one step.
            const float least = 500.0f * 1.5f * FRAME / body.Mass() / (1.0f + FRAME * body.LinearDrag());
            EXPECT_GE(v.Magnitude(), least * 0.999f) << "piece " << i;
            EXPECT_LE(v.Magnitude(), most * 1.001f) << "piece " << i;
        }
        for (engine::Object* p : pieces) p->SetActive(false);
    }
}

TEST(BurstFan, MolesAndWormsBurstTheirOwnRowFromWhereTheyAre) {
    HeadlessGame game;
    game.ClearField();
    const GameManager& gm = game.Director();
    Mole& mole = *AIManager::Instance->moles.front();
    Diglet& worm = *game.Pools().GetObjectPool("Diglet")->objectList.front()->GetComponent<Diglet>();
    // `burst` refers to the owner's own burst, refilled by each `divide`, while `at` is a copy of
    // the position taken before the first one.
    struct Owner {
        const char* name;
        PieceBurst& burst;
        Vector3 at;
        std::function<void()> divide;
        std::set<int> expected;
    };
    Owner owners[] = {{"mole", mole.burst, mole.GetTransform().Position(), [&] { mole.DivideIntoPieces({0, 1, 0}); }, {6, 7}},
                      {"worm", worm.burst, worm.GetTransform().Position(), [&] { worm.DivideIntoPieces({0, 1, 0}); }, {4, 5}}};
    for (Owner& o : owners) {
        std::set<int> counts;
        for (int i = 0; i < 30; ++i) {
            o.divide();
            // The size must be that of the latest burst alone: if pieceList kept earlier pieces,
            // the counts would soon leave the expected set.
            counts.insert(static_cast<int>(o.burst.pieceList.size()));
            for (engine::Object* p : o.burst.pieceList) {
                EXPECT_EQ(p->transform.Position(), o.at) << o.name;
                EXPECT_TRUE(InPalette(gm, ColorOf(*p))) << o.name;
                p->SetActive(false);
            }
        }
        EXPECT_EQ(counts, o.expected) << o.name;
    }
}

// ---------------------------------------------------------------------------------------------
// An exhausted stock

TEST(BurstStock, WithThePiecePoolEmptyAStrikeStillPaysAndAShortStockGivesWhatItHas) {
    HeadlessGame game;
    game.StartMatch();
    game.ClearField();
    Human& player = game.Player();
    Diglet& worm = *game.Pools().GetObjectPool("Diglet")->objectList.front()->GetComponent<Diglet>();
    Mole& mole = *AIManager::Instance->moles.front();
    const struct {
        int left;  // free pieces before the strikes
    } cases[] = {{0}, {2}};
    for (const auto& c : cases) {
        DrainPieces(game, c.left);
        PieceBurst alone;
        // A score of 10000 asks for 8 pieces, so both cases run short and the return value must be
        // what was spawned, not what was asked for.
        EXPECT_EQ(alone.DivideIntoPieces(BurstRow::ForHuman(10000, {}), {}, {1, 0, 0}, game.Scene().random), c.left);
        EXPECT_EQ(static_cast<int>(alone.pieceList.size()), c.left);
        // Frees the same `left` pieces again, so the worm below meets the stock that this burst
        // met.
        for (engine::Object* p : alone.pieceList) p->SetActive(false);

        const int score = player.score;
        worm.DivideIntoPieces({1, 0, 0});
        worm.Die(&player);
        EXPECT_EQ(static_cast<int>(worm.burst.pieceList.size()), c.left);
        // numberOfPieces keeps the count that was drawn, while pieceList holds just the pieces the
        // pool could supply.
        EXPECT_GE(worm.burst.numberOfPieces, 4) << "the burst was drawn in full";
        EXPECT_GT(player.score, score) << "the strike pays all the same";
        EXPECT_FALSE(worm.head->ActiveSelf()) << "and the worm is struck all the same";

        const int beforeMole = player.score;
        mole.TakeDamage(&player);
        mole.DivideIntoPieces({1, 0, 0});
        // The worm's burst has used up the last free pieces, so the mole gets none even in the
        // case that began with two.
        EXPECT_TRUE(mole.burst.pieceList.empty());
        EXPECT_GT(player.score, beforeMole);
        game.Frames(2);
        // Switches off the drained pieces too, so the next case starts from a full stock.
        for (engine::Object* p : game.Pools().GetObjectPool("Piece")->objectList) p->SetActive(false);
    }
}

}  // namespace
}  // namespace thumpyard
