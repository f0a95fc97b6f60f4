#pragma once
// What the game's service layer asks of a platform's games service: sign-in of the local
// player, leaderboards and achievements, and the service's own screens. Every answer comes
// back later, on the main thread, through the callback given with the call.

#include <cstdint>
#include <functional>
#include <string>

namespace engine::sdk {

class IGamesServiceSdk {
public:
    using Answer = std::function<void(bool)>;

    virtual ~IGamesServiceSdk() = default;

    virtual void SetDebugLog(bool enabled) = 0;
    // Makes this service the platform's active social provider.
    virtual void Activate() = 0;
    // The local player's sign-in state now.
    virtual bool IsAuthenticated() const = 0;
    // Signs the local player in; `answered(success)`.
    virtual void Authenticate(Answer answered) = 0;
    virtual void ReportScore(int64_t score, const std::string& boardID, Answer answered) = 0;
    virtual void ReportProgress(const std::string& achievementID, double progress, Answer answered) = 0;
    virtual void IncrementAchievement(const std::string& achievementID, int32_t steps, Answer answered) = 0;
    virtual void ShowLeaderboardUI() = 0;
    virtual void ShowAchievementsUI() = 0;
    virtual void SignOut() = 0;
};

}  // namespace engine::sdk
