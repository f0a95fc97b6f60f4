// The revive on the real scene and the desktop ad network: the prompt's countdown on real time,
// Yes, No and the keys, what each way a video ends leads to, the resumed match and its one
// revive, and the two ways a revive used to go wrong.

#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "game/GameManager.h"
#include "game/Human.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/PlayerController.h"
#include "screens/RevivePanel.h"
#include "screens/UIManager.h"
#include "support/AnalyticsLog.h"

namespace thumpyard::test {
namespace {

using BL::AdResult;

// What the player had when struck down.
struct Run {
    // Every field has a default, so a test can take the whole set or name the values it cares
    // about. The numbers all differ, which makes a swapped pair visible.
    int kills = 3;
    int score = 420;
    int combo = 2;
    float seconds = 12.8f;
    float head = 1.4f;
    float hammer = 1.7f;
};

Panel::Type Top() { return UIManager::Instance->GetTopPanelOrPopupType(); }
bool PromptOpen() { return Top() == Panel::Type::Revive; }

// Plays a match to its end with a video ready, and waits for the revive prompt.
void DieWithAVideoReady(HeadlessGame& game, const Run& run = {}) {
    game.StartMatch();
    game.ClearField();
    // A failed ASSERT in a helper ends the helper alone; the calling test goes on with its next
    // line.
    ASSERT_TRUE(RewardedReady(game));
    GameManager& gm = game.Director();
    // Written straight into the manager just before the blow, because the death takes its snapshot
    // from these fields. That spares the tests from having to earn a score or a combo.
    gm.playerKillCount = run.kills;
    gm.playerScore = run.score;
    gm.playerDieTime = run.seconds;
    gm.playerMaxCombo = run.combo;
    gm.playerHeadSize = run.head;
    gm.playerHammerSize = run.hammer;
    game.Player().Die({0, 0, 0}, "Rex");
    ASSERT_TRUE(RunUntil(game, PromptOpen, 5.0f)) << "no revive prompt after the death";
}

TEST(ReviveCountdown, ThePromptRunsOutSevenAndAHalfSecondsOfRealTimeAfterItOpens) {
    HeadlessGame game(HeadlessGameOptions().Ads("fill=1,latency=0.5"));
    DieWithAVideoReady(game);
    // Read after RunUntil has noticed the prompt, so it can trail the real opening slightly; the
    // two frames of tolerance below allow for that.
    const double opened = Now(game);
    const RevivePanel& prompt = *UIManager::Instance->revivePanel;
    EXPECT_EQ(prompt.reviveScoreText->text, "420");
    EXPECT_EQ(prompt.reviveKillText->text, "3");
    EXPECT_EQ(prompt.reviveComboText->text, "2");
    EXPECT_TRUE(prompt.IsBeating());
    const AnalyticsLog sent;
    ASSERT_TRUE(RunUntil(game, [] { return !PromptOpen(); }, 9.0f));
    EXPECT_NEAR(Now(game) - opened, RevivePanel::COUNTDOWN_SECONDS, 2 * HeadlessGame::FRAME);
    EXPECT_EQ(prompt.reviveHeartImage->fillAmount, 0.0f);
    EXPECT_FALSE(prompt.IsBeating());
    // Each prompt event is expected in two spellings, one joined by underscores and one split by
    // bars, and both must be sent.
    EXPECT_TRUE(sent.Has("UI_Button_RevivePopup_Expired"));
    EXPECT_TRUE(sent.Has("UI_Button|RevivePopup|Expired|"));
    EXPECT_EQ(game.Director().Revives().expired, 1);
    EXPECT_EQ(game.Director().tempPlayerScore, 420) << "the snapshot stays until the next death";
}

TEST(ReviveCountdown, YesAtSevenPointFourSecondsStopsTheCountdownAndNothingExpires) {
    HeadlessGame game(HeadlessGameOptions().Ads("fill=1,latency=0.5"));
    DieWithAVideoReady(game);
    const double opened = Now(game);
    // A click is a press and, a frame later, the release that presses the button.
    ASSERT_TRUE(RunUntil(
        game, [&] { return Now(game) - opened >= 7.4 - 2.5 * HeadlessGame::FRAME; }, 8.0f));
    const AnalyticsLog sent;
    // The wait ends at the first frame past 7.4 s less 2.5 frames, so 1.5 to 2.5 frames early. The
    // click's own frames use up the rest, and Yes lands within a frame of 7.4 s, about a tenth of
    // a second before the prompt would expire.
    game.Click(*UIManager::Instance->revivePanel->reviveButton);
    EXPECT_NEAR(Now(game) - opened, 7.4, HeadlessGame::FRAME);
    EXPECT_TRUE(game.AdServer().Card().IsShowing());
    // Carries the time to about 9.4 s, well past 7.5, so a countdown still running behind the
    // video would have expired by now.
    game.Seconds(2.0f);
    EXPECT_TRUE(PromptOpen()) << "the prompt waits under the video";
    EXPECT_FALSE(sent.Has("UI_Button_RevivePopup_Expired"));
    EXPECT_TRUE(sent.Has("UI_Button_RevivePopup_Yes"));
    EXPECT_TRUE(sent.Has("UI_Button|RevivePopup|Yes|"));
    EXPECT_EQ(game.Director().Revives().expired, 0);
}

TEST(ReviveResults, OnlyARewardResumesTheMatchAnythingElseLeadsToTheDeathScreenWithoutAnAd) {
    // A skipped video and a failed one share one outcome, so code that reacts to results needs to
    // single out the reward and treat the rest alike.
    const struct {
        const char* watch;
        bool resumed;
        const char* event;
    } cases[] = {
        {"full", true, "BU_Revive_Complete"},
        {"skip", false, "BU_Revive_Incomplete"},
        {"error", false, "BU_Revive_Incomplete"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.watch);
        HeadlessGame game(HeadlessGameOptions().Ads(std::string("fill=1,latency=0.5,watch=") + c.watch));
        DieWithAVideoReady(game);
        const AnalyticsLog sent;
        game.TapKey(engine::Key::Return);  // Enter presses Yes
        ASSERT_TRUE(RunUntil(
            game, [&] { return sent.Has(c.event); }, 30.0f));
        // The event may be sent while the ad card is still up, so the panels are read after the
        // card has gone and two more frames have run.
        ASSERT_TRUE(CardGone(game));
        game.Frames(2);
        GameManager& gm = game.Director();
        EXPECT_EQ(game.Player().GetObject().ActiveSelf(), c.resumed);
        EXPECT_EQ(Top(), c.resumed ? Panel::Type::Game : Panel::Type::Dead) << "no interstitial after a refusal";
        // This flag marks a revive that was begun and not rewarded. It goes together with reaching
        // the death screen without an interstitial, unlike a No, which leaves the flag unset.
        EXPECT_EQ(gm.IsInterruptedRevive(), !c.resumed);
        EXPECT_EQ(gm.Revives().completed, c.resumed ? 1 : 0);
        EXPECT_EQ(gm.Revives().incomplete, c.resumed ? 0 : 1);
        EXPECT_FALSE(game.AdServer().Card().IsShowing());
        // Differs from a prompt that simply runs out, where the snapshot's 420 is still there
        // afterwards.
        EXPECT_EQ(gm.tempPlayerScore, 0) << "the snapshot is cleared either way";
    }
}

TEST(ReviveResults, TheResumedMatchHasTheScoreSizesAndCountersOfTheDeathAndTheClockInWholeSeconds) {
    HeadlessGame game(HeadlessGameOptions().Ads("fill=1,latency=0.5,watch=full"));
    // Apart from the time, these differ from Run's defaults, so values left over from elsewhere
    // would show.
    DieWithAVideoReady(game, {.kills = 7, .score = 865, .combo = 4, .seconds = 12.8f, .head = 1.6f, .hammer = 2.2f});
    game.TapKey(engine::Key::Return);
    Human& player = game.Player();
    ASSERT_TRUE(RunUntil(
        game, [&] { return player.GetObject().ActiveSelf(); }, 30.0f));
    const GameManager& gm = game.Director();
    EXPECT_EQ(gm.playerKillCount, 7);
    EXPECT_EQ(gm.playerScore, 865);
    EXPECT_EQ(gm.playerMaxCombo, 4);
    // The time is cut down, not rounded: 12.8 becomes 12, where rounding would give 13. The clock
    // is already running again when it is read, hence a range of two frames instead of an exact
    // value.
    EXPECT_GE(gm.playerDieTime, 12.0f) << "a death at 12.8 s resumes at 12";
    EXPECT_LT(gm.playerDieTime, 12.0f + 2 * HeadlessGame::FRAME);
    // The fighter carries a score of its own beside the manager's playerScore, and a resume has to
    // restore both.
    EXPECT_EQ(player.score, 865);
    EXPECT_FLOAT_EQ(player.headSize, 1.6f);
    EXPECT_FLOAT_EQ(player.hammerSize, 2.2f);
    EXPECT_EQ(gm.playerboardComboText->text, "4");
    EXPECT_TRUE(gm.playerController->isStartingFromRevive);
}

TEST(ReviveResults, ARevivedMatchOffersNoSecondReviveAndTheNextNewMatchOffersOneAgain) {
    HeadlessGame game(HeadlessGameOptions().Ads("fill=1,latency=0.5,watch=full"));
    DieWithAVideoReady(game);
    game.TapKey(engine::Key::Return);
    Human& player = game.Player();
    ASSERT_TRUE(RunUntil(
        game, [&] { return player.GetObject().ActiveSelf(); }, 30.0f));
    // With a video at hand, the absence of a prompt after the second death can only come from the
    // revive already being used, not from having nothing to show.
    ASSERT_TRUE(RewardedReady(game)) << "the next video has loaded";
    const AnalyticsLog sent;
    player.Die({0, 0, 0}, "Rex");
    ASSERT_TRUE(RunUntil(
        game, [] { return Top() != Panel::Type::Game; }, 5.0f));
    EXPECT_NE(Top(), Panel::Type::Revive);
    EXPECT_FALSE(sent.Has("UI_Popup_Revive"));
    // The second death clears the mark left by the revive, so the next new match does not start as
    // a resumed one.
    EXPECT_FALSE(game.Director().playerController->isStartingFromRevive);
    // A match that was revived reports its survival time under a separate event name; the value
    // after the equals sign is left open.
    const auto& events = sent.Events();
    EXPECT_TRUE(std::ranges::any_of(
        events, [](const std::string& e) { return e.starts_with("GD_Player_GameResult_SurvivalTimeRevived="); }));
    ASSERT_TRUE(CardGone(game));  // the death screen's interstitial
    ASSERT_TRUE(RunUntil(
        game, [] { return Top() == Panel::Type::Dead; }, 3.0f));

    DieWithAVideoReady(game);
    // One offer for the first match and one for this new one. The death of the revived match in
    // between added none.
    EXPECT_EQ(game.Director().Revives().offered, 2);
}

TEST(RevivePrompt, EscIsNoAndLeavesTheBackKeyAlone) {
    HeadlessGame game(HeadlessGameOptions().Ads("fill=1,latency=0.5"));
    DieWithAVideoReady(game);
    const AnalyticsLog sent;
    game.TapKey(engine::Key::Escape);
    ASSERT_TRUE(RunUntil(
        game, [] { return !PromptOpen(); }, 1.0f));
    EXPECT_TRUE(sent.Has("UI_Button_RevivePopup_No"));
    EXPECT_TRUE(sent.Has("UI_Button|RevivePopup|No|"));
    // A refusal by the player has its own tally, apart from expired prompts and incomplete videos.
    EXPECT_EQ(game.Director().Revives().declined, 1);
    EXPECT_FALSE(game.Director().IsBackButtonPressed()) << "no toast, no step toward quitting";
    EXPECT_FALSE(game.Director().IsInterruptedRevive()) << "a declined prompt leaves the interstitial in place";
}

// Mend: a Yes whose video has gone meanwhile closes the prompt at once instead of freezing it.
TEST(ReviveMends, YesWithTheVideoGoneTakesTheIncompletePathAtOnce) {
    HeadlessGame game(HeadlessGameOptions().Ads("fill=1,latency=0.5"));
    DieWithAVideoReady(game);
    // Must come after the prompt has opened, since it takes away the video the prompt was offered
    // for. The ASSERT below confirms that it did.
    BL::Bridgeloom::AdManager->SetMopubStatus(false);  // switched off remotely while the prompt waits
    ASSERT_FALSE(BL_AdUtility::HasRewardedVideo());
    const AnalyticsLog sent;
    game.TapKey(engine::Key::Return);
    // Checked without waiting: the frames the key press itself takes must be enough to close the
    // prompt.
    EXPECT_FALSE(PromptOpen()) << "closed on the frame after Yes";
    EXPECT_TRUE(sent.Has("BU_Revive_Incomplete"));
    EXPECT_TRUE(game.Director().IsInterruptedRevive());
    EXPECT_EQ(Top(), Panel::Type::Dead);
    EXPECT_FALSE(game.AdServer().Card().IsShowing());
}

// Mend: a repeated refusal closes only the prompt, never the screen behind it.
TEST(ReviveMends, ARepeatedNonRewardResultLeavesTheDeathScreenAndItsStackAlone) {
    HeadlessGame game(HeadlessGameOptions().Ads("fill=1,latency=0.5,watch=skip"));
    DieWithAVideoReady(game);
    game.TapKey(engine::Key::Return);
    ASSERT_TRUE(CardGone(game));
    ASSERT_TRUE(RunUntil(
        game, [] { return Top() == Panel::Type::Dead; }, 2.0f));
    // Measured once the death screen is on top, so that any panel popped by the repeated result
    // shows as a smaller count.
    const size_t stacked = UIManager::Instance->PreviousPanelCount();
    // Raises the result event by hand with CLOSE, a second answer for a viewing whose skip has
    // already been handled.
    BL::Bridgeloom::AdManager->OnRewardedVideoShowEvent.Invoke(BL_AdUtility::RewardedUnit(), BL_AdUtility::Revive,
                                                               AdResult::CLOSE);
    game.Frames(3);
    EXPECT_EQ(Top(), Panel::Type::Dead);
    EXPECT_EQ(UIManager::Instance->PreviousPanelCount(), stacked);
    // Still the 1 from the skip: a result that arrives with no prompt open is not counted again.
    EXPECT_EQ(game.Director().Revives().incomplete, 1);
}

}  // namespace
}  // namespace thumpyard::test
