/*
 * Checks the four leaderboard rows: who stands in them, which one is highlighted as the player's,
 * when their texts are refreshed and how long names are shortened. Most tests start a match, clear
 * the field, write scores straight into the fighters and step a frame, after which the director
 * has rebuilt the ranking and the row texts. The name test needs no match and calls the static
 * FitRowName directly, using a row's font settings to measure widths itself.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/render/Font.h"
#include "engine/render/Utf8.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "game/Human.h"
#include "support/HeadlessGame.h"

namespace thumpyard {
namespace {

// Gives the fighters fixed scores: the bots 100, 90, 80, ... in list order, the player `own`.
void Scores(HeadlessGame& game, int own) {
    // The subtraction happens before the assignment, so the first bot gets 990, the second 980 and
    // the twenty-fifth 750.
    int s = 1000;
    for (Human* bot : game.Bots()) bot->score = (s -= 10);
    // The player's score is held both by the fighter and by the director, and the two have to
    // agree for the ranking and the shown number to match.
    game.Player().score = own;
    game.Director().playerScore = own;
}

TEST(Leaderboard, WithNoScoresTheCrownGoesToTheFirstBotAndThePlayerShowsALowRankDrawnOnce) {
    HeadlessGame game;
    game.StartMatch();
    game.ClearField();
    for (Human* h : game.Director().humans) h->score = 0;
    game.Director().playerScore = 0;
    game.Frames(1);
    GameManager& gm = game.Director();
    EXPECT_TRUE(game.Bots().front()->firstRankCursor->ActiveSelf());
    const int rank = gm.playerRank;
    EXPECT_GE(rank, 20);
    EXPECT_LE(rank, 25);
    game.Frames(30);
    EXPECT_EQ(gm.playerRank, rank) << "drawn once per match start";
    // A rank from 20 to 25 lies outside the first four, so the player takes over the last row,
    // index 3.
    EXPECT_TRUE(gm.leaderboardHighlights[3]->ActiveSelf());
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test: rank 23 needs a text beginning with "23. ".
    EXPECT_EQ(gm.leaderboardNames[3]->text.rfind(std::to_string(rank) + ". ", 0), 0u);
}

TEST(Leaderboard, TheRowsFollowThePlayersPlace) {
    // The ranks follow from the bots' scores: 995 beats 990 and is first, 975 lies below 990 and
    // 980 and is third, 965 has three above it and is fourth, and 5 is below all 25 bots and is
    // 26th.
    const struct {
        int playerScore;  // bots have 990, 980, 970, ...
        int rank;
        bool fourRows;  // the first four, the player's highlighted; else three and the player
        int highlightedRow;
    } cases[] = {{995, 1, true, 0}, {975, 3, true, 2}, {965, 4, false, 3}, {5, 26, false, 3}};
    for (const auto& c : cases) {
        // A new game for each case, so no rank or row text carries over from the one before.
        HeadlessGame game;
        game.StartMatch();
        game.ClearField();
        Scores(game, c.playerScore);
        game.Frames(1);
        const GameManager& gm = game.Director();
        EXPECT_EQ(gm.playerRank, c.rank) << c.playerScore;
        ASSERT_EQ(gm.leaderboardNames.size(), 4u);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(gm.leaderboardHighlights[i]->ActiveSelf(), static_cast<int>(i) == c.highlightedRow)
                << c.playerScore << " row " << i;
        const std::string& lastName = gm.leaderboardNames[3]->text;
        if (c.fourRows) {
            EXPECT_EQ(lastName.rfind("4. ", 0), 0u);
        } else {
            EXPECT_EQ(lastName.rfind(std::to_string(c.rank) + ". ", 0), 0u) << lastName;
            EXPECT_EQ(gm.leaderboardScores[3]->text, std::to_string(c.playerScore));
        }
        EXPECT_EQ(gm.leaderboardScores[0]->text, c.rank == 1 ? std::to_string(c.playerScore) : "990");
    }
}

// The rows are only rewritten when what they show changes: each kind of change still reaches
// them on the next frame, and so does a row that something else wrote over.
TEST(Leaderboard, EveryChangeOfARowReachesItOnTheNextFrame) {
    HeadlessGame game;
    game.StartMatch();
    game.ClearField();
    Scores(game, 5);
    game.Frames(1);
    GameManager& gm = game.Director();
    Human& leader = *game.Bots().front();
    // The cases build on one another and must run in this order: the bot that takes the lead with
    // 2000 still leads in the two cases after it. The expected names are read when the table is
    // built, which works because the second bot is never renamed. The overwriting case changes no
    // game state, so the rows must return to what they showed before.
    const struct {
        const char* change;
        std::function<void()> make;
        std::string name, score, kills;  // row 0's name and score, the player's kill count
    } cases[] = {
        {"the leader is renamed", [&] { leader.humanName = "Zed"; }, "1. Zed", "990", "0"},
        {"the leader scores", [&] { leader.score = 1500; }, "1. Zed", "1500", "0"},
        {"another bot takes the lead", [&] { game.Bots()[1]->score = 2000; }, "1. " + game.Bots()[1]->humanName, "2000", "0"},
        {"the row is written over", [&] { gm.leaderboardNames[0]->text = "?"; gm.leaderboardScores[0]->text = "?"; },
         "1. " + game.Bots()[1]->humanName, "2000", "0"},
        {"the player kills", [&] { gm.playerKillCount = 12; }, "1. " + game.Bots()[1]->humanName, "2000", "12"},
    };
    for (const auto& c : cases) {
        c.make();
        game.Frames(1);
        EXPECT_EQ(gm.leaderboardNames[0]->text, c.name) << c.change;
        EXPECT_EQ(gm.leaderboardScores[0]->text, c.score) << c.change;
        EXPECT_EQ(gm.playerboardKillText->text, c.kills) << c.change;
    }
}

TEST(Leaderboard, LongNamesAreCutBeforeTheCharacterThatCrossesTheLimit) {
    HeadlessGame game;
    const GameManager& gm = game.Director();
    const engine::Text& rowText = *gm.leaderboardNames.front();
    // Measures by character, not by byte: Utf8::Next moves `at` past a whole character each time.
    // The 0.02 factor brings the sum to the scale of NAME_WIDTH_LIMIT.
    auto width = [&](const std::string& s) {
        float w = 0;
        for (size_t at = 0; at < s.size();)
            w += rowText.font->Advance(engine::Utf8::Next(s, at), static_cast<int>(rowText.fontSize), rowText.style) * 0.02f;
        return w;
    };
    std::string row;
    GameManager::FitRowName(rowText, 2, "Ada", row);
    EXPECT_EQ(row, "2. Ada");
    const std::string longName = "Hurricane Harold the Magnificent";
    GameManager::FitRowName(rowText, 7, longName, row);
    const std::string ellipsis = GameManager::ELLIPSIS;
    ASSERT_TRUE(row.ends_with(ellipsis)) << row;
    // Takes off the three characters of "7. " in front and the ellipsis behind, counted in bytes,
    // to leave the part of the name that was kept.
    const std::string kept = row.substr(3, row.size() - 3 - ellipsis.size());
    EXPECT_EQ(longName.rfind(kept, 0), 0u);
    EXPECT_LE(width(kept), GameManager::NAME_WIDTH_LIMIT);
    // The name is plain ASCII, so one more byte is one more character; that it crosses the limit
    // shows the cut was not made too early.
    EXPECT_GT(width(longName.substr(0, kept.size() + 1)), GameManager::NAME_WIDTH_LIMIT);
    // A name whose width is just within the limit is shown whole.
    std::string fits;
    while (width(fits + "i") <= GameManager::NAME_WIDTH_LIMIT) fits += "i";
    // `fits` is now the longest run of "i" that the limit allows, since one more letter would
    // cross it.
    GameManager::FitRowName(rowText, 1, fits, row);
    EXPECT_EQ(row, "1. " + fits);
}

}  // namespace
}  // namespace thumpyard
