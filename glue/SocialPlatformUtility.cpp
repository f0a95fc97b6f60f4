/*
 * Reads the player's bests from the save record and reports them to the leaderboards after a
 * successful sign-in. The list is rebuilt on each call, so it carries the bests as they stand at
 * that moment.
 */
#include "glue/SocialPlatformUtility.h"

#include "bridgeloom/Bridgeloom.h"
#include "progress/SaveManager.h"

namespace thumpyard {

std::vector<std::pair<std::string, int64_t>> SocialPlatformUtility::SocialPlatformDictionary() {
    const SaveManager* save = SaveManager::Instance;
    // The pointer to member picks which best to read: with a bestKill of 42, the first pair is
    // KillLeaderboardID and 42.
    const auto best = [save](int SaveState::*field) { return save ? int64_t{save->state.*field} : int64_t{0}; };
    return {{KillLeaderboardID, best(&SaveState::bestKill)},
            {ScoreLeaderboardID, best(&SaveState::bestScore)},
            {SurviveTimeLeaderboardID, best(&SaveState::bestSurviveTime)},
            {MaxComboboardID, best(&SaveState::bestMaxCombo)}};
}

void SocialPlatformUtility::SocialPlatformManager_AuthenticateCallback(bool success) {
    auto& manager = Kettlebird::Bridgeloom::Bridgeloom::SocialPlatformManager;
    if (!success || !manager) return;
    // Bests of 0 are posted too. ReportScore takes the value first and the board second, the
    // reverse of the pair.
    for (const auto& [board, best] : SocialPlatformDictionary()) manager->ReportScore(best, board);
}

}  // namespace thumpyard
