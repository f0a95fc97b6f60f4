// Attribution on the real hub and the desktop attribution SDK: an event before every ad show,
// the ad-goal points and their thresholds, and what an event carries.

#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "bridgeloom/attribution/AppTrackingEvent.h"
#include "engine/platform/Preferences.h"
#include "engine/sdk/attribution/DesktopAttributionSdk.h"
#include "glue/BL_AppTrackingAnalyticUtility.h"

namespace thumpyard::test {
namespace {

using Goals = BL_AppTrackingAnalyticUtility;

// Finds the SDK by looking through the scene's objects for its component, so a game without one
// gives an empty list. Only track calls are kept, in diary order; start-up lines do not disturb
// the counts.
std::vector<nlohmann::json> Tracked(HeadlessGame& game) {
    std::vector<nlohmann::json> tracked;
    for (const auto& o : game.Scene().Objects())
        if (auto* sdk = o->GetComponent<engine::sdk::DesktopAttributionSdk>())
            for (const nlohmann::json& line : DiaryLines(sdk->DiaryPath()))
                if (line["call"] == "track") tracked.push_back(line);
    return tracked;
}

// The token alone tells which event was sent, so tests that care about order compare these lists.
std::vector<std::string> Tokens(const std::vector<nlohmann::json>& lines) {
    std::vector<std::string> tokens;
    for (const nlohmann::json& line : lines) tokens.push_back(line["token"]);
    return tokens;
}

// An interstitial earns 10 points and a rewarded ad 25. A goal counts as reached at its exact
// number: 240 + 10 = 250 reports the first, 230 + 10 = 240 does not. One show can pass several
// goals, as 390 + 25 = 415 does from index 0, and they are then reported lowest first. The index
// holds how many have been reported, so at 3 a further show adds points and reports nothing.
TEST(AdGoals, ShowsEarnPointsAndReachedGoalsAreReportedOnceLowestFirst) {
    const struct {
        const char* name;
        int points, index;  // stored before the show
        bool rewarded;
        int pointsAfter, indexAfter;
        std::vector<std::string> goals;  // tokens reported after the show's own event
    } cases[] = {
        {"an interstitial reaching exactly 250", 240, 0, false, 250, 1, {"g1a9qe"}},
        {"one short of the first goal", 230, 0, false, 240, 0, {}},
        {"a rewarded show crossing two goals", 390, 0, true, 415, 2, {"g1a9qe", "g2b4rt"}},
        {"the third goal", 590, 2, false, 600, 3, {"g3c7yu"}},
        {"after the third goal nothing more", 700, 3, true, 725, 3, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The stored points and index are in the preferences before the game starts, as if left by
        // an earlier launch.
        HeadlessGame game(HeadlessGameOptions()
                              .Ads("fill=1,latency=0.5")
                              .Pref(Goals::GOAL_POINTS_KEY, c.points)
                              .Pref(Goals::GOAL_INDEX_KEY, c.index));
        // A show needs a loaded ad, and the two kinds load separately, so each case waits for its
        // own.
        ASSERT_TRUE(c.rewarded ? RewardedReady(game) : InterstitialReady(game));
        if (c.rewarded)
            BL_AdUtility::ShowRewardedAd("shop");
        else
            BL_AdUtility::ShowInterstitialAd();
        EXPECT_EQ(Goals::GetAppTrackingAdGoalPoints(), c.pointsAfter);
        EXPECT_EQ(Goals::GetAppTrackingAdGoalIndex(), c.indexAfter);
        EXPECT_EQ(Goals::GetAdCount(), 1);
        // The goals come first in the expected list and the show's own token last.
        std::vector<std::string> expected = c.goals;
        expected.push_back(c.rewarded ? "rwd8kp" : "ints3v");  // the goal check runs before the show
        EXPECT_EQ(Tokens(Tracked(game)), expected);
    }
}

TEST(AdGoals, EveryShowSendsOneEventNamingItsNetwork) {
    HeadlessGame game(HeadlessGameOptions().Ads("fill=1,latency=0.5"));
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(InterstitialReady(game));
        BL_AdUtility::ShowInterstitialAd();
        // The first ad's card has to be gone before the next interstitial is asked for, or the
        // second show would not stand for a separate ad.
        ASSERT_TRUE(CardGone(game));
    }
    ASSERT_TRUE(RewardedReady(game));
    BL_AdUtility::ShowRewardedAd("shop");
    const std::vector<nlohmann::json> tracked = Tracked(game);
    ASSERT_EQ(Tokens(tracked), (std::vector<std::string>{"ints3v", "ints3v", "rwd8kp"}));
    for (const nlohmann::json& line : tracked)
        EXPECT_EQ(line["callback"], (nlohmann::json{{"mediation", "MEDIATION"}, {"network", "na"}, {"lineItem", "na"}}));
    // 45 points in all, short of the first goal at 250, which is why the token list above holds
    // show events only.
    EXPECT_EQ(Goals::GetAppTrackingAdGoalPoints(), 10 + 10 + 25);
}

TEST(AttributionEvents, CarryWhatWasSetAndRevenueOnlyWithACurrency) {
    HeadlessGame game;
    BL::IAppTrackingManager& tracking = *BL::Bridgeloom::AppTrackingManager;
    BL::AppTrackingEvent plain("tok1");
    BL::AppTrackingEvent noCurrency("tok2");
    // An amount without a currency is left out of the event entirely, not sent as a bare number.
    noCurrency.setRevenue(1.5, "");
    BL::AppTrackingEvent full("tok3");
    full.setRevenue(0.99, "EUR");
    full.addCallbackParameter("level", "3");
    full.addPartnerParameter("campaign", "spring");
    full.setTransactionId("t-1");
    full.setCallbackId("c-1");
    // Sent in this order, so the indices 0, 1 and 2 below stand for plain, noCurrency and full.
    for (const BL::AppTrackingEvent* e : {&plain, &noCurrency, &full}) tracking.TrackEvent(*e);
    const std::vector<nlohmann::json> tracked = Tracked(game);
    ASSERT_EQ(tracked.size(), 3u);
    // Counting the keys shows that unset fields are absent from the line, not written as empty
    // ones.
    EXPECT_EQ(tracked[0].size(), 3u) << tracked[0].dump() << ": t, call and the token only";
    EXPECT_FALSE(tracked[1].contains("revenue"));
    EXPECT_EQ(tracked[2]["revenue"], 0.99);
    EXPECT_EQ(tracked[2]["currency"], "EUR");
    EXPECT_EQ(tracked[2]["callback"], (nlohmann::json{{"level", "3"}}));
    EXPECT_EQ(tracked[2]["partner"], (nlohmann::json{{"campaign", "spring"}}));
    EXPECT_EQ(tracked[2]["transactionId"], "t-1");
    EXPECT_EQ(tracked[2]["callbackId"], "c-1");
}

TEST(AttributionEvents, ASecondInitializeSaysSoAndKeepsTheFirstConfiguration) {
    HeadlessGame game;
    const LogCapture log;
    BL::IAppTrackingManager& tracking = *BL::Bridgeloom::AppTrackingManager;
    // The game's start-up has already initialized the manager, so this is the second call. It is
    // answered with a log line, and none of the new ids replaces an old one.
    tracking.Initialize({"other", "otherInterstitial", "otherRewarded"});
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, "AppTrackingManager already initialized"));
    EXPECT_EQ(tracking.GetInterstitialEventId(), "ints3v");
    EXPECT_EQ(tracking.GetRewardedEventId(), "rwd8kp");
}

}  // namespace
}  // namespace thumpyard::test
