// A match running on with the ad networks loading, answering and retrying in the background,
// the analytics events of those answers and the notification inbox polled once a second: once
// warmed up, its frames take nothing from the heap.

#include <gtest/gtest.h>

#include <string>

#include "ServicesFixture.h"
#include "game/Human.h"
#include "engine/physics/BoxCollider2D.h"
#include "support/HeapCounter.h"

namespace thumpyard::test {
namespace {

// A layer no other layer touches: the player's body put there meets nothing, so no match end
// (its save and its screens, which may allocate) falls into the counted frames.
constexpr int GHOST_LAYER = 31;
constexpr float WARM_UP_SECONDS = 40.0f;
constexpr float COUNTED_SECONDS = 100.0f;  // past three retry waits of the second network

size_t Calls(HeadlessGame& game, const char* sdk, const char* call) {
    return CallTimes(game, sdk, call, "").size();
}

TEST(SteadyFrames, AMatchWithAdsLoadingAndRetryingBehindItAllocatesNothing) {
    struct Case {
        const char* what;
        const char* ads;
    };
    const Case cases[] = {
        {"the game's ads", ""},
        {"no ad ever filled: every load answers an error text and is retried", "fill=0"},
    };
    for (const Case& c : cases) {
        HeadlessGameOptions options = HeadlessGameOptions().Seed(1).Autostart();
        if (*c.ads) options.Ads(c.ads);
        HeadlessGame game(options);
        game.Seconds(1.0f);
        game.Player().bodyCollider->GetObject().SetLayer(GHOST_LAYER);
        game.Seconds(WARM_UP_SECONDS);
        const size_t answersBefore = Calls(game, "mediation", "answer") + Calls(game, "network", "answer");
        const size_t loadsBefore = Calls(game, "mediation", "load") + Calls(game, "network", "load");
        EXPECT_EQ(CountAllocations([&] { game.Seconds(COUNTED_SECONDS); }), 0) << c.what;
        // The counted frames did hold the background work this is about.
        EXPECT_GT(Calls(game, "mediation", "answer") + Calls(game, "network", "answer"), answersBefore) << c.what;
        EXPECT_GT(Calls(game, "mediation", "load") + Calls(game, "network", "load"), loadsBefore) << c.what;
        EXPECT_FALSE(game.Player().isDead) << c.what << ": the match ran on";
    }
}

}  // namespace
}  // namespace thumpyard::test
