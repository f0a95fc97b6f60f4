/*
 * Lets the autopilot play a seeded two-minute match, checking the size of the cast after every
 * second and, at the end, that each kind of event was counted at least once.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "game/GameManager.h"
#include "game/PoolManager.h"
#include "game/RunStats.h"
#include "support/HeadlessGame.h"

namespace thumpyard {
namespace {

TEST(WholeMatch, TwoMinutesOfAutopilotPlayHaveEveryKindOfEventAndAConstantCast) {
    HeadlessGame game(HeadlessGameOptions().Seed(3).Autostart().Autopilot());
    for (int second = 0; second < 120; ++second) {
        game.Seconds(1.0f);
        // Checked every second so that a failure names its moment. The pool counts the 25 bots,
        // while the director's list also holds the player and so has 26.
        ASSERT_EQ(game.Pools().ActiveCount("Human"), 25) << "at " << second << " s";
        ASSERT_EQ(game.Pools().ActiveCount("Diglet"), 40);
        ASSERT_EQ(game.Pools().ActiveCount("Mole"), 5);
        ASSERT_EQ(game.Director().humans.size(), 26u);
    }
    const RunStats& stats = *game.Scene().GetSystem<RunStats>();
    // Only lower bounds are used, so a change of balance may shift the counts without breaking the
    // test, as long as each event still happens.
    EXPECT_GT(stats.kills, 0);
    EXPECT_GT(stats.wormHits, 0);
    EXPECT_GT(stats.moleHits, 0);
    EXPECT_GT(stats.sprints, 0);
    EXPECT_GT(stats.knockbacks, 0);
    EXPECT_GT(stats.contactStrikes, 0) << "bots bump into one another and strike";
    EXPECT_GT(stats.piecesCollected, 0);
    EXPECT_GT(game.Pools().HumanRespawns(), 0);
    EXPECT_GT(stats.playerAliveSeconds, 10.0) << "the autopilot played through the player's controller";
    EXPECT_GT(stats.maxHammerSize, game.Director().minHammerSize);
}

}  // namespace
}  // namespace thumpyard
