// Showing ads through the game's door on the real hub and the desktop ad network: which network
// shows, the interstitial rule at the death screen, the show counters and their user
// properties, rewarded outcomes, expiry and the second network.

#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "bridgeloom/ads/UnityAdsManager.h"
#include "game/GameManager.h"
#include "game/Human.h"
#include "glue/AnalyticUtility.h"
#include "progress/SaveManager.h"
#include "support/AnalyticsLog.h"
#include "screens/UIManager.h"

namespace thumpyard::test {
namespace {

using BL::AdResult;

// The network that showed the last ad, from the ad diary: "mediation" or "network".
std::string LastShownBy(HeadlessGame& game) {
    // Each show line overwrites the one before, so the last one wins. The string stays empty when
    // no ad was shown, which the failure cases compare against.
    std::string by;
    for (const nlohmann::json& line : DiaryLines(game.AdServer().DiaryPath()))
        if (line["call"] == "show") by = line["sdk"].get<std::string>();
    return by;
}

TEST(AdShows, TheMediationNetworkShowsFirstThenTheSecondThenTheFailureIsReported) {
    const struct {
        const char* name;
        bool rewarded;
        bool mediationOn, secondOn;
        const char* shownBy;  // empty: nobody, and the failure event
    } cases[] = {
        {"interstitial, both ready", false, true, true, "mediation"},
        {"interstitial, only the second", false, false, true, "network"},
        {"interstitial, neither", false, false, false, ""},
        {"rewarded, both ready", true, true, true, "mediation"},
        {"rewarded, only the second", true, false, true, "network"},
        {"rewarded, neither", true, false, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessGame game(HeadlessGameOptions().Ads("fill=1,latency=0.5"));
        BL::IAdManager& ads = *BL::Bridgeloom::AdManager;
        // Both networks are on while the ads load and are switched off only afterwards. That way
        // each case tests the choice made at show time, not whether an ad could be loaded.
        ads.SetUnityAdsStatus(true);
        ASSERT_TRUE(InterstitialReady(game) && RewardedReady(game));
        game.Seconds(1.0f);  // the second network's placements have loaded too
        ads.SetMopubStatus(c.mediationOn);
        ads.SetUnityAdsStatus(c.secondOn);
        // Taken after the setup, so events sent while loading do not count towards this case.
        const SentAnalytics sent(game);
        std::vector<std::string> results;
        ads.OnInterstitialShowEvent.Add([&](const std::string& unit, AdResult) { results.push_back(unit); });
        ads.OnRewardedVideoShowEvent.Add(
            [&](const std::string& unit, const std::string&, AdResult) { results.push_back(unit); });
        // The manager is called directly because BL_AdUtility::ShowRewardedAd only asks for a
        // video when none is ready, and the failure event would then not be reached.
        if (c.rewarded)
            ads.ShowRewardedVideo(BL_AdUtility::RewardedUnit(), "test");
        else
            ads.ShowInterstitialAd(BL_AdUtility::InterstitialUnit());
        // Passes at once when no card came up, so the two "neither" cases go straight on to the
        // checks.
        ASSERT_TRUE(CardGone(game));
        game.Frames(2);
        EXPECT_EQ(LastShownBy(game), c.shownBy);
        const char* failure = c.rewarded ? "AD_REW_START_FAIL" : "AD_INT_START_FAIL";
        // The failure event must be present exactly when nobody showed. With mediation off and the
        // second network on, for example, shownBy is "network" and AD_INT_START_FAIL must be
        // absent.
        EXPECT_EQ(sent.Has(failure), std::string(c.shownBy).empty());
        // A result names what showed: the mediation unit, or the second network's placement.
        const std::string expectedUnit =
            std::string(c.shownBy) == "mediation"
                ? (c.rewarded ? BL_AdUtility::RewardedUnit() : BL_AdUtility::InterstitialUnit())
                : (c.rewarded ? "rewardedVideo" : "video");
        // With no ad shown there is no show result either; the analytics event is the only report
        // of the failure.
        if (std::string(c.shownBy).empty())
            EXPECT_TRUE(results.empty());
        else
            EXPECT_EQ(results, std::vector<std::string>{expectedUnit});
    }
}

TEST(AdShows, TheSecondNetworkIsOffByDefaultAndNeverShows) {
    HeadlessGame game(HeadlessGameOptions().Ads("fill=1,latency=0.5"));
    // Five seconds leave ample time for loading at a latency of 0.5 s, so the missing ads below
    // come from the networks being off and not from a load still under way.
    game.Seconds(5.0f);
    // The second network's status is deliberately not set here, so its default is what gets
    // tested.
    BL::Bridgeloom::AdManager->SetMopubStatus(false);
    EXPECT_FALSE(BL_AdUtility::IsInterstitialReady());
    EXPECT_FALSE(BL_AdUtility::HasRewardedVideo());
    const SentAnalytics sent(game);
    BL::Bridgeloom::AdManager->ShowInterstitialAd(BL_AdUtility::InterstitialUnit());
    EXPECT_FALSE(game.AdServer().Card().IsShowing());
    EXPECT_TRUE(sent.Has("AD_INT_START_FAIL"));
}

// The dead panel is the menu before any ad has loaded.
void OpenTheDeadPanelAsTheMenu() { UIManager::Instance->ShowPanel(Panel::Type::Dead, false); }

// Opens `from` over the dead panel and closes it again, as each screen returns to the menu.
void ArriveAtTheDeadPanelFrom(Panel::Type from) {
    UIManager& ui = *UIManager::Instance;
    ui.ShowPanel(from, false);
    // Returning without this check would act on whichever panel is on top by then, not on `from`.
    if (ui.GetTopPanelOrPopupType() == from) ui.ReturnToPreviousPanel();  // the skin screen returns by itself
}

TEST(InterstitialAtTheDeathScreen, ShowsOnlyWhenArrivingFromAMatchOrAPopup) {
    const struct {
        Panel::Type from;
        bool shows;
    } cases[] = {
        {Panel::Type::Game, true},        {Panel::Type::Revive, true},    {Panel::Type::Rate, true},
        {Panel::Type::Screenshot, true},  {Panel::Type::Tutorial, false}, {Panel::Type::Skins, false},
        {Panel::Type::SkinUnlock, false}, {Panel::Type::LockUI, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(PanelTypeName(c.from));
        HeadlessGame game(HeadlessGameOptions().Ads("fill=1,latency=0.5"));
        // Opened before an ad is ready, so this first opening cannot show one. The save counter is
        // then still 0 when the arrival under test happens.
        OpenTheDeadPanelAsTheMenu();
        ASSERT_TRUE(InterstitialReady(game));
        ArriveAtTheDeadPanelFrom(c.from);
        // When the ad shows, LockUI is opened over the dead panel, so Dead becomes the last panel
        // and LockUI the top one. Otherwise the dead panel stays on top and the last panel is
        // still the one arrived from.
        EXPECT_EQ(UIManager::Instance->GetLastPanelType(), c.shows ? Panel::Type::Dead : c.from);
        EXPECT_EQ(game.AdServer().Card().IsShowing(), c.shows);
        EXPECT_EQ(UIManager::Instance->GetTopPanelOrPopupType() == Panel::Type::LockUI, c.shows);
        // The counter separates a show from a mere change of panels: 1 when arriving from Game,
        // for example, and still 0 from Skins.
        EXPECT_EQ(SaveManager::Instance->state.interstitialCount, c.shows ? 1 : 0);
    }
}

TEST(InterstitialAtTheDeathScreen, TheDeadPanelComesBackASecondAfterTheCardAndShowsNoSecondAd) {
    HeadlessGame game(HeadlessGameOptions().Ads("fill=1,latency=0.5"));
    OpenTheDeadPanelAsTheMenu();
    ASSERT_TRUE(InterstitialReady(game));
    ArriveAtTheDeadPanelFrom(Panel::Type::Game);
    const engine::Scene& scene = game.Scene();
    // The time scale is read two frames after the show, while the card is still up.
    game.Frames(2);
    EXPECT_EQ(scene.time.timeScale, 0.0f) << "the match does not run under the card";
    // autoClose is left at its default here, so the card goes away without any input.
    ASSERT_TRUE(CardGone(game));
    EXPECT_EQ(scene.time.timeScale, 1.0f);
    // Now reads the unscaled clock, so the measurement does not depend on the time scale that the
    // card sets to 0.
    const double closed = Now(game);
    ASSERT_TRUE(RunUntil(
        game, [] { return UIManager::Instance->GetTopPanelOrPopupType() == Panel::Type::Dead; }, 3.0f));
    // RunUntil looks once a frame, so the second between card and panel is measured to within two
    // frames.
    EXPECT_NEAR(Now(game) - closed, 1.0, 2 * HeadlessGame::FRAME);
    ASSERT_TRUE(InterstitialReady(game)) << "the next one was asked for after the result";
    // An interstitial is ready again during this second, so the absence of a card comes from the
    // rule and not from a lack of ads. Without the rule, each return from the lock panel could
    // start another ad.
    game.Seconds(1.0f);
    EXPECT_FALSE(game.AdServer().Card().IsShowing()) << "coming back from the lock panel shows nothing";
    EXPECT_EQ(SaveManager::Instance->state.interstitialCount, 1);
    EXPECT_EQ(BL::Bridgeloom::AdManager->Statistics().interstitial.results[static_cast<size_t>(AdResult::CLOSE)], 1);
}

TEST(InterstitialAtTheDeathScreen, ARevivedVideoEndedWithoutItsRewardSuppressesItUntilTheNextMatch) {
    HeadlessGame game(HeadlessGameOptions().Ads("fill=1,latency=0.5,watch=skip"));
    OpenTheDeadPanelAsTheMenu();
    // Both kinds must be loaded: the video to be shown and broken off, and the interstitial so
    // that its absence later is not just for want of an ad.
    ASSERT_TRUE(InterstitialReady(game) && RewardedReady(game));
    BL_AdUtility::ShowRewardedAd(BL_AdUtility::Revive);
    ASSERT_TRUE(CardGone(game));
    game.Frames(2);
    // The skipped video leaves this mark on the director, set by the time the result has been
    // handled, two frames after the card is gone.
    ASSERT_TRUE(game.Director().IsInterruptedRevive());
    // Arriving from Revive normally shows an interstitial, as the table in the first test of this
    // suite has it. Only the interrupted video makes the difference here.
    ArriveAtTheDeadPanelFrom(Panel::Type::Revive);
    EXPECT_FALSE(game.AdServer().Card().IsShowing());
    EXPECT_EQ(UIManager::Instance->GetTopPanelOrPopupType(), Panel::Type::Dead);

    game.StartMatch();
    EXPECT_FALSE(game.Director().IsInterruptedRevive()) << "cleared when a match starts";
}

TEST(InterstitialAtTheDeathScreen, ADeathInAMatchShowsTheCardThenTheDeadPanelAndPlayGoesOn) {
    HeadlessGame game(HeadlessGameOptions().Ads("fill=1,latency=0.5"));
    game.StartMatch();
    game.ClearField();
    ASSERT_TRUE(InterstitialReady(game));
    // This test goes through the real death sequence instead of opening panels by hand, so each
    // later stage is awaited with a limit: revive prompt, card, then dead panel.
    game.Player().Die({0, 0, 0}, "Captain Crunch");
    // A video is ready too: the revive prompt comes first, and the player turns it down.
    ASSERT_TRUE(RunUntil(
        game, [] { return UIManager::Instance->GetTopPanelOrPopupType() == Panel::Type::Revive; }, 5.0f));
    // Turning the revive down is what leads on to the dead panel and so to the interstitial.
    game.Director().CloseGetPreviousLevelPopup();
    ASSERT_TRUE(RunUntil(
        game, [&] { return game.AdServer().Card().IsShowing(); }, 5.0f));
    EXPECT_EQ(UIManager::Instance->GetTopPanelOrPopupType(), Panel::Type::LockUI);
    ASSERT_TRUE(CardGone(game));
    ASSERT_TRUE(RunUntil(
        game, [] { return UIManager::Instance->GetTopPanelOrPopupType() == Panel::Type::Dead; }, 3.0f));
    // Starting again from the dead panel shows that the lock panel and the card left nothing
    // behind: the player is active and the game panel is on top.
    game.StartMatch();
    EXPECT_TRUE(game.Player().GetObject().ActiveSelf());
    EXPECT_EQ(UIManager::Instance->GetTopPanelOrPopupType(), Panel::Type::Game);
}

TEST(AdCounters, EachShowStartedCountsInTheSaveRecordAndSetsItsBucketUserProperty) {
    HeadlessGame game(HeadlessGameOptions().Ads("fill=1,latency=0.5"));
    const std::vector<std::string> buckets = {"1", "2", "3", "4", "5", "5"};  // 6 shows: 6 falls in "5"
    const test::AnalyticsLog analytics;
    for (size_t n = 0; n < buckets.size(); ++n) {
        SCOPED_TRACE(n + 1);
        // Each show uses up the loaded ad, so every round waits for the next one.
        ASSERT_TRUE(InterstitialReady(game));
        BL_AdUtility::ShowInterstitialAd();
        // Read right after the call, with no frame in between: the show is counted when it starts,
        // not when the card closes.
        EXPECT_EQ(SaveManager::Instance->state.interstitialCount, static_cast<int>(n) + 1);
        ASSERT_FALSE(analytics.Events().empty());
        // The property must be the latest event at this point. The record keeps the exact count
        // while the property stops at "5": the sixth show stores 6 and still sends "5".
        EXPECT_EQ(analytics.Events().back(), "UserProperty|Interstitial|" + buckets[n]);
        ASSERT_TRUE(CardGone(game));
    }
    ASSERT_TRUE(RewardedReady(game));
    BL_AdUtility::ShowRewardedAd("shop");
    // Rewarded shows have a counter of their own: it stands at 1 after six interstitials.
    EXPECT_EQ(SaveManager::Instance->state.rewardedCount, 1);
    ASSERT_FALSE(analytics.Events().empty());
    EXPECT_EQ(analytics.Events().back(), "UserProperty|Rewarded|1");
}

TEST(AdCounters, ARewardedShowWithNothingLoadedOnlyAsksForOne) {
    HeadlessGame game(HeadlessGameOptions().Ads("fill=0,latency=0.5"));
    game.Seconds(3.0f);
    // Requests were already made at startup, so the check below compares with this count rather
    // than with a fixed number.
    const int requests = BL::Bridgeloom::AdManager->Statistics().rewarded.requests;
    const test::AnalyticsLog analytics;
    BL_AdUtility::ShowRewardedAd(BL_AdUtility::Revive);
    game.Frames(2);
    EXPECT_FALSE(game.AdServer().Card().IsShowing());
    EXPECT_EQ(BL::Bridgeloom::AdManager->Statistics().rewarded.requests, requests + 1);
    EXPECT_EQ(SaveManager::Instance->state.rewardedCount, 0);
    // No event at all means that the user property was not sent either, in step with the save
    // counter staying at 0.
    EXPECT_TRUE(analytics.Events().empty());
}

TEST(RewardedVideos, PayOnlyWhenWatchedToTheEnd) {
    const struct {
        const char* watch;
        AdResult result;
        const char* event;
    } cases[] = {
        {"full", AdResult::REWARD, "AD_REW_SHOW_REWARD_MEDIATION"},
        {"skip", AdResult::CLOSE, "AD_REW_SHOW_CLOSE_MEDIATION"},
        {"error", AdResult::ERROR, "AD_REW_SHOW_ERROR_MEDIATION"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.watch);
        HeadlessGame game(HeadlessGameOptions().Ads(std::string("fill=1,latency=0.5,watch=") + c.watch));
        ASSERT_TRUE(RewardedReady(game));
        // Starts after loading, so the names found below belong to this show only.
        const SentAnalytics sent(game);
        std::vector<std::pair<std::string, AdResult>> watched;
        // The handler refers to the local `watched`, while the event belongs to the class and not
        // to this case. It must be removed before `watched` goes out of scope, or a later show
        // would write to a vector that no longer exists.
        const engine::EventToken token = BL_AdUtility::OnRewardedAdWatched.Add(
            [&](const std::string&, const std::string& from, AdResult result) { watched.emplace_back(from, result); });
        BL_AdUtility::ShowRewardedAd("shop");
        ASSERT_TRUE(RunUntil(
            game, [&] { return !watched.empty(); }, 30.0f));
        BL_AdUtility::OnRewardedAdWatched.Remove(token);
        // The "shop" passed to the show comes back with the result, so a listener can tell which
        // offer the video was for. Exactly one entry is expected, even for an error.
        EXPECT_EQ(watched, (std::vector<std::pair<std::string, AdResult>>{{"shop", c.result}}));
        EXPECT_TRUE(sent.Has("AD_REW_START_MEDIATION"));
        EXPECT_TRUE(sent.Has(c.event));
        ASSERT_TRUE(RewardedReady(game)) << "the next video was asked for";
    }
}

TEST(RewardedVideos, TheSecondNetworkTurnsASkipIntoCloseAndNamesItsPlacement) {
    HeadlessGame game(HeadlessGameOptions().Ads("fill=1,latency=0.5,watch=skip"));
    BL::IAdManager& ads = *BL::Bridgeloom::AdManager;
    ads.SetUnityAdsStatus(true);
    // With mediation off, the readiness awaited next can only come from the second network.
    ads.SetMopubStatus(false);
    ASSERT_TRUE(RewardedReady(game));
    std::vector<std::pair<std::string, AdResult>> results;
    ads.OnRewardedVideoShowEvent.Add(
        [&](const std::string& unit, const std::string&, AdResult r) { results.emplace_back(unit, r); });
    BL_AdUtility::ShowRewardedAd(BL_AdUtility::Revive);
    ASSERT_TRUE(RunUntil(
        game, [&] { return !results.empty(); }, 30.0f));
    // The unit is the second network's placement and not BL_AdUtility::RewardedUnit(), so
    // listeners cannot rely on the mediation unit's name. The skipped video arrives as CLOSE, just
    // as it does from the mediation network.
    EXPECT_EQ(results, (std::vector<std::pair<std::string, AdResult>>{{"rewardedVideo", AdResult::CLOSE}}));
}

TEST(LoadedAds, AnExpiredInterstitialWaitsForTheGameButAnExpiredVideoReloadsAtOnce) {
    HeadlessGameOptions options = HeadlessGameOptions().Ads("fill=1,latency=0.5");
    options.ads.expirySeconds = 10.0f;
    HeadlessGame game(options);
    ASSERT_TRUE(InterstitialReady(game) && RewardedReady(game));
    // Eleven seconds cover the ten until expiry plus the one-second first interval before a new
    // load. The reloaded video is then still far from its own expiry, so exactly one expiry per
    // unit is expected.
    game.Seconds(11.0f);
    EXPECT_EQ(CallTimes(game, "mediation", "expire", BL_AdUtility::InterstitialUnit()).size(), 1u);
    EXPECT_FALSE(BL_AdUtility::IsInterstitialReady());
    // One load in total: the expired interstitial is not replaced until something asks for it, for
    // example the game's next request.
    EXPECT_EQ(CallTimes(game, "mediation", "load", BL_AdUtility::InterstitialUnit()).size(), 1u);
    const std::vector<double> expired = CallTimes(game, "mediation", "expire", BL_AdUtility::RewardedUnit());
    const std::vector<double> loads = CallTimes(game, "mediation", "load", BL_AdUtility::RewardedUnit());
    ASSERT_EQ(expired.size(), 1u);
    ASSERT_EQ(loads.size(), 2u);
    // The gap runs from the expiry, not from the first load. An expiry at 12 s, for instance, puts
    // the second load at about 13 s, because a new request starts again with the first interval.
    EXPECT_NEAR(loads[1] - expired[0], 1.0, 2 * HeadlessGame::FRAME)
        << "asked again at once, loaded after the first interval";
}

}  // namespace
}  // namespace thumpyard::test

namespace thumpyard::test {
namespace {

TEST(Banners, LoadOnRequestShowAsAStripHideAndAreDestroyedOnlyOnceLoaded) {
    HeadlessGame game(HeadlessGameOptions().Ads("fill=1,latency=0.5"));
    const std::string unit = BL_AdUtility::BannerUnit();
    BL::IAdManager& ads = *BL::Bridgeloom::AdManager;
    // Must come before any banner is requested; it checks that destroying is skipped for a unit
    // with nothing loaded.
    ads.DestroyBanner(unit);
    EXPECT_TRUE(CallTimes(game, "mediation", "destroyBanner", unit).empty())
        << "a banner that never loaded is not destroyed";
    BL_AdUtility::ShowBanner();  // not ready: asks for one
    ASSERT_TRUE(RunUntil(
        game, [&] { return ads.IsBannerReady(unit); }, 5.0f));
    // No second ShowBanner call is made: the request above is remembered, and the banner appears
    // as soon as it has loaded.
    EXPECT_TRUE(ads.IsBannerShown(unit));
    EXPECT_TRUE(game.AdServer().Mediation().IsBannerVisible(unit));
    BL_AdUtility::HideBanner();
    EXPECT_FALSE(ads.IsBannerShown(unit));
    EXPECT_FALSE(game.AdServer().Mediation().IsBannerVisible(unit));
    // Visible at once, with no waiting for a load, because hiding keeps the banner loaded.
    BL_AdUtility::ShowBanner();
    EXPECT_TRUE(game.AdServer().Mediation().IsBannerVisible(unit));
    ads.Restart();  // a new session destroys loaded banners
    EXPECT_FALSE(ads.IsBannerReady(unit));
    // The single line counts the whole run, so it also confirms that the DestroyBanner call at the
    // start wrote none.
    EXPECT_EQ(CallTimes(game, "mediation", "destroyBanner", unit).size(), 1u);
    EXPECT_FALSE(game.AdServer().Mediation().IsBannerVisible(unit));
}

}  // namespace
}  // namespace thumpyard::test
