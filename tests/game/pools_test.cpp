/*
 * Checks how pooled copies are handed out and taken back, and how pieces behave once in play.
 * Spawn activates a free copy and answers null when there is none. Despawn depends on the kind of
 * object: a piece is switched off and becomes free, a bot or mole is placed anew and stays active,
 * and a worm is left untouched. The piece tests then run frames to see pieces age, fly and get
 * collected.
 */
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/GameManager.h"
#include "game/Human.h"
#include "game/Piece.h"
#include "game/PoolManager.h"
#include "support/HeadlessGame.h"

namespace thumpyard {
namespace {

using engine::Object;

TEST(Pools, EveryCopyRanItsEnableStepOnceBeforeItWasHandedOut) {
    HeadlessGame game;
    for (const Object* o : game.Pools().GetObjectPool("Human")->objectList)
        EXPECT_TRUE(o->GetComponent<Human>()->isFirstEnablePassed);
}

TEST(Pools, DespawnedBotIsTheSameObjectActiveAgainInTheSameFrameAsAFreshBot) {
    HeadlessGame game;
    Human& bot = *game.Bots().front();
    bot.score = 1234;
    // Set by hand so that the check below shows the respawn clearing it; a fresh bot would pass
    // without any reset.
    bot.isDead = true;
    const int respawns = game.Pools().HumanRespawns();
    game.Pools().Despawn(bot.GetObject());
    EXPECT_TRUE(bot.GetObject().ActiveInHierarchy());
    EXPECT_FALSE(bot.isDead);
    EXPECT_GE(bot.hammerSize, game.Director().minHammerSize);
    EXPECT_EQ(game.Pools().HumanRespawns(), respawns + 1);
    EXPECT_EQ(game.Pools().ActiveCount("Human"), 25) << "the population stays constant";
}

TEST(Pools, DespawnedPieceIsFreeAgainAndOtherTagsAreLeftAlone) {
    HeadlessGame game;
    Object* piece = game.Pools().Spawn("Piece");
    ASSERT_NE(piece, nullptr);
    // Counted after the spawn, so the piece itself is included and its return must lower the
    // number by exactly one.
    const int active = game.Pools().ActiveCount("Piece");
    game.Pools().Despawn(*piece);
    EXPECT_FALSE(piece->ActiveSelf());
    EXPECT_EQ(game.Pools().ActiveCount("Piece"), active - 1);
    // Spawn took this piece because it was the first free copy, and nothing else in the pool has
    // changed since, so once returned it is first again.
    EXPECT_EQ(game.Pools().GetObjectPool("Piece")->GetNextObject(), piece) << "first free copy is handed out next";

    Object* worm = game.Pools().GetObjectPool("Diglet")->objectList.front();
    const engine::Vector3 where = worm->transform.Position();
    game.Pools().Despawn(*worm);  // worms relocate themselves, never through the pool
    EXPECT_TRUE(worm->ActiveSelf());
    EXPECT_EQ(worm->transform.Position(), where);
}

TEST(Pools, ExhaustedOrUnknownPoolAnswersNone) {
    HeadlessGame game;
    // A pool with every copy in use does not grow, and a wrong name is answered the same way, so
    // callers have to test the result for null.
    EXPECT_EQ(game.Pools().Spawn("Mole"), nullptr) << "all five moles are in play";
    EXPECT_EQ(game.Pools().Spawn("Human"), nullptr);
    EXPECT_EQ(game.Pools().Spawn("piece"), nullptr) << "pool names are case-sensitive";
    EXPECT_EQ(game.Pools().Spawn("Dragon"), nullptr);
}

TEST(Pools, PiecePlacedByPoolInsideMarginsAndAtTheGivenPointWhenAsked) {
    HeadlessGame game;
    const GameManager& gm = game.Director();
    // None of these pieces is given back, so the pool needs 50 free copies here and one more for
    // the placed spawn below.
    for (int i = 0; i < 50; ++i) {
        Object* p = game.Pools().Spawn("Piece");
        ASSERT_NE(p, nullptr);
        const engine::Vector3 at = p->transform.Position();
        EXPECT_GE(at.x, gm.min_x_position + 7);
        EXPECT_LE(at.x, gm.max_x_position - 7);
        EXPECT_GE(at.y, gm.min_y_position + 7);
        EXPECT_LE(at.y, gm.max_y_position - 7);
    }
    Object* placed = game.Pools().Spawn("Piece", {3, 4, 0}, 0);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->transform.Position(), engine::Vector3(3, 4, 0));
    // Spawning at a given point overrides the position only; the colour must still be one from the
    // palette.
    const engine::Color c = placed->GetComponent<engine::SpriteRenderer>()->color;
    EXPECT_NE(std::find(gm.humanColorList.begin(), gm.humanColorList.end(), c), gm.humanColorList.end())
        << "the random colour of the plain spawn stays";
}

TEST(Pools, WormKeepsItsOwnRotationOthersTurn) {
    HeadlessGame game;
    Object* piece = game.Pools().Spawn("Piece", {0, 0, 0}, 45);
    ASSERT_NE(piece, nullptr);
    EXPECT_FLOAT_EQ(piece->transform.Rotation(), 45);
    Object& worm = *game.Pools().GetObjectPool("Diglet")->objectList.front();
    // Frees the first worm in the list, which makes it the copy that the next spawn must pick.
    // That spawn asks for 45 degrees, yet the worm has to stay at 0.
    worm.SetActive(false);
    Object* again = game.Pools().Spawn("Diglet", {1, 1, 3}, 45);
    ASSERT_EQ(again, &worm);
    EXPECT_FLOAT_EQ(worm.transform.Rotation(), 0);
}

TEST(Pools, MoleDespawnMovesItInsideTheMarginAndKeepsItActive) {
    HeadlessGame game;
    Object& mole = *game.Pools().GetObjectPool("Mole")->objectList.front();
    const GameManager& gm = game.Director();
    // Despawn relocates a mole instead of freeing it, so the number of moles in play does not
    // drop.
    game.Pools().Despawn(mole);
    EXPECT_TRUE(mole.ActiveSelf());
    const engine::Vector3 at = mole.transform.Position();
    EXPECT_GE(at.x, gm.min_x_position + 10);
    EXPECT_LE(at.y, gm.max_y_position - 10);
}

TEST(Pieces, UnseenOldPieceIsRecycledWhileAPieceOnScreenStays) {
    HeadlessGame game;
    GameManager& gm = game.Director();
    // One piece under the camera, one far away; no bot wanders by to pick them up.
    game.StartMatch();
    game.ClearField();
    const engine::Vector2 player = game.Player().Position2D();
    // Two units away on each axis keeps the piece in view but out of the player's reach; if it
    // were collected, it would also turn inactive and fail the check.
    Object* near = game.Pools().Spawn("Piece", {player.x + 2, player.y + 2, 0}, 0);
    // Picks the side of the field across from the player, 8 units in from the edge, so that the
    // piece lies off screen wherever the player was spawned.
    const float farX = player.x > 0 ? gm.min_x_position + 8 : gm.max_x_position - 8;
    Object* far = game.Pools().Spawn("Piece", {farX, player.y, 0}, 0);
    ASSERT_TRUE(near && far);
    game.Seconds(Piece::RECYCLE_AGE + 0.5f);
    EXPECT_TRUE(near->ActiveSelf()) << "a piece on screen is never recycled by age";
    EXPECT_FALSE(far->ActiveSelf());
}

TEST(Pieces, PieceFlyingPastTheEdgeStopsThere) {
    HeadlessGame game;
    const GameManager& gm = game.Director();
    Object* piece = game.Pools().Spawn("Piece", {gm.max_x_position - 0.5f, 0, 0}, 0);
    ASSERT_NE(piece, nullptr);
    Piece& p = *piece->GetComponent<Piece>();
    // Without drag the piece keeps its 20 units a second and crosses the edge after 0.025 s. Left
    // alone it would end 9.5 units outside after the half second, so a distance below 1 shows that
    // it was stopped.
    p.rgbd->SetLinearDrag(0);
    p.rgbd->SetVelocity({20, 0});
    game.Seconds(0.5f);
    const float x = piece->transform.Position().x;
    EXPECT_GT(x, gm.max_x_position);
    EXPECT_LT(x, gm.max_x_position + 1.0f) << "it stops on the first frame outside";
    EXPECT_EQ(p.rgbd->Velocity(), engine::Vector2{});
}

TEST(Pieces, LivingFighterCollectsAPieceADeadOneDoesNot) {
    HeadlessGame game;
    game.StartMatch();
    Human& player = game.Player();
    const engine::Vector2 at = player.Position2D();
    Object* piece = game.Pools().Spawn("Piece", {at.x, at.y, 0}, 0);
    ASSERT_NE(piece, nullptr);
    // Only the flag is set, without calling Die, so the player stays in place on top of the piece
    // and nothing but isDead can prevent the pick-up.
    player.isDead = true;
    game.Frames(3);
    EXPECT_TRUE(piece->ActiveSelf()) << "a dead fighter collects nothing";
    EXPECT_EQ(player.score, 0);

    player.isDead = false;
    // Switching the piece off and spawning it again gives the living fighter a fresh piece at the
    // same point; as the first free copy, it is the same object.
    piece->SetActive(false);
    Object* again = game.Pools().Spawn("Piece", {at.x, at.y, 0}, 0);
    ASSERT_EQ(again, piece);
    game.Frames(3);
    EXPECT_FALSE(piece->ActiveSelf());
    // The reward follows the hammer size before the pick-up makes it grow, and the cast drops the
    // fraction: a size of 1 would give 7.5 and so 7 points.
    EXPECT_EQ(player.score, static_cast<int>(75.0f * 0.1f * game.Director().minHammerSize));
    EXPECT_GT(player.hammerSize, game.Director().minHammerSize);
}

}  // namespace
}  // namespace thumpyard
