/*
 * Forwards sign-in, scores, achievements and screens to the games service SDK and passes its
 * answers to the callback lists. A stored sign-in mark links runs: a successful sign-in or a pause
 * writes it, and Initialize reads it to decide on a sign-in.
 */
#include "bridgeloom/games/SocialPlatformManager.h"

#include "engine/sdk/games/GamesServiceSdk.h"

namespace Kettlebird::Bridgeloom::Production {

void SocialPlatformManager::Initialize(bool logEnabled) {
    sdk.SetDebugLog(logEnabled);
    sdk.Activate();
    if (IsLoggedin()) Authenticate();
}

bool SocialPlatformManager::IsAuthenticated() const { return sdk.IsAuthenticated(); }

void SocialPlatformManager::Authenticate(std::function<void(bool)> callback) {
    // When already signed in, neither `callback` nor AuthenticateCallback is invoked.
    if (IsAuthenticated()) return;
    // The lambda holds `this`, so the manager must still exist when the SDK answers.
    sdk.Authenticate([this, callback = std::move(callback)](bool success) {
        // A failed sign-in leaves the mark as it was: the next launch tries again.
        if (success) SetIsLoggedin(true);
        AuthenticateCallback.Invoke(success);
        if (callback) callback(success);
    });
}

void SocialPlatformManager::ReportScore(int64_t score, const std::string& boardID) {
    if (!IsAuthenticated()) return;
    // The board is captured by value, since the caller's reference may be gone when the answer
    // arrives.
    sdk.ReportScore(score, boardID, [this, score, boardID](bool sent) { ReportScoreCalback.Invoke(score, boardID, sent); });
}

void SocialPlatformManager::ReportProgress(const std::string& achievementID, double progress) {
    if (!IsAuthenticated()) return;
    sdk.ReportProgress(achievementID, progress, [this, achievementID, progress](bool sent) {
        ReportProgressCallback.Invoke(achievementID, progress, sent);
    });
}

void SocialPlatformManager::IncrementAchievement(const std::string& achievementID, int32_t steps) {
    if (!IsAuthenticated()) return;
    sdk.IncrementAchievement(achievementID, steps, [this, achievementID, steps](bool sent) {
        IncrementAchievementCallback.Invoke(achievementID, steps, sent);
    });
}

void SocialPlatformManager::ShowLeaderboards() {
    if (IsAuthenticated()) return sdk.ShowLeaderboardUI();
    // The screen waits for the answer; a failed sign-in opens nothing.
    Authenticate([this](bool success) {
        if (success) sdk.ShowLeaderboardUI();
    });
}

void SocialPlatformManager::ShowAchievements() {
    if (IsAuthenticated()) return sdk.ShowAchievementsUI();
    Authenticate([this](bool success) {
        if (success) sdk.ShowAchievementsUI();
    });
}

void SocialPlatformManager::SignOut() { sdk.SignOut(); }

void SocialPlatformManager::OnApplicationPause(bool paused) {
    // Pausing while signed out clears the mark, so the next Initialize skips the sign-in. Resuming
    // leaves it alone.
    if (paused) SetIsLoggedin(IsAuthenticated());
}

}  // namespace Kettlebird::Bridgeloom::Production
