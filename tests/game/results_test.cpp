/*
 * Ends matches in a headless game and checks what they leave behind: stored last and best results,
 * analytics events, leaderboard posts, the panel on top, and the dead panel's texts and buttons.
 * Most tests launch a HeadlessGame with chosen preferences, call EndMatch with kills, score,
 * seconds and combo, and read the outcome through singletons such as SaveManager::Instance and
 * UIManager::Instance. Those singletons go with the running game, so a test reads them while its
 * game is alive and copies whatever it must compare with a later launch.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "bridgeloom/Bridgeloom.h"
#include "engine/core/Object.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "game/Human.h"
#include "glue/AnalyticUtility.h"
#include "glue/SocialPlatformUtility.h"
#include "progress/SaveManager.h"
#include "progress/SkinController.h"
#include "screens/DeadPanel.h"
#include "screens/UIManager.h"
#include "support/AnalyticsLog.h"
#include "support/GamesServiceDiary.h"
#include "support/HeadlessGame.h"

namespace thumpyard {
namespace {

using test::AnalyticsLog;


// Each argument of EndMatch probes another side of the comparison: 5 kills equal the best, 901
// beats 900 by one, 40.9 s becomes 40 and so equals the best, and a combo of 2 is below 3. The
// last results are overwritten in all four cases, the best only for the score.
TEST(Results, LastResultsAlwaysBestsOnlyWhenStrictlyBetter) {
    HeadlessGame game;
    SaveManager& save = *SaveManager::Instance;
    save.SetBestKill(5);
    save.SetBestScore(900);
    save.SetBestSurviveTime(40);
    save.SetBestMaxCombo(3);
    // Opened between the seeding and the match end, so the absent best events below speak of the
    // match and not of the SetBest calls.
    const AnalyticsLog sent;
    game.EndMatch(5, 901, 40.9f, 2);
    const SaveState& st = save.state;
    EXPECT_EQ(st.lastKill, 5);
    EXPECT_EQ(st.lastScore, 901);
    EXPECT_EQ(st.lastSurviveTime, 40) << "survival is stored in whole seconds";
    EXPECT_EQ(st.lastMaxCombo, 2);
    EXPECT_EQ(st.bestKill, 5) << "an equal value is no new best";
    EXPECT_EQ(st.bestScore, 901);
    EXPECT_EQ(st.bestSurviveTime, 40);
    EXPECT_EQ(st.bestMaxCombo, 3);
    EXPECT_FALSE(sent.Has("GD_Player_Best_Kills=5"));
    EXPECT_TRUE(sent.Has("GD_Player_Best_Score=901"));
    EXPECT_FALSE(sent.Has("GD_Player_Best_SurvivalTime=40"));
    EXPECT_TRUE(sent.Has("GD_Player_GameResult_Kills=5"));
    EXPECT_TRUE(sent.Has("GD_Player_GameResult_SurvivalTimeNoRevived=40"));
    EXPECT_TRUE(sent.Has("GD_Player_GameResult_Score_Default=901"));
    EXPECT_FALSE(st.isFirstPlay);
    EXPECT_EQ(UIManager::Instance->GetTopPanelOrPopupType(), Panel::Type::Dead);
}

TEST(Results, AutopilotMatchesPersistAcrossARestartWithTheSameDataFolder) {
    std::string dataDir;
    // A copy, not a reference: the state it is taken from ends with the first game, and the
    // comparison happens in the second.
    SaveState before;
    {
        HeadlessGame first(HeadlessGameOptions().Seed(21).Autopilot().Autostart());
        dataDir = first.DataDir();
        // Play until the player has been struck down at least once.
        for (int s = 0; s < 600 && SaveManager::Instance->state.isFirstPlay; ++s) first.Seconds(1.0f);
        // The loop stops after 600 steps of one second or as soon as isFirstPlay turns false; this
        // check tells the two apart, since without a finished match there would be nothing to
        // compare.
        ASSERT_FALSE(SaveManager::Instance->state.isFirstPlay) << "the autopilot never died in ten minutes";
        before = SaveManager::Instance->state;
        // Keep the folder: the second launch reads it.
        std::filesystem::copy(dataDir, dataDir + ".kept", std::filesystem::copy_options::recursive);
    }
    {
        // Another seed than the first launch's 21, so equal values can only come from the files
        // and not from the same match played again.
        HeadlessGame second(HeadlessGameOptions().Seed(22).DataDir(dataDir + ".kept"));
        const SaveState& after = SaveManager::Instance->state;
        EXPECT_EQ(after.lastSurviveTime, before.lastSurviveTime);
        EXPECT_EQ(after.bestScore, before.bestScore);
        EXPECT_EQ(after.totalKillCount, before.totalKillCount);
        EXPECT_FALSE(after.isFirstPlay);
        EXPECT_EQ(UIManager::Instance->GetTopPanelOrPopupType(), Panel::Type::Dead) << "the dead panel is the menu now";
    }
    // The copy is the test's own, so the test removes it, after the block has ended the game that
    // was using it.
    std::filesystem::remove_all(dataDir + ".kept");
}

}  // namespace
}  // namespace thumpyard

namespace thumpyard {
namespace {

// The rating step at the end of a match, from the third session on.
struct RatingCase {
    const char* name;
    int sessions;
    bool rated;
    // The stored RatePopUpShowed value at launch; 1 means that an earlier match has used up the
    // prompt.
    int promptShownBefore;
    // The limit is checked on the unrounded time: 20.9 passes although survival is stored as 20
    // whole seconds, and 20.0 fails because the time must be above 20.
    float seconds;
    int score;
    // True when the Rate panel is expected on top right after the match end.
    bool promptQueued;
    bool rateShown;
    bool shareShown;
};

// From the third session on, a rated player gets the share button. An unrated one gets the prompt
// after a match above both 20 s and 300 points, or the rate button if the prompt was shown before.
// A match that misses either limit leaves both buttons hidden.
TEST(Results, RatingPromptAndButtonsFollowTheMatchAndTheSessions) {
    const RatingCase cases[] = {
        // Before the third session the match end leaves both buttons as they were (hidden).
        {"second session", 2, false, 0, 25.0f, 400, false, false, false},
        {"rated", 3, true, 0, 25.0f, 400, false, false, true},
        {"good match earns the prompt", 3, false, 0, 25.0f, 400, true, false, false},
        {"20.9 s counts as more than 20", 3, false, 0, 20.9f, 301, true, false, false},
        {"exactly 20 s is not enough", 3, false, 0, 20.0f, 400, false, false, false},
        {"a score of 300 is not enough", 3, false, 0, 25.0f, 300, false, false, false},
        {"prompt already shown: rate button", 4, false, 1, 25.0f, 400, false, true, false},
    };
    for (const RatingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The launch itself begins one more session.
        HeadlessGame game(HeadlessGameOptions()
                              .Pref("AppSessionCount", c.sessions - 1)
                              .Pref("GameRated", c.rated ? 1 : 0)
                              .Pref("RatePopUpShowed", c.promptShownBefore));
        const engine::Preferences& prefs = *engine::Preferences::Current();
        // Guards the table's premise: for a wanted 3 the preference was stored as 2, and the
        // launch must have raised it, or the rows would test the wrong session.
        ASSERT_EQ(prefs.GetInt("AppSessionCount"), c.sessions);
        game.EndMatch(1, c.score, c.seconds, 1);
        const DeadPanel& dead = *UIManager::Instance->deadPanel;
        EXPECT_EQ(UIManager::Instance->GetTopPanelOrPopupType() == Panel::Type::Rate, c.promptQueued);
        // Showing the prompt sets the preference to 1; in all other rows it must keep its stored
        // value, as the last row's 1 does.
        EXPECT_EQ(prefs.GetInt("RatePopUpShowed"), c.promptQueued ? 1 : c.promptShownBefore);
        EXPECT_EQ(dead.rateButton->ActiveSelf(), c.rateShown);
        EXPECT_EQ(dead.shareGameButton->ActiveSelf(), c.shareShown);
    }
}

TEST(Results, NewBestsSetDimensionsUserPropertiesAndLeaderboards) {
    // Signed in before: the launch signs in silently (and posts the stored bests).
    HeadlessGame game(HeadlessGameOptions().Pref(Kettlebird::Bridgeloom::ISocialPlatformManager::LOGGED_IN_KEY, 1));
    game.Frames(4);
    ASSERT_TRUE(Kettlebird::Bridgeloom::Bridgeloom::SocialPlatformManager->IsAuthenticated());
    ASSERT_EQ(test::PostedScores(game).size(), 4u) << "the stored bests, posted at the sign-in";
    // Marks where the posts of the match begin: the four from the sign-in are skipped when the
    // list is cut below.
    const size_t reportsBefore = test::PostedScores(game).size();
    // Set after reportsBefore is taken, so a post caused by this call would appear among the
    // match's posts and fail the comparison.
    SaveManager::Instance->SetBestMaxCombo(9);
    const AnalyticsLog sent;
    // The values lie between thresholds: 12 kills fall in the bucket of 10, 3450 points in that of
    // 3000, and 95.4 s, taken as 95, in that of 90.
    game.EndMatch(12, 3450, 95.4f, 4);
    EXPECT_TRUE(sent.Has("CustomDimension01|Kills_10"));
    EXPECT_TRUE(sent.Has("UserProperty|Kills|Kills_10"));
    EXPECT_TRUE(sent.Has("CustomDimension02|Score_3000"));
    EXPECT_TRUE(sent.Has("UserProperty|Score|Score_3000"));
    EXPECT_TRUE(sent.Has("CustomDimension03|Time_90"));
    EXPECT_TRUE(sent.Has("UserProperty|Time|Time_90"));
    const std::vector<std::pair<std::string, int64_t>> expected = {{SocialPlatformUtility::KillLeaderboardID, 12},
                                                                   {SocialPlatformUtility::ScoreLeaderboardID, 3450},
                                                                   {SocialPlatformUtility::SurviveTimeLeaderboardID, 95}};
    const std::vector<std::pair<std::string, int64_t>> all = test::PostedScores(game);
    const std::vector<std::pair<std::string, int64_t>> reported(all.begin() + static_cast<long>(reportsBefore), all.end());
    // Vectors are compared element by element, so the order of the posts counts as well: kills,
    // score, survival time.
    EXPECT_EQ(reported, expected) << "the combo of 4 is no new best over 9, so its board gets nothing";
    // The dead panel shows the results as they were stored.
    const DeadPanel& dead = *UIManager::Instance->deadPanel;
    EXPECT_EQ(dead.lastKillText->text, "12");
    EXPECT_EQ(dead.lastPlayerScoreText->text, "3450");
    EXPECT_EQ(dead.lastSurviveTimeText->text, "95s");
    EXPECT_EQ(dead.lastMaxComboText->text, "x4");
    EXPECT_EQ(dead.bestMaxComboText->text, "x9");
    // And what the match came to: its place, who ended it, and that it beat a best.
    EXPECT_EQ(dead.matchSummaryText->text,
              DeadPanel::MatchSummary(game.Director().playerRank, GameManager::NUMBER_OF_HUMANS + 1, "Rex"));
    // The check above compares the text with the very function that builds it; this one pins the
    // wording and the name independently.
    EXPECT_NE(dead.matchSummaryText->text.find("knocked out by Rex"), std::string::npos);
    EXPECT_EQ(dead.bestHeaderText->text, "NEW BEST!");
    // Played in the same game, so the header has to change back from "NEW BEST!". Each value is
    // below the bests now stored: 12 kills, 3450 points, 95 s and a combo of 9.
    game.EndMatch(1, 10, 5.0f, 1);
    EXPECT_EQ(dead.bestHeaderText->text, "BEST") << "a match that beats nothing";
}

// A value below the first threshold has no bucket, and the last bucket has no upper end: -1 gives
// null, 249 still falls to 150, and 100000 stays at 250.
TEST(Analytics, BucketKeyIsTheLargestThresholdNotAboveTheValue) {
    const struct {
        int value;
        const char* key;  // null: nothing is set
    } cases[] = {{-1, nullptr}, {0, "Kills_0"}, {5, "Kills_5"}, {9, "Kills_5"}, {10, "Kills_10"},
                 {249, "Kills_150"}, {250, "Kills_250"}, {100000, "Kills_250"}};
    for (const auto& c : cases) {
        const char* key = AnalyticUtility::BucketKey(c.value, AnalyticUtility::KillDimension);
        // EXPECT_STREQ compares the characters; EXPECT_EQ on two char pointers would compare
        // addresses, which is enough only for the null case.
        if (!c.key) EXPECT_EQ(key, nullptr) << c.value;
        else EXPECT_STREQ(key, c.key) << c.value;
    }
    EXPECT_STREQ(AnalyticUtility::BucketKey(95, AnalyticUtility::TimeDimension), "Time_90");
    EXPECT_STREQ(AnalyticUtility::BucketKey(3450, AnalyticUtility::ScoreDimension), "Score_3000");
}

}  // namespace
}  // namespace thumpyard

namespace thumpyard {
namespace {

TEST(Results, TheRatingPromptsAnswersLeadToTheDeadPanel) {
    for (const bool rate : {true, false}) {
        SCOPED_TRACE(rate ? "Rate" : "Not now");
        // Two stored sessions become three at the launch, the first count at which the prompt can
        // appear; 500 points and 30 s then clear both of its limits.
        HeadlessGame game(HeadlessGameOptions().Pref("AppSessionCount", 2));
        const AnalyticsLog sent;
        game.EndMatch(1, 500, 30.0f, 1);
        ASSERT_EQ(UIManager::Instance->GetTopPanelOrPopupType(), Panel::Type::Rate);
        if (rate) game.Director().RateGame(false);
        else game.Director().CloseRatePopup();
        const DeadPanel& dead = *UIManager::Instance->deadPanel;
        EXPECT_EQ(UIManager::Instance->GetTopPanelOrPopupType(), Panel::Type::Dead);
        EXPECT_EQ(engine::Preferences::Current()->GetInt("GameRated"), rate ? 1 : 0);
        EXPECT_EQ(dead.rateButton->ActiveSelf(), !rate) << "saying no brings the rate button back";
        // Hidden after either answer: rating from the prompt does not bring up the share button at
        // once, while a player already rated before the match ends does get it.
        EXPECT_FALSE(dead.shareGameButton->ActiveSelf());
        EXPECT_TRUE(sent.Has(rate ? "UI_Button_RateAppPopup_Yes" : "UI_Button_RateAppPopup_No"));
    }
}

}  // namespace
}  // namespace thumpyard

namespace thumpyard {
namespace {

// The game hands over what a match earned before it asks for a rating.
TEST(Results, TheRatingPromptComesAfterTheNewSkinsOfTheMatch) {
    HeadlessGame game(HeadlessGameOptions().Pref("AppSessionCount", 2));
    const SkinController& cook = *game.Director().skinsList[3];
    // The skin is picked by its place in the list, so a reordered catalogue stops the test here
    // instead of checking another skin.
    ASSERT_EQ(cook.bodySkinName, "cook");
    // The score is exactly the skin's threshold, which unlocks it. It must also be above 300, or
    // no rating prompt would follow.
    game.EndMatch(1, cook.scoreCount, 30.0f, 1);
    UIManager& ui = *UIManager::Instance;
    ASSERT_EQ(ui.GetTopPanelOrPopupType(), Panel::Type::SkinUnlock) << "the new skin first";
    game.Director().CloseSkinUnlockedScreen();
    // The next panel is not expected at the moment of closing; two frames let the game move on to
    // it.
    game.Frames(2);
    ASSERT_EQ(ui.GetTopPanelOrPopupType(), Panel::Type::Rate) << "then the rating prompt";
    game.Director().CloseRatePopup();
    game.Frames(2);
    EXPECT_EQ(ui.GetTopPanelOrPopupType(), Panel::Type::Dead);
    EXPECT_EQ(engine::Preferences::Current()->GetInt("RatePopUpShowed"), 1);
}

}  // namespace
}  // namespace thumpyard
