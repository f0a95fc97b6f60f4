// The games services on the real scene: the sign-in (silent for a returning player, on the
// card otherwise), the leaderboard button, scores posted only while signed in, the sign-in mark
// kept when the game goes to the background, and the desktop service's own store.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ServicesFixture.h"
#include "bridgeloom/games/ISocialPlatformManager.h"
#include "engine/platform/Preferences.h"
#include "engine/sdk/games/DesktopGamesService.h"
#include "game/GameManager.h"
#include "glue/SocialPlatformUtility.h"
#include "progress/SaveManager.h"
#include "support/GamesServiceDiary.h"
#include "support/TempDir.h"

namespace thumpyard::test {
namespace {

using BL::ISocialPlatformManager;
using engine::sdk::DesktopGamesService;

// Signs a player in, or fails to, on a running game and compares the traces this leaves: the card
// on the screen, the calls and scores the desktop service recorded, and the mark in the
// preferences. A sign-in takes some frames, so the tests step the game before they look. One that
// succeeds sets the mark to 1 and posts the bests stored in SaveManager, which is why StoreBests
// comes before it. Games goes through a static pointer and is called after the game is built.
ISocialPlatformManager& Games() { return *BL::Bridgeloom::SocialPlatformManager; }
// The default of -1 keeps a mark that was never written apart from a 0, which a pause writes for a
// player who is signed out.
int LoggedInMark() { return engine::Preferences::Current()->GetInt(ISocialPlatformManager::LOGGED_IN_KEY, -1); }

// Writes to the save data, not to the games service, so nothing is posted until a sign-in reads
// these values.
void StoreBests(int kills, int score, int seconds, int combo) {
    SaveManager& save = *SaveManager::Instance;
    save.SetBestKill(kills);
    save.SetBestScore(score);
    save.SetBestSurviveTime(seconds);
    save.SetBestMaxCombo(combo);
}

// Matches StoreBests(12, 3450, 95, 4), so the two must change together. The order counts as well:
// the vectors are compared element by element, which fixes the order of posting.
const std::vector<std::pair<std::string, int64_t>> BESTS_POSTED = {{SocialPlatformUtility::KillLeaderboardID, 12},
                                                                   {SocialPlatformUtility::ScoreLeaderboardID, 3450},
                                                                   {SocialPlatformUtility::SurviveTimeLeaderboardID, 95},
                                                                   {SocialPlatformUtility::MaxComboboardID, 4}};

TEST(GamesServices, TheFirstLaunchDoesNotSignInAndTheLeaderboardButtonSignsInThenShowsTheBoards) {
    HeadlessGame game(HeadlessGameOptions().Games("signin=ask"));
    // Lets the launch get well under way first. An empty list of sign-in calls in the very first
    // frame would prove little.
    ASSERT_TRUE(RunUntil(
        game, [] { return BL::Bridgeloom::AnalyticManager->IsEnabled(); }, 5.0f));
    EXPECT_TRUE(GamesServiceCalls(game, "authenticate").empty()) << "no silent sign-in on a first launch";
    EXPECT_FALSE(Games().IsAuthenticated());
    StoreBests(12, 3450, 95, 4);
    const SentAnalytics sent(game);

    game.Director().GetLeaderboard();
    game.Frames(2);
    EXPECT_TRUE(sent.Has("UI_Button_MainMenu_Leaderboard"));
    DesktopGamesService& service = game.GamesService();
    ASSERT_TRUE(service.Card().IsSigningIn()) << "the player is asked first";
    EXPECT_TRUE(PostedScores(game).empty());
    // Time alone neither accepts nor dismisses the card.
    game.Seconds(2.0f);
    ASSERT_TRUE(service.Card().IsSigningIn()) << "the card waits for the player";

    // The same call serves both uses of the card: here it accepts the sign-in, and further down it
    // closes the leaderboards.
    service.Card().Press(true);
    game.Frames(3);
    EXPECT_TRUE(Games().IsAuthenticated());
    EXPECT_EQ(LoggedInMark(), 1);
    EXPECT_EQ(PostedScores(game), BESTS_POSTED) << "the sign-in posts the stored bests, in order";
    ASSERT_TRUE(service.Card().IsShowing() && !service.Card().IsSigningIn()) << "then the leaderboards show";
    const std::vector<std::string> lines = service.Card().Lines();
    const std::vector<std::string> expected = {"Leaderboards",           "Your best on each board", "Best kills: 12",
                                               "Best score: 3450",       "Longest survival: 95s",   "Best combo: x4"};
    EXPECT_EQ(lines, expected);
    service.Card().Press(true);
    EXPECT_FALSE(service.Card().IsShowing());
}

TEST(GamesServices, OnlyASignInThatSucceedsPostsAndShows) {
    // A sign-in that is declined or fails leaves the mark at -1, not 0: it writes nothing, and the
    // mark is left to the next pause.
    const struct {
        const char* signIn;
        bool signedIn;
        bool shown;
        int mark;  // "SocialPlatformLoggedin" afterwards (-1: never written)
    } cases[] = {{"accept", true, true, 1}, {"decline", false, false, -1}, {"fail", false, false, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.signIn);
        HeadlessGame game(HeadlessGameOptions().Games(std::string("signin=") + c.signIn));
        StoreBests(12, 3450, 95, 4);
        std::vector<bool> answers;
        const engine::EventToken token = Games().AuthenticateCallback.Add([&](bool ok) { answers.push_back(ok); });
        game.Director().GetLeaderboard();
        game.Frames(5);
        // The handler holds a reference to `answers`, which is destroyed before the game is.
        // Removing it here keeps a late call from writing to a vector that is gone.
        Games().AuthenticateCallback.Remove(token);
        // Comparing whole vectors also checks that there was exactly one answer.
        EXPECT_EQ(answers, std::vector<bool>{c.signedIn});
        EXPECT_EQ(Games().IsAuthenticated(), c.signedIn);
        EXPECT_EQ(game.GamesService().Card().IsShowing(), c.shown);
        EXPECT_EQ(PostedScores(game).size(), c.signedIn ? 4u : 0u);
        EXPECT_EQ(LoggedInMark(), c.mark);
    }
}

TEST(GamesServices, CallsWhileSignedOutAreDroppedWithoutAnAnswer) {
    HeadlessGame game(HeadlessGameOptions().Games("signin=decline"));
    int answers = 0;
    // One counter serves the three callbacks, so a single 0 at the end shows that none of them was
    // called.
    Games().ReportScoreCalback.Add([&](int64_t, const std::string&, bool) { ++answers; });
    Games().ReportProgressCallback.Add([&](const std::string&, double, bool) { ++answers; });
    Games().IncrementAchievementCallback.Add([&](const std::string&, int32_t, bool) { ++answers; });
    Games().ReportScore(50, SocialPlatformUtility::ScoreLeaderboardID);
    Games().ReportProgress("achievement", 50.0);
    Games().IncrementAchievement("achievement", 1);
    game.Seconds(1.0f);
    EXPECT_EQ(answers, 0);
    EXPECT_TRUE(GamesServiceCalls(game, "reportScore").empty()) << "nothing reached the service";
    EXPECT_FALSE(game.GamesService().Best(SocialPlatformUtility::ScoreLeaderboardID));
    // A match that beats every best posts nothing either.
    game.EndMatch(3, 200, 12.0f, 2);
    EXPECT_TRUE(GamesServiceCalls(game, "reportScore").empty());
}

TEST(GamesServices, ABoardKeepsThePlayersBestAndAnswersEveryPost) {
    // The mark is in place before the launch, which is what makes this launch sign in by itself;
    // without it the first test sees no attempt.
    HeadlessGame game(HeadlessGameOptions().Pref(ISocialPlatformManager::LOGGED_IN_KEY, 1));
    game.Frames(3);
    ASSERT_TRUE(Games().IsAuthenticated()) << "signed in silently, as the player was before";
    EXPECT_FALSE(game.GamesService().Card().IsShowing()) << "a silent sign-in asks nothing";
    std::vector<std::tuple<int64_t, std::string, bool>> answers;
    Games().ReportScoreCalback.Add([&](int64_t s, const std::string& b, bool sent) { answers.emplace_back(s, b, sent); });
    const std::string board = SocialPlatformUtility::ScoreLeaderboardID;
    Games().ReportScore(500, board);
    Games().ReportScore(300, board);
    // Signed in, even a post to an unknown board gets its answer, with false. This differs from a
    // call while signed out, which is dropped in silence.
    Games().ReportScore(200, "no such board");
    game.Frames(2);
    // The 300 is answered with true although it does not beat the 500: the flag says that the post
    // was taken, not that it became the best.
    const std::vector<std::tuple<int64_t, std::string, bool>> expected = {
        {500, board, true}, {300, board, true}, {200, "no such board", false}};
    EXPECT_EQ(answers, expected);
    EXPECT_EQ(game.GamesService().Best(board), 500) << "a lower score changes nothing";
}

TEST(GamesServices, GoingToTheBackgroundRemembersWhetherThePlayerIsSignedIn) {
    // A player who never signed in ends with 0 here, not -1, since going to the background writes
    // the mark whichever way it stands.
    const struct {
        const char* name;
        bool signIn;
        bool signOutFirst;
        int mark;
    } cases[] = {{"signed in", true, false, 1}, {"signed out", true, true, 0}, {"never signed in", false, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessGame game;
        if (c.signIn) {
            Games().Authenticate();
            game.Frames(4);
            ASSERT_TRUE(Games().IsAuthenticated());
        }
        if (c.signOutFirst) {
            Games().SignOut();
            EXPECT_EQ(LoggedInMark(), 1) << "signing out leaves the mark to the next pause";
        }
        // The script is played up to 1.5 so that its step at 1 has taken place before the mark is
        // read.
        game.PlayScript("at 1 background 5", 1.5f);
        EXPECT_EQ(LoggedInMark(), c.mark);
    }
}

TEST(GamesServices, TheDesktopServiceKeepsBestsAndTheSignInFromLaunchToLaunch) {
    // Outlives both games, so the second launch finds what the first one left. The inner block
    // ends the first game before the second opens the same folder.
    engine::test::TempDir data;
    {
        HeadlessGame game(HeadlessGameOptions().DataDir(data.Path()));
        StoreBests(7, 800, 30, 2);
        Games().Authenticate();
        game.Frames(4);
        ASSERT_EQ(PostedScores(game).size(), 4u);
    }
    // The mark says signed in: the next launch signs in without the card.
    HeadlessGame again(HeadlessGameOptions().DataDir(data.Path()).Games("signin=ask"));
    again.Frames(3);
    EXPECT_TRUE(Games().IsAuthenticated());
    EXPECT_FALSE(again.GamesService().Card().IsShowing());
    // This launch never calls StoreBests, so the 800 can have come from the data folder alone.
    EXPECT_EQ(again.GamesService().Best(SocialPlatformUtility::ScoreLeaderboardID), 800);
    const std::vector<nlohmann::json> silent = GamesServiceCalls(again, "authenticate");
    // Checked before back(), which must not be called on an empty vector.
    ASSERT_FALSE(silent.empty());
    EXPECT_EQ(silent.back()["silent"], true);
}

TEST(GamesServices, AnUnreadableStoreIsKeptAsideAndTheServiceStartsAfresh) {
    engine::test::TempDir data;
    // An output stream creates the file but not its folder, so the folder has to exist first.
    std::filesystem::create_directories(data.Path() + "/sdk");
    // The object is never closed, so it does not parse as JSON. It is written before the game is
    // built, so the service meets it on starting.
    std::ofstream(data.Path() + "/" + DesktopGamesService::STORE_FILE) << "{\"player\": 3";
    const LogCapture log;
    HeadlessGame game(HeadlessGameOptions().DataDir(data.Path()));
    // The old content is moved to a name with a suffix rather than overwritten, so it can still be
    // looked at later.
    EXPECT_TRUE(std::filesystem::exists(data.Path() + "/" + DesktopGamesService::STORE_FILE + ".unreadable"));
    EXPECT_FALSE(game.GamesService().Best(SocialPlatformUtility::KillLeaderboardID));
    const auto warned = std::count_if(log.lines.begin(), log.lines.end(), [](const auto& l) {
        return l.first == engine::LogLevel::Warning && l.second.find("games service") != std::string::npos;
    });
    // Exactly one: the player's data being put aside is reported, and not repeated.
    EXPECT_EQ(warned, 1);
}

}  // namespace
}  // namespace thumpyard::test
