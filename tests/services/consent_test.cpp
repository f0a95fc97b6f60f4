// The consent flow on the real hub and the desktop ad network's consent card: a new player's
// answer, the privacy button that asks again, a withdrawn consent, and a dialog asked for
// before it had loaded.

#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "bridgeloom/consent/GDPRManager.h"
#include "engine/core/Object.h"
#include "engine/platform/Preferences.h"
#include "game/GameManager.h"
#include "game/Human.h"
#include "glue/AnalyticUtility.h"
#include "screens/UIManager.h"

namespace thumpyard::test {
namespace {

using engine::sdk::ConsentAnswer;
using Service = engine::sdk::DesktopAnalytics::Service;

BL::IAnalyticManager& Analytics() { return *BL::Bridgeloom::AnalyticManager; }
// -1 stands for no stored answer, which keeps a new player apart from one who declined (0) or
// accepted (1).
int StoredConsent() { return engine::Preferences::Current()->GetInt(BL::Production::GDPRManager::CONSENT_KEY, -1); }

// The ad diary's lines of this launch with this call.
int CallsThisLaunch(HeadlessGame& game, const std::string& call) {
    // The diary is appended to from launch to launch in the same data folder, so the count goes
    // back to zero at each start line and ends with the calls of the latest launch.
    int calls = 0;
    for (const nlohmann::json& line : DiaryLines(game.AdServer().DiaryPath())) {
        if (line["call"] == "start") calls = 0;  // an earlier launch's lines come before
        calls += line["call"] == call;
    }
    return calls;
}

bool AnyAnalyticsDiary(HeadlessGame& game) {
    // A diary exists once a service has written its first line, so one file is enough to show that
    // analytics have run.
    for (const Service s : {Service::GameAnalytics, Service::Firebase, Service::Facebook})
        if (std::filesystem::exists(game.Analytics().DiaryPath(s))) return true;
    return false;
}

// The privacy button of the menu in front.
void PressPrivacy(HeadlessGame& game) {
    // Uses whichever panel is on top, so the same helper serves the main menu and the death
    // screen. A failed ASSERT leaves only this function; the calling test goes on and fails at its
    // next wait.
    UIManager& ui = *UIManager::Instance;
    const Panel* menu = ui.SelectPanel(ui.GetTopPanelOrPopupType());
    ASSERT_TRUE(menu);
    const engine::Object* button = menu->GetObject().FindChild("privacyButton");
    ASSERT_TRUE(button) << PanelTypeName(menu->panelType) << " has no privacy button";
    game.Click(*button);
}

bool CardUp(HeadlessGame& game) { return game.AdServer().ConsentDialog().IsShowing(); }

TEST(ConsentFlow, ANewPlayerIsAskedOnceAndTheAnswerHoldsFromLaunchToLaunch) {
    const struct {
        ConsentAnswer answer;
        bool collects;
    } cases[] = {{ConsentAnswer::Accept, true}, {ConsentAnswer::Decline, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(engine::sdk::ConsentAnswerName(c.answer));
        // Declared outside the inner block so that the folder outlives the first game. That game
        // is destroyed at the end of the block, before the second one opens the same data.
        engine::test::TempDir data;
        {
            HeadlessGame game(HeadlessGameOptions().DataDir(data.Path()).Ads("fill=0,latency=0.5").Consent(c.answer));
            EXPECT_FALSE(Analytics().IsInitialized()) << "nothing before the mediation SDK has settled consent";
            game.Seconds(3.0f);
            EXPECT_EQ(CallsThisLaunch(game, "showConsentDialog"), 1);
            EXPECT_EQ(Analytics().IsInitialized(), c.collects);
            EXPECT_EQ(Analytics().IsEnabled(), c.collects);
            // The answer is stored either way. A stored 0 is what keeps the next launch from
            // asking a player who declined.
            EXPECT_EQ(StoredConsent(), c.collects ? 1 : 0);
            EXPECT_EQ(AnyAnalyticsDiary(game), c.collects);
        }
        // The next launch hands the answer to the network and asks nothing.
        HeadlessGame again(HeadlessGameOptions().DataDir(data.Path()).Ads("fill=0,latency=0.5").Consent(ConsentAnswer::Ask));
        again.Seconds(3.0f);
        EXPECT_EQ(CallsThisLaunch(again, "showConsentDialog"), 0);
        EXPECT_FALSE(CardUp(again));
        EXPECT_EQ(Analytics().IsEnabled(), c.collects);
        std::string npa;
        for (const nlohmann::json& line : DiaryLines(again.AdServer().DiaryPath()))
            if (line["call"] == "initialize" && line["sdk"] == "mediation") npa = line["networks"][0]["settings"]["npa"];
        EXPECT_EQ(npa, c.collects ? "0" : "1");
    }
}

TEST(ConsentFlow, ADeclineIsChangedToAnAcceptFromTheMenusPrivacyButton) {
    HeadlessGame game(HeadlessGameOptions().Ads("fill=0,latency=0.5").Consent(ConsentAnswer::Decline));
    game.Seconds(3.0f);
    ASSERT_EQ(StoredConsent(), 0);
    ASSERT_FALSE(AnyAnalyticsDiary(game));
    // Changes only how the next card is answered; the stored 0 stays until the button brings that
    // card up.
    game.AdServer().consentAnswer = ConsentAnswer::Accept;
    PressPrivacy(game);
    ASSERT_TRUE(RunUntil(
        game, [] { return Analytics().IsEnabled(); }, 3.0f));
    EXPECT_TRUE(Analytics().IsInitialized());
    EXPECT_EQ(StoredConsent(), 1);
    // Firebase and Facebook answer a frame after their start. Waiting here keeps their start-up
    // lines out of what is counted next.
    game.Frames(2);
    const SentAnalytics sent(game);
    AnalyticUtility::SendEvent("UI_Button_MainMenu_Tutorial", {AnalyticPlatform::GameAnalytics});
    EXPECT_EQ(sent.Names(), std::vector<std::string>{"UI_Button_MainMenu_Tutorial"});
}

TEST(ConsentFlow, ConsentWithdrawnFromTheDeathScreenStopsAnalyticsWithoutTearingThemDown) {
    HeadlessGame game(HeadlessGameOptions().Ads("fill=0,latency=0.5"));
    ASSERT_TRUE(RunUntil(
        game, [] { return Analytics().IsEnabled(); }, 3.0f));
    game.StartMatch();
    game.ClearField();
    game.Player().Die({0, 0, 0}, "Rex");
    ASSERT_TRUE(RunUntil(
        game, [] { return UIManager::Instance->GetTopPanelOrPopupType() == Panel::Type::Dead; }, 5.0f));
    // Analytics are running at this point, so the decline has to stop them in the middle of a
    // session, not just keep them from starting.
    game.AdServer().consentAnswer = ConsentAnswer::Decline;
    PressPrivacy(game);
    ASSERT_TRUE(RunUntil(
        game, [] { return !Analytics().IsEnabled(); }, 3.0f));
    // Withdrawing consent switches analytics off but leaves the manager initialized, unlike a
    // decline at the first question, after which it was not initialized at all.
    EXPECT_TRUE(Analytics().IsInitialized());
    EXPECT_EQ(StoredConsent(), 0);
    const SentAnalytics sent(game);
    AnalyticUtility::SendEvent("UI_Button_MainMenu_Tutorial", {AnalyticPlatform::GameAnalytics});
    // Tries the second route as well, an event with parameters, so that the silence holds for more
    // than plain named events.
    AnalyticUtility::LogUI_ButtonEvent("MainMenu", "Tutorial", "");
    EXPECT_TRUE(sent.Names().empty());
}

TEST(ConsentFlow, ADialogAskedForAgainBeforeItHasLoadedComesUpOnce) {
    HeadlessGame game(HeadlessGameOptions().Ads("fill=0,latency=0.5").Consent(ConsentAnswer::Ask));
    // Stops at the moment when the first load has been asked for but no card is up, which is the
    // gap the second request has to fall into.
    ASSERT_TRUE(RunUntil(
        game, [&] { return CallsThisLaunch(game, "loadConsentDialog") == 1; }, 3.0f));
    BL::Bridgeloom::GDPRManager->ShowConsentDialog();  // the privacy button, pressed while it loads
    ASSERT_TRUE(RunUntil(
        game, [&] { return CardUp(game); }, 2.0f));
    // Leaves time for the second load to finish, since a second card would only come up after it.
    // Both loads are reported, yet the dialog is shown once.
    game.Seconds(1.0f);
    EXPECT_EQ(CallsThisLaunch(game, "showConsentDialog"), 1);
    EXPECT_EQ(CallsThisLaunch(game, "consentDialogLoaded"), 2);
    EXPECT_FALSE(Analytics().IsInitialized()) << "no answer yet";
}

TEST(ConsentCard, CatchesWhatIsMeantForTheMenuBeneathAndEscDeclines) {
    HeadlessGame game(HeadlessGameOptions().Ads("fill=0,latency=0.5").Consent(ConsentAnswer::Ask));
    ASSERT_TRUE(RunUntil(
        game, [&] { return CardUp(game); }, 3.0f));
    // Return would press the menu's Play. The card takes the key without treating it as an answer,
    // so it stays up and the player object stays inactive.
    game.TapKey(engine::Key::Return);
    EXPECT_TRUE(CardUp(game));
    EXPECT_FALSE(game.Player().GetObject().ActiveSelf()) << "Enter did not reach the menu's Play";
    // Escape counts as a decline and closes the card. The key stops there: the game must not also
    // read it as its back button.
    game.TapKey(engine::Key::Escape);
    EXPECT_FALSE(CardUp(game));
    EXPECT_FALSE(game.Director().IsBackButtonPressed());
    game.Frames(2);
    EXPECT_EQ(StoredConsent(), 0);
    EXPECT_FALSE(Analytics().IsInitialized());
}

TEST(ConsentCard, TheMatchWaitsWhileThePlayerIsAskedAndGoesOnAtTheAnswer) {
    HeadlessGame game(HeadlessGameOptions().Ads("fill=0,latency=0.5").Consent(ConsentAnswer::Ask));
    // The match is already running when the card arrives, so the card has to pause it and not
    // merely delay its start.
    game.StartMatch();  // Play pressed before the card comes up
    ASSERT_TRUE(RunUntil(
        game, [&] { return CardUp(game); }, 3.0f));
    const float matchTime = game.Scene().time.time;
    // The loop keeps running for this second while game time stands still, since a time scale of 0
    // stops only the scaled clock.
    game.Seconds(1.0f);
    EXPECT_EQ(game.Scene().time.timeScale, 0.0f);
    EXPECT_NEAR(game.Scene().time.time, matchTime, 1e-4) << "no game time passes under the card";
    game.TapKey(engine::Key::Escape);
    EXPECT_FALSE(CardUp(game));
    // The time scale is back as soon as the card closes, but game time moves only with the next
    // frames, hence the two frames before the last check.
    EXPECT_EQ(game.Scene().time.timeScale, 1.0f);
    game.Frames(2);
    EXPECT_GT(game.Scene().time.time, matchTime);
}

}  // namespace
}  // namespace thumpyard::test
