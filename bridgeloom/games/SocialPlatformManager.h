/*
 * Declares the concrete manager that carries out the social platform interface by delegating to an
 * SDK object handed in from outside. The sign-in state is asked of that SDK, so the class holds no
 * copy that could go stale.
 */
#pragma once
// The games-services manager over the platform's games service SDK (on the desktop, the games
// service of engine/sdk/games).

#include "bridgeloom/games/ISocialPlatformManager.h"

namespace engine::sdk {
class IGamesServiceSdk;
}

namespace Kettlebird::Bridgeloom::Production {

class SocialPlatformManager : public ISocialPlatformManager {
public:
    explicit SocialPlatformManager(engine::sdk::IGamesServiceSdk& sdk) : sdk(sdk) {}

    void Initialize(bool logEnabled) override;
    void Authenticate(std::function<void(bool)> callback = nullptr) override;
    bool IsAuthenticated() const override;
    void ReportScore(int64_t score, const std::string& boardID) override;
    void ReportProgress(const std::string& achievementID, double progress) override;
    void IncrementAchievement(const std::string& achievementID, int32_t steps) override;
    void ShowLeaderboards() override;
    void ShowAchievements() override;
    void SignOut() override;
    void OnApplicationPause(bool paused) override;

private:
    // Not owned: the SDK object must outlive this manager.
    engine::sdk::IGamesServiceSdk& sdk;
};

}  // namespace Kettlebird::Bridgeloom::Production
