// The mediation network's request routine on the real hub and the desktop ad network: the
// retry schedule, offline polling, interval lists changed mid-routine and the load time limit.

#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "bridgeloom/ads/MoPubAdManager.h"
#include "engine/platform/DeviceFacts.h"

namespace thumpyard::test {
namespace {

using BL::Production::MoPubAdManager;

constexpr double FRAME = HeadlessGame::FRAME;

// The gaps between each answer and the next load of the interstitial unit.
std::vector<double> WaitsAfterAnswers(HeadlessGame& game) {
    const std::string unit = BL_AdUtility::InterstitialUnit();
    const std::vector<double> loads = CallTimes(game, "mediation", "load", unit);
    const std::vector<double> answers = CallTimes(game, "mediation", "answer", unit);
    std::vector<double> waits;
    for (size_t i = 0; i + 1 < loads.size() && i < answers.size(); ++i) waits.push_back(loads[i + 1] - answers[i]);
    return waits;
}

TEST(AdRequests, EmptyAnswersAreRetriedAfterOneFifteenThenEveryThirtySeconds) {
    HeadlessGame game(HeadlessGameOptions().Ads("fill=0,latency=0"));
    const double asked = Now(game);  // the director's first step asked for the first ads
    game.Seconds(125.0f);
    const std::vector<double> loads = CallTimes(game, "mediation", "load", BL_AdUtility::InterstitialUnit());
    ASSERT_GE(loads.size(), 5u);
    EXPECT_NEAR(loads[0] - asked, 1.0, FRAME + 1e-3);
    const std::vector<double> waits = WaitsAfterAnswers(game);
    const double expected[] = {15.0, 30.0, 30.0, 30.0};
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_NEAR(waits.at(i), expected[i], FRAME + 1e-3) << "wait " << i;
    const BL::AdKindStatistics& s = BL::Bridgeloom::AdManager->Statistics().interstitial;
    EXPECT_EQ(s.attempts, static_cast<int>(loads.size()));
    EXPECT_EQ(s.fills, 0);
    EXPECT_EQ(s.noFills + s.errors,
              static_cast<int>(CallTimes(game, "mediation", "answer", BL_AdUtility::InterstitialUnit()).size()));
}

TEST(AdRequests, OfflineTheRoutinePollsEachSecondAndLoadsNothingUntilTheNetworkIsBack) {
    HeadlessGame game(HeadlessGameOptions().Ads("fill=1,latency=0").Offline());
    game.Seconds(40.0f);
    EXPECT_TRUE(CallTimes(game, "mediation", "load").empty());
    EXPECT_TRUE(CallTimes(game, "network", "load").empty());
    EXPECT_FALSE(BL_AdUtility::IsInterstitialReady());

    engine::DeviceFacts::SetReachabilityOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    const double back = Now(game);
    ASSERT_TRUE(InterstitialReady(game, 5.0f));
    const std::vector<double> loads = CallTimes(game, "mediation", "load", BL_AdUtility::InterstitialUnit());
    ASSERT_EQ(loads.size(), 1u);
    // The next one-second poll finds the network, then the first interval passes.
    EXPECT_GT(loads[0] - back, 1.0);
    EXPECT_LE(loads[0] - back, 2.0 + FRAME);
}

TEST(AdRequests, ANewIntervalListTakesEffectAtTheNextWait) {
    // Set while the routine waits its third interval (index 2): that wait runs on, the one after
    // it reads the new list at the next position, 3, kept within the list.
    const struct {
        const char* name;
        std::vector<int32_t> list;
        double wait;
    } cases[] = {
        {"a shorter list: its last value", {5}, 5.0},         {"a longer list: the next position", {2, 3, 4, 6}, 6.0},
        {"an empty list keeps the old one", {}, 30.0},        {"zero counts as a second", {0}, 1.0},
        {"below zero counts as a second", {-4, -4, -4}, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessGame game(HeadlessGameOptions().Ads("fill=0,latency=0"));
        const auto answers = [&] {
            return CallTimes(game, "mediation", "answer", BL_AdUtility::InterstitialUnit()).size();
        };
        ASSERT_TRUE(RunUntil(
            game, [&] { return answers() == 2; }, 40.0f));
        BL::Bridgeloom::AdManager->SetInterstitialParameters(c.list);
        ASSERT_TRUE(RunUntil(
            game, [&] { return answers() == 3; }, 40.0f));
        game.Seconds(static_cast<float>(c.wait) + 1.0f);
        const std::vector<double> waits = WaitsAfterAnswers(game);
        ASSERT_GE(waits.size(), 3u);
        EXPECT_NEAR(waits[1], 30.0, FRAME + 1e-3) << "the wait under way keeps its length";
        EXPECT_NEAR(waits[2], c.wait, FRAME + 1e-3);
    }
}

TEST(AdRequests, ALoadWithoutAnAnswerCountsAsAnErrorAfterItsTimeLimit) {
    HeadlessGame game(HeadlessGameOptions().Ads("fill=1,latency=45"));
    const std::string unit = BL_AdUtility::InterstitialUnit();
    const double firstLoad = Now(game) + 1.0;
    game.Seconds(static_cast<float>(firstLoad + MoPubAdManager::LOAD_TIME_LIMIT_SECONDS - Now(game)) - 0.1f);
    EXPECT_EQ(BL::Bridgeloom::AdManager->Statistics().interstitial.errors, 0);
    game.Seconds(0.3f);
    EXPECT_EQ(BL::Bridgeloom::AdManager->Statistics().interstitial.errors, 1) << "the time limit passed";
    EXPECT_FALSE(BL_AdUtility::IsInterstitialReady());

    // The late answer still brings its ad: the unit is filled and the routine loads no more.
    ASSERT_TRUE(InterstitialReady(game, 20.0f));
    game.Seconds(20.0f);
    EXPECT_EQ(CallTimes(game, "mediation", "load", unit).size(), 1u);
}

TEST(AdRequests, ARequestWhileOneRunsIsIgnored) {
    HeadlessGame game(HeadlessGameOptions().Ads("fill=0,latency=0"));
    for (int i = 0; i < 5; ++i) BL_AdUtility::RequestInterstitialAd();
    game.StartMatch();  // asks again
    game.Seconds(20.0f);
    EXPECT_EQ(CallTimes(game, "mediation", "load", BL_AdUtility::InterstitialUnit()).size(), 2u)
        << "one routine: 1 s, then 15 s";
    EXPECT_GE(BL::Bridgeloom::AdManager->Statistics().interstitial.requests, 7);
}

}  // namespace
}  // namespace thumpyard::test
