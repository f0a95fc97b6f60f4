/*
 * Checks where fighters may be put down and where the field ends. Placements are provoked by a
 * respawn, the start of a match or a direct search call, and then read without asking for further
 * frames, so movement does not blur them. The spawn search leaves its outcome in the player's
 * dist, tryCount and canSpawn, which are held against distances worked out here. The last test
 * compares the drawn grass with the wall colliders.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/AIManager.h"
#include "game/Field.h"
#include "game/GameManager.h"
#include "game/Human.h"
#include "game/Mole.h"
#include "game/PoolManager.h"
#include "support/HeadlessGame.h"

namespace thumpyard {
namespace {

using engine::Vector2;

// Both axes must be closer than the clearance, so this is a square and not a circle: a bot exactly
// PLAYER_CLEARANCE away on one axis is already outside, whatever the other axis says.
bool InsidePlayerSquare(Vector2 bot, Vector2 player) {
    return std::fabs(bot.x - player.x) < Human::PLAYER_CLEARANCE && std::fabs(bot.y - player.y) < Human::PLAYER_CLEARANCE;
}

TEST(Placement, RespawnedBotsNeverLandInTheSquareAroundAnActivePlayer) {
    HeadlessGame game(HeadlessGameOptions().Seed(4));
    game.StartMatch();
    const Vector2 player = game.Player().Position2D();
    for (int round = 0; round < 40; ++round)
        for (Human* bot : game.Bots()) {
            // Despawning a bot places it anew within this call, so its position can be checked on
            // the next line. No frame runs in the loop, which is why the player's position, read
            // once, stays valid for all rounds.
            game.Pools().Despawn(bot->GetObject());
            ASSERT_FALSE(InsidePlayerSquare(bot->Position2D(), player)) << bot->humanName << " round " << round;
        }
}

TEST(Placement, PlayerSpawnClearsBotsWithin17AndKeepsAwayFromTheNearestMole) {
    HeadlessGame game(HeadlessGameOptions().Seed(5));
    game.Director().ClickedPlayButton("test");  // measured at once, before any bot takes a step
    const Human& player = game.Player();
    for (const Human* bot : game.Bots())
        EXPECT_GE(Vector2::Distance(bot->Position2D(), player.Position2D()), Human::PLAYER_SPAWN_CLEAR_RADIUS)
            << bot->humanName;
    // With moles present the search measures the nearest mole only.
    float nearestMole = 1e9f;
    for (const Mole* m : AIManager::Instance->moles)
        nearestMole = std::min(nearestMole, Vector2::Distance(m->GetTransform().Position().XY(), player.Position2D()));
    // dist must belong to the point finally chosen; a value left from a rejected draw would differ
    // from the distance measured here.
    EXPECT_FLOAT_EQ(player.dist, nearestMole);
    // The 14 unit distance is required only of a search that ended early. From try 76 on a nearer
    // point may have been taken, so nothing is asked of it.
    if (player.tryCount < 76) {
        EXPECT_GE(player.dist, 14.0f);
    }
    const GameManager& gm = game.Director();
    EXPECT_GE(player.Position2D().x, gm.min_x_position + FIGHTER_SPAWN_MARGIN);
    EXPECT_LE(player.Position2D().y, gm.max_y_position - FIGHTER_SPAWN_MARGIN);
}

TEST(Placement, FighterSearchDecidesOnlyWithoutMoles) {
    HeadlessGame game;
    Human& player = game.Player();
    const Vector2 probe{0, 0};
    AIManager::Instance->moles.clear();
    player.FindClosestHuman(probe);
    float nearest = 1e9f;
    // The expected minimum runs over the whole humans list, in which the player is an entry too.
    for (const Human* h : game.Director().humans) nearest = std::min(nearest, Vector2::Distance(probe, h->Position2D()));
    EXPECT_FLOAT_EQ(player.dist, nearest);
    player.FindClosestMole(probe);  // no moles: the fighter answer stands
    EXPECT_FLOAT_EQ(player.dist, nearest);
}

TEST(Placement, PlayerSpawnSearchAlwaysEndsEvenWithNoGoodPoint) {
    HeadlessGame game;
    GameManager& gm = game.Director();
    // Shrink the spawn area to a 2 x 2 patch with a mole in the middle: no draw is ever 9 away.
    for (Human* bot : game.Bots()) bot->GetObject().SetActive(false);
    // The limits must be changed before StartMatch, which runs the search. Limits of 11 less a
    // margin of 10 leave -1 to 1 on each axis, so even a corner is only about 1.41 from the moles
    // at the origin.
    gm.min_x_position = gm.min_y_position = -11.0f;
    gm.max_x_position = gm.max_y_position = 11.0f;
    for (Mole* m : AIManager::Instance->moles) m->GetTransform().SetPosition({0, 0, 0});
    game.StartMatch();
    // 151 tries with canSpawn set mean that the search gave up looking and accepted its point,
    // instead of looping on or leaving the player out of the match.
    EXPECT_EQ(game.Player().tryCount, 151);
    EXPECT_TRUE(game.Player().canSpawn);
    EXPECT_LE(std::fabs(game.Player().Position2D().x), 1.0f);
}

TEST(Placement, BorderTestIsStrict) {
    HeadlessGame game;
    const GameManager& gm = game.Director();
    Human& bot = *game.Bots().front();
    // A point on the limit, even in a corner where both axes touch it, is still inside; 0.01
    // beyond on a single axis is enough to be outside.
    const struct {
        Vector2 at;
        bool outside;
    } cases[] = {{{gm.max_x_position, 0}, false},
                 {{gm.min_x_position, gm.min_y_position}, false},
                 {{gm.max_x_position + 0.01f, 0}, true},
                 {{0, gm.min_y_position - 0.01f}, true},
                 {{0, 0}, false}};
    for (const auto& c : cases) {
        bot.GetTransform().SetPosition({c.at.x, c.at.y, 0});
        EXPECT_EQ(bot.isHitBorder(), c.outside) << c.at.x << "," << c.at.y;
        EXPECT_EQ(bot.IsHitBorder(), c.outside);
    }
}

TEST(Placement, ArenaTooSmallForBotPlacementIsRefused) {
    HeadlessGame game;
    GameManager& gm = game.Director();
    // The pairs probe two conditions. One half side must exceed 25: 25 x 25 fails, while 25.1 x 12
    // passes. The other must not be too short either: 10 x 40 fails although 40 is well above 25.
    // An empty text from ValidateArena means the arena is accepted.
    const struct {
        float halfWidth, halfHeight;
        bool ok;
    } cases[] = {{60, 40, true}, {25, 25, false}, {25.1f, 12, true}, {10, 40, false}, {12, 12, false}};
    for (const auto& c : cases) {
        gm.min_x_position = -c.halfWidth;
        gm.max_x_position = c.halfWidth;
        gm.min_y_position = -c.halfHeight;
        gm.max_y_position = c.halfHeight;
        EXPECT_EQ(gm.ValidateArena().empty(), c.ok) << c.halfWidth << " x " << c.halfHeight << ": " << gm.ValidateArena();
    }
}

}  // namespace
}  // namespace thumpyard

namespace thumpyard {
namespace {

// What is drawn as the lawn is where a fighter can stand: the grass ends where the walls
// stop a fighter, on all four sides, and the dark border lies beyond them.
TEST(Arena, TheDrawnLawnEndsAtTheWallsInnerFaces) {
    HeadlessGame game;
    const engine::Scene& scene = game.Scene();
    // Each extreme starts at the far wrong end so that the first object found replaces it. The
    // lawn grows outwards over its tiles, while the walls shrink inwards to the face nearest the
    // centre.
    float lawn[4] = {1e9f, -1e9f, 1e9f, -1e9f};   // left, right, bottom, top
    float walls[4] = {-1e9f, 1e9f, -1e9f, 1e9f};  // the inner faces
    int tiles = 0, wallCount = 0;
    for (const auto& object : scene.Objects()) {
        if (object->name == "tile")
            if (const auto* sprite = object->GetComponent<engine::SpriteRenderer>()) {
                const engine::Rect r = sprite->WorldBounds();
                lawn[0] = std::min(lawn[0], r.x), lawn[1] = std::max(lawn[1], r.x + r.width);
                lawn[2] = std::min(lawn[2], r.y), lawn[3] = std::max(lawn[3], r.y + r.height);
                ++tiles;
            }
        if (object->name == "wall")
            if (const auto* box = object->GetComponent<engine::BoxCollider2D>()) {
                const engine::Vector3 at = object->transform.Position();
                const engine::Vector2 half = box->Size() * 0.5f;
                // The longer side tells which pair a wall belongs to, and the sign of its position
                // which of the two it is, so the arena has to lie around the origin. A top wall
                // centred at y 42 with half height 1 would have its inner face at 41.
                const bool across = half.x > half.y;  // the top and bottom walls
                if (across && at.y > 0) walls[3] = std::min(walls[3], at.y - half.y);
                if (across && at.y < 0) walls[2] = std::max(walls[2], at.y + half.y);
                if (!across && at.x > 0) walls[1] = std::min(walls[1], at.x - half.x);
                if (!across && at.x < 0) walls[0] = std::max(walls[0], at.x + half.x);
                ++wallCount;
            }
    }
    // Without tiles the lawn would keep its starting values of 1e9, and the comparison below would
    // mean nothing.
    ASSERT_GT(tiles, 0);
    ASSERT_EQ(wallCount, 4);
    const GameManager& gm = game.Director();
    ASSERT_GT(walls[1], gm.max_x_position) << "the walls stand outside the field";
    const char* sides[] = {"left", "right", "bottom", "top"};
    constexpr float SEAM = 0.1f;  // the tiles overlap a little so that no seam shows
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(lawn[i], walls[i], SEAM) << sides[i];
}

}  // namespace
}  // namespace thumpyard
