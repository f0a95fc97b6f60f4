/*
 * Puts fighters, worms and moles at known places in a headless game and checks which one AIManager
 * answers as the closest to a point. A HeadlessGame must exist before AIManager::Instance is read,
 * and the fighter tests also start the match and clear the field so that strays cannot win.
 * Fighters are moved through their rigidbody, moles through their transform, and worms stay where
 * the game put them, so their expected answer is worked out by a scan.
 */
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/AIManager.h"
#include "game/Brain.h"
#include "game/GameManager.h"
#include "game/Human.h"
#include "game/Mole.h"
#include "game/PoolManager.h"
#include "support/HeadlessGame.h"

namespace thumpyard {
namespace {

using engine::Vector2;

// Moved through its body, a fighter is found at its new place at once.
void Place(Human& h, Vector2 at) { h.rgbd->MovePosition(at); }

TEST(NearestFighter, AloneGetsNoneAndThePlayerWinsOverANearerBot) {
    HeadlessGame game;
    game.StartMatch();
    std::vector<Human*> bots = game.Bots();
    Human& asker = *bots[0];
    Human& near = *bots[1];
    game.ClearField({&asker, &near});
    AIManager& ai = *AIManager::Instance;
    Place(game.Player(), {40, 30});
    Place(asker, {0, 0});
    Place(near, {30, 0});
    // The player is 50 away and the other bot 30, so both are out of range. Passing the asker's
    // own collider keeps it from finding itself at distance 0.
    EXPECT_EQ(ai.RequestClosestHuman(asker.Position2D(), asker.bodyCollider, true), nullptr) << "only itself in range";

    Place(near, {3, 0});
    EXPECT_EQ(ai.RequestClosestHuman(asker.Position2D(), asker.bodyCollider, true), &near);
    // At 8 the player beats a bot only 3 away; at 11, below, the bot wins again, so the player's
    // priority ends somewhere between the two.
    Place(game.Player(), {0, 8});
    EXPECT_EQ(ai.RequestClosestHuman(asker.Position2D(), asker.bodyCollider, true), &game.Player())
        << "bots within reach of the player always go for the player";
    Place(game.Player(), {0, 11});
    EXPECT_EQ(ai.RequestClosestHuman(asker.Position2D(), asker.bodyCollider, true), &near);
    // Without a fresh query the last answer stands, whoever asked.
    EXPECT_EQ(ai.RequestClosestHuman({100, 100}, nullptr, false), &near);
}

TEST(NearestFighter, TheNearerOfTwoBotsWins) {
    HeadlessGame game;
    game.StartMatch();
    std::vector<Human*> bots = game.Bots();
    game.ClearField({bots[0], bots[1], bots[2]});
    Place(game.Player(), {40, 30});
    Place(*bots[0], {0, 0});
    Place(*bots[1], {6, 0});
    Place(*bots[2], {0, -4});
    // The distances are 6 and 4, and the winner stands later in the list, so taking the first bot
    // in range would fail.
    EXPECT_EQ(AIManager::Instance->RequestClosestHuman({0, 0}, bots[0]->bodyCollider, true), bots[2]);
}

TEST(NearestWorm, TheNearestWormUpWithinSixOrNone) {
    HeadlessGame game;
    game.ClearField();
    game.Seconds(3.0f);
    // The worms that can be found now: up, with their trigger live.
    std::vector<engine::Object*> up;
    for (engine::Object* w : game.Pools().GetObjectPool("Diglet")->objectList)
        if (w->ActiveInHierarchy() && w->GetComponent<engine::BoxCollider2D>()->IsActiveAndEnabled()) up.push_back(w);
    ASSERT_FALSE(up.empty());
    AIManager& ai = *AIManager::Instance;
    for (engine::Object* w : up) {
        // Standing 3 beside a worm that is up guarantees an answer within 6, though another worm
        // may be nearer still, hence the scan below.
        const Vector2 from = w->transform.Position().XY() + Vector2{3, 0};
        engine::Object* nearest = nullptr;
        float best = 1e9f;
        for (engine::Object* o : up) {
            const float d = Vector2::Distance(from, o->transform.Position().XY());
            if (d < best) best = d, nearest = o;
        }
        EXPECT_EQ(ai.RequestClosestDiglet(from), nearest->transform.Position().XY());
    }
    // A corner of the field, far from every worm (they keep 7 inside the borders).
    const GameManager& gm = game.Director();
    // The point lies at least 8 from a worm on both axes, about 11.3 in a straight line, and (-1,
    // -1) is the answer for none.
    EXPECT_EQ(ai.RequestClosestDiglet({gm.min_x_position - 1, gm.min_y_position - 1}), Vector2(-1, -1));
}

TEST(NearestMole, AnInactiveFirstMoleIsAnsweredAndTheAskingBotIgnoresIt) {
    HeadlessGame game;
    AIManager& ai = *AIManager::Instance;
    ASSERT_EQ(ai.moles.size(), 5u);
    Mole& first = *ai.moles.front();
    first.GetTransform().SetPosition({0, 0, 0});
    for (size_t i = 1; i < ai.moles.size(); ++i) ai.moles[i]->GetTransform().SetPosition({40.0f, 10.0f * i, 0});
    first.GetObject().SetActive(false);
    EXPECT_EQ(ai.RequestClosestMole({1, 1, 0}), &first) << "the first mole starts as the answer, active or not";
    first.GetObject().SetActive(true);
    // From (1, 1) this mole is about 0.7 away and the first about 1.4, so an active first mole
    // loses to a nearer one.
    ai.moles[1]->GetTransform().SetPosition({0.5f, 0.5f, 0});
    EXPECT_EQ(ai.RequestClosestMole({1, 1, 0}), ai.moles[1]);
}

}  // namespace
}  // namespace thumpyard
