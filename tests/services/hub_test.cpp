// The service hub on the real scene: the start steps each on their own, sessions by background
// stays, the consent flow, remote settings and the device's description.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "ServicesFixture.h"
#include "bridgeloom/BridgeloomConfig.h"
#include "bridgeloom/SessionCounter.h"
#include "bridgeloom/ads/MoPubAdManager.h"
#include "bridgeloom/consent/GDPRManager.h"
#include "bridgeloom/consent/RemoteSettingsManager.h"
#include "bridgeloom/notifications/NotificationManager.h"
#include "engine/sdk/notifications/DesktopPushService.h"
#include "engine/platform/ConfigFile.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/RemoteSettings.h"
#include "engine/platform/ScopedEnv.h"
#include "progress/KettlebirdSecurity.h"
#include "support/DevServerProcess.h"

namespace thumpyard::test {
namespace {

using BL::Records::ServiceRecords;

// Looks Instance up afresh on every call and dereferences it, so call it once the test's
// HeadlessGame is built and don't keep the reference from one game to the next.
const BL::Bridgeloom& Hub() { return *BL::Bridgeloom::Instance; }

TEST(StartSteps, AWrongCrossPromotionKeyStopsOnlyItsOwnService) {
    // The key fails at 31 letters and again at 33, so what is tested is an exact length, not a
    // minimum. The secret is tried at 31, which shows it has its own message.
    const struct {
        const char* variable;
        std::string value;
        const char* message;
    } cases[] = {
        {ServiceRecords::API_KEY_VARIABLE, std::string(31, 'k'), "Crosspromo - Check your api key"},
        {ServiceRecords::API_KEY_VARIABLE, std::string(33, 'k'), "Crosspromo - Check your api key"},
        {ServiceRecords::API_SECRET_VARIABLE, std::string(31, 's'), "Crosspromo - Check your api secret"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.variable) + " of " + std::to_string(c.value.size()));
        // The order of these three declarations matters. The start steps run while the game is
        // constructed, so the variable must be set and the capture listening before that. On
        // leaving the loop body they are undone in reverse, and the next case starts with its own
        // value.
        const engine::test::ScopedEnv key(c.variable, c.value);
        const LogCapture log;
        HeadlessGame game(HeadlessGameOptions().Ads("fill=1,latency=0.5"));
        EXPECT_TRUE(
            log.Has(engine::LogLevel::Error, std::string("Bridgeloom - CrossPromotionManager -> ") + c.message));
        // Compares the whole list, so a second failing step would fail the test as surely as a
        // missing one.
        EXPECT_EQ(Hub().FailedStartSteps(), std::vector<std::string>{"CrossPromotionManager"});
        EXPECT_FALSE(BL::Bridgeloom::CrossPromotionManager->IsInitialized());
        // The steps after it ran: games services, the notification consent rule, the first session.
        EXPECT_TRUE(game.Push().IsHoldingBack()) << "the push service waits for consent";
        EXPECT_EQ(BL::SessionCounter::SessionCount(), 1);
        EXPECT_TRUE(InterstitialReady(game)) << "the ads work on";
        // Goes through the captured lines whatever their level. The value is a run of 31 or 33
        // equal letters, which no ordinary message contains by chance.
        for (const auto& [level, text] : log.lines)
            EXPECT_EQ(text.find(c.value), std::string::npos) << "a key in the log";
    }
}

TEST(StartSteps, WellFormedKeysStartEveryServiceWithTheDevicesDescription) {
    // Declared before the game so that it is still answering when the game is destroyed.
    const DevServerProcess server;
    HeadlessGame game(HeadlessGameOptions().CrossPromotion(server.Url()));
    EXPECT_TRUE(Hub().FailedStartSteps().empty());
    ASSERT_TRUE(BL::Bridgeloom::CrossPromotionManager->IsInitialized());
    const BL::CrossPromotionActionMeta& meta = BL::Bridgeloom::CrossPromotionManager->CommonMeta();
    EXPECT_EQ(meta.udid.size(), 32u);
    // find_first_not_of returns npos when no character lies outside the set, so together with the
    // size this means 32 lower-case hex digits.
    EXPECT_EQ(meta.udid.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(meta.session_id, 1) << "the first session stamped it";
    EXPECT_EQ(meta.bundle_id, "com.kettlebird.thumpyard");
    EXPECT_EQ(meta.sdk_version, "1.1");
    EXPECT_FALSE(meta.os_version.empty());
    EXPECT_EQ(meta.connection_type, "wifi");
    EXPECT_GT(meta.app_build, 0);
}

TEST(StartSteps, TheInstallKeepsItsIdentifierFromLaunchToLaunch) {
    // Lives outside the inner block because both launches must open the same folder. The block
    // ends the first game before the second one starts on its data.
    engine::test::TempDir data;
    std::string first;
    {
        HeadlessGame game(HeadlessGameOptions().DataDir(data.Path()));
        first = BL::Bridgeloom::CrossPromotionManager->CommonMeta().udid;
    }
    HeadlessGame again(HeadlessGameOptions().DataDir(data.Path()));
    EXPECT_EQ(BL::Bridgeloom::CrossPromotionManager->CommonMeta().udid, first);
    // The stored count was 1 after the first launch and the second adds one. A folder that had not
    // been carried over would give 1 here, and a new identifier above.
    EXPECT_EQ(BL::SessionCounter::SessionCount(), 2);
}

TEST(Sessions, ABackgroundStayOfAMinuteBeginsASessionThatRestartsTheAds) {
    // The limit includes 60 itself: 59 s leaves the count at 1, 60 s and 61 s both make it 2. Rows
    // on each side of the limit catch a comparison that is off by one.
    const struct {
        double seconds;
        int sessions;
        bool restarted;
    } cases[] = {{59.0, 1, false}, {60.0, 2, true}, {61.0, 2, true}};
    const DevServerProcess server;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        HeadlessGame game(HeadlessGameOptions().Ads("fill=1,latency=0.5").CrossPromotion(server.Url()));
        // An ad must be loaded before the stay; otherwise finding none afterwards would not show
        // that a restart dropped it.
        ASSERT_TRUE(InterstitialReady(game));
        // Begins after the launch, so a settings line logged while starting up cannot pass for the
        // one a new session brings.
        const LogCapture log;
        game.PlayScript("at 4 background " + std::to_string(c.seconds), 4.5f);
        EXPECT_EQ(BL::SessionCounter::SessionCount(), c.sessions);
        EXPECT_EQ(BL_AdUtility::IsInterstitialReady(), !c.restarted) << "a restart forgets the loaded ad";
        EXPECT_EQ(BL::Bridgeloom::CrossPromotionManager->CommonMeta().session_id, c.sessions);
        EXPECT_EQ(log.Has(engine::LogLevel::Info, "remote setting from update"), c.restarted)
            << "settings fetched again";
        // The load count covers the whole run, so it includes the one before the stay. After 59 s
        // the ad is still held and the request adds no load, which leaves 1; after 60 s the ad is
        // gone and the request makes it 2.
        BL_AdUtility::RequestInterstitialAd();
        game.Seconds(3.0f);
        EXPECT_EQ(CallTimes(game, "mediation", "load", BL_AdUtility::InterstitialUnit()).size(), c.restarted ? 2u : 1u);
    }
}

TEST(Sessions, ANewSessionIsOnDiskBeforeTheRunEnds) {
    HeadlessGame game;
    std::string error;
    // Opens the folder a second time while the game is still running, so the count has to come
    // from the file and not from the running game's memory. The fallback of 0 makes a missing key
    // fail the comparison with 1.
    const auto onDisk = engine::Preferences::Open(game.DataDir(), &error);
    ASSERT_TRUE(onDisk) << error;
    EXPECT_EQ(onDisk->GetInt(BL::SessionCounter::SESSION_COUNT_KEY, 0), 1);
}

TEST(Consent, AnalyticsStartOnlyOnceTheMediationSdkHasSettledConsent) {
    HeadlessGame game(HeadlessGameOptions().Ads("fill=1,latency=2"));
    // The same manager is watched through the whole test: off at first, on after consent, then
    // disabled but still initialized after the withdrawal.
    BL::IAnalyticManager& analytics = *BL::Bridgeloom::AnalyticManager;
    EXPECT_FALSE(analytics.IsInitialized());
    EXPECT_FALSE(analytics.IsEnabled());
    ASSERT_TRUE(RunUntil(
        game, [&] { return analytics.IsEnabled(); }, 5.0f));
    EXPECT_TRUE(analytics.IsInitialized());
    EXPECT_TRUE(BL::Bridgeloom::AdManager->IsMoPubSdkInitialized());
    // The fallback of -1 is neither answer, so a key that was never written cannot be mistaken for
    // a yes (1) or a no (0).
    EXPECT_EQ(engine::Preferences::Current()->GetInt(BL::Production::GDPRManager::CONSENT_KEY, -1), 1);

    BL::Bridgeloom::GDPRManager->RevokeConsent();
    // Two frames pass before the state is read, so the withdrawal need not take effect within the
    // call itself.
    game.Frames(2);
    EXPECT_FALSE(analytics.IsEnabled()) << "withdrawn: disabled, not torn down";
    EXPECT_TRUE(analytics.IsInitialized());
    EXPECT_EQ(engine::Preferences::Current()->GetInt(BL::Production::GDPRManager::CONSENT_KEY, -1), 0);
}

TEST(Consent, TheStoredAnswerIsTheMediationNetworksConsentInputAtLaunch) {
    for (const int stored : {1, 0}) {
        SCOPED_TRACE(stored);
        // The answer is in the preferences before the game is built, because the value under test
        // is the one passed when the mediation SDK is initialized.
        HeadlessGame game(HeadlessGameOptions().Pref(BL::Production::GDPRManager::CONSENT_KEY, stored));
        // Stays empty if the diary has no mediation initialize line, and then matches neither
        // expected value. With several such lines the last one counts.
        std::string npa;
        for (const nlohmann::json& line : DiaryLines(game.AdServer().DiaryPath()))
            if (line["call"] == "initialize" && line["sdk"] == "mediation")
                npa = line["networks"][0]["settings"]["npa"];
        // The setting is the inverse of the stored answer: a stored 1 gives "0" and a stored 0
        // gives "1".
        EXPECT_EQ(npa, stored ? "0" : "1");
    }
}

// Publishes remote settings for the next launch in `dataDir`, encrypted with the game's key.
void Publish(const std::string& dataDir, const std::string& text) {
    // Wraps the text in an object under one key and otherwise leaves it as given, so a caller can
    // pass sealed settings or deliberate rubbish. The temporary stream closes at the end of the
    // statement, which means the file is complete before a game reads it.
    std::ofstream(dataDir + "/" + engine::RemoteSettings::FILE_NAME)
        << nlohmann::json{{"thumpyard_settings", text}}.dump();
}

std::string Encrypted(const BL::Production::RemoteSettingsData& data) {
    // Takes the key from the same services.json record the game's configuration uses, so a changed
    // key needs no change here.
    const engine::ConfigFile file =
        engine::ConfigFile::Load(THUMPYARD_SOURCE_ASSETS "/config/services.json", "services");
    return KettlebirdSecurity::EncryptStringAES(BL::Production::RemoteSettingsManager::ToJson(data),
                                                ServiceRecords::Read(file).RemoteSettingsConfig.securityKey);
}

TEST(RemoteSettings, PublishedSettingsTuneTheAdsFromTheStartAndAfterEachSession) {
    engine::test::TempDir data;
    BL::Production::RemoteSettingsData tuned;
    // Chosen to differ from the {1, 15, 30} that stays in force when nothing valid is published.
    tuned.adManager.interstitialRequestWaitIntervals = {3, 7};
    tuned.adManager.unityAdsEnabledForAndroid = true;
    Publish(data.Path(), Encrypted(tuned));
    HeadlessGame game(HeadlessGameOptions().DataDir(data.Path()).Ads("fill=0,latency=0"));
    EXPECT_EQ(BL::Bridgeloom::AdManagerParametersConfig->interstitialRequestWaitIntervals,
              (std::vector<int32_t>{3, 7}));
    EXPECT_TRUE(BL::Bridgeloom::AdManagerParametersConfig->unityAdsEnabled);
    game.Seconds(5.0f);
    const std::vector<double> loads = CallTimes(game, "mediation", "load", BL_AdUtility::InterstitialUnit());
    ASSERT_FALSE(loads.empty());
    // With a first interval of 3 the load is due one frame after 3 s, give or take two frames. The
    // untuned first interval of 1 would put it near 1 s, far outside that margin.
    EXPECT_NEAR(loads[0], 3.0 + HeadlessGame::FRAME, 2 * HeadlessGame::FRAME) << "the first wait is the remote one";

    tuned.adManager.interstitialRequestWaitIntervals = {2};
    // Replaces the file under the running game. The 60 s stay that follows is just long enough to
    // begin a new session, and that is when the new intervals are picked up.
    Publish(data.Path(), Encrypted(tuned));
    game.PlayScript("at 6 background 60", 6.5f);
    EXPECT_EQ(BL::Bridgeloom::AdManagerParametersConfig->interstitialRequestWaitIntervals, (std::vector<int32_t>{2}));
}

TEST(RemoteSettings, UnreadableSettingsLeaveTheTuningAsItWas) {
    // The rows break at different depths: the first cannot be decoded at all, while the second is
    // properly encrypted but with a key the game does not have.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {{"not base64", "%%%"},
                 {"another key", KettlebirdSecurity::EncryptStringAES("{\"adManager\":{}}", std::string(32, 'x'))},
                 {"empty", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::test::TempDir data;
        Publish(data.Path(), c.text);
        HeadlessGame game(HeadlessGameOptions().DataDir(data.Path()));
        EXPECT_EQ(BL::Bridgeloom::AdManagerParametersConfig->interstitialRequestWaitIntervals,
                  (std::vector<int32_t>{1, 15, 30}));
        EXPECT_TRUE(BL::Bridgeloom::AdManagerParametersConfig->mopubEnabled);
        EXPECT_FALSE(BL::Bridgeloom::AdManagerParametersConfig->unityAdsEnabled);
        // A failed decode still leaves a settings object to ask for, so its presence does not mean
        // that published settings were accepted.
        ASSERT_TRUE(BL::Bridgeloom::RemoteSettingsManager->RemoteSettingsData());
    }
}

}  // namespace
}  // namespace thumpyard::test
