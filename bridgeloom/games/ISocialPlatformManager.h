#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Event.h"

namespace Kettlebird::Bridgeloom {

// What the game and the hub see of the games-services manager: sign-in, leaderboards,
// achievements and the service's own screens. Answers come back through the callback lists,
// on the main thread; a call made while the player is not signed in is dropped without one.
class ISocialPlatformManager {
public:
    static constexpr const char* LOGGED_IN_KEY = "SocialPlatformLoggedin";

    virtual ~ISocialPlatformManager() = default;

    engine::Event<bool> AuthenticateCallback;                                   // success
    engine::Event<int64_t, const std::string&, bool> ReportScoreCalback;        // score, board, sent
    engine::Event<const std::string&, double, bool> ReportProgressCallback;     // achievement, progress, sent
    engine::Event<const std::string&, int32_t, bool> IncrementAchievementCallback;  // achievement, steps, sent

    // Sets the service up; signs in silently when the player was signed in before.
    virtual void Initialize(bool logEnabled) = 0;
    // Signs the player in unless signed in already; `callback` hears the answer after
    // AuthenticateCallback.
    virtual void Authenticate(std::function<void(bool)> callback = nullptr) = 0;
    // The player's sign-in state now.
    virtual bool IsAuthenticated() const = 0;
    virtual void ReportScore(int64_t score, const std::string& boardID) = 0;
    virtual void ReportProgress(const std::string& achievementID, double progress) = 0;
    virtual void IncrementAchievement(const std::string& achievementID, int32_t steps) = 0;
    // Signed in: the service's screen; otherwise a sign-in first, and the screen if it succeeds.
    virtual void ShowLeaderboards() = 0;
    virtual void ShowAchievements() = 0;
    virtual void SignOut() = 0;
    // Going to the background: remembers whether the player is signed in now.
    virtual void OnApplicationPause(bool paused) = 0;

    // Whether the player was signed in when last seen ("SocialPlatformLoggedin" = 1 exactly).
    static bool IsLoggedin();
    static void SetIsLoggedin(bool loggedIn);
};

}  // namespace Kettlebird::Bridgeloom
