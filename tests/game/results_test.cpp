#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/Object.h"
#include "game/GameManager.h"
#include "game/Human.h"
#include "glue/AnalyticUtility.h"
#include "progress/SaveManager.h"
#include "screens/UIManager.h"
#include "support/HeadlessGame.h"

namespace thumpyard {
namespace {

bool Sent(const std::string& event) {
    const auto& e = AnalyticUtility::SentEvents();
    return std::find(e.begin(), e.end(), event) != e.end();
}

// Plays a match with the given results up to the dead panel.
void EndMatch(HeadlessGame& game, int kills, int score, float seconds, int combo) {
    game.StartMatch();
    game.ClearField();
    GameManager& gm = game.Director();
    gm.playerKillCount = kills;
    gm.playerScore = score;
    gm.playerDieTime = seconds;
    gm.playerMaxCombo = combo;
    game.Player().Die({0, 0, 0}, "Rex");
    game.Seconds(2.5f);
}

TEST(Results, LastResultsAlwaysBestsOnlyWhenStrictlyBetter) {
    HeadlessGame game;
    SaveManager& save = *SaveManager::Instance;
    save.SetBestKill(5);
    save.SetBestScore(900);
    save.SetBestSurviveTime(40);
    save.SetBestMaxCombo(3);
    AnalyticUtility::ClearSentEvents();
    EndMatch(game, 5, 901, 40.9f, 2);
    const SaveState& st = save.state;
    EXPECT_EQ(st.lastKill, 5);
    EXPECT_EQ(st.lastScore, 901);
    EXPECT_EQ(st.lastSurviveTime, 40) << "survival is stored in whole seconds";
    EXPECT_EQ(st.lastMaxCombo, 2);
    EXPECT_EQ(st.bestKill, 5) << "an equal value is no new best";
    EXPECT_EQ(st.bestScore, 901);
    EXPECT_EQ(st.bestSurviveTime, 40);
    EXPECT_EQ(st.bestMaxCombo, 3);
    EXPECT_FALSE(Sent("GD_Player_Best_Kills=5"));
    EXPECT_TRUE(Sent("GD_Player_Best_Score=901"));
    EXPECT_FALSE(Sent("GD_Player_Best_SurvivalTime=40"));
    EXPECT_TRUE(Sent("GD_Player_GameResult_Kills=5"));
    EXPECT_TRUE(Sent("GD_Player_GameResult_SurvivalTimeNoRevived=40"));
    EXPECT_TRUE(Sent("GD_Player_GameResult_Score_Default=901"));
    EXPECT_FALSE(st.isFirstPlay);
    EXPECT_EQ(UIManager::Instance->GetTopPanelOrPopupType(), Panel::Type::Dead);
}

TEST(Results, AutopilotMatchesPersistAcrossARestartWithTheSameDataFolder) {
    std::string dataDir;
    SaveState before;
    {
        HeadlessGame first(HeadlessGameOptions().Seed(21).Autopilot().Autostart());
        dataDir = first.DataDir();
        // Play until the player has been struck down at least once.
        for (int s = 0; s < 600 && SaveManager::Instance->state.isFirstPlay; ++s) first.Seconds(1.0f);
        ASSERT_FALSE(SaveManager::Instance->state.isFirstPlay) << "the autopilot never died in ten minutes";
        before = SaveManager::Instance->state;
        // Keep the folder: the second launch reads it.
        std::filesystem::copy(dataDir, dataDir + ".kept", std::filesystem::copy_options::recursive);
    }
    {
        HeadlessGame second(HeadlessGameOptions().Seed(22).DataDir(dataDir + ".kept"));
        const SaveState& after = SaveManager::Instance->state;
        EXPECT_EQ(after.lastSurviveTime, before.lastSurviveTime);
        EXPECT_EQ(after.bestScore, before.bestScore);
        EXPECT_EQ(after.totalKillCount, before.totalKillCount);
        EXPECT_FALSE(after.isFirstPlay);
        EXPECT_EQ(UIManager::Instance->GetTopPanelOrPopupType(), Panel::Type::Dead) << "the dead panel is the menu now";
    }
    std::filesystem::remove_all(dataDir + ".kept");
}

}  // namespace
}  // namespace thumpyard
