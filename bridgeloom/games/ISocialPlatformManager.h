#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"

namespace Kettlebird::Bridgeloom {

// What the game and the hub see of the games-services manager.
class ISocialPlatformManager {
public:
    static constexpr const char* LOGGED_IN_KEY = "SocialPlatformLoggedin";

    virtual ~ISocialPlatformManager() = default;
    engine::Event<bool> AuthenticateCallback;

    // Sets the service up; signs in silently when the player was signed in before.
    virtual void Initialize(bool logEnabled) = 0;
    // The player's sign-in state now.
    virtual bool IsAuthenticated() const = 0;
    // Posts a best to one leaderboard.
    virtual void ReportScore(int64_t score, const std::string& boardID) = 0;

    // Whether the player was signed in when last seen ("SocialPlatformLoggedin" = 1).
    static bool IsLoggedin();
    static void SetIsLoggedin(bool loggedIn);
};

// Games services kept on this machine: every posted score is remembered in order, so that
// the game (and its tests) can see what a leaderboard would have received. Local boards need
// no account and no set-up, so the player counts as signed in from the start.
class LocalSocialPlatformManager : public ISocialPlatformManager {
public:
    void Initialize(bool /*logEnabled*/) override {}
    bool IsAuthenticated() const override { return true; }
    void ReportScore(int64_t score, const std::string& boardID) override { reports.emplace_back(boardID, score); }
    const std::vector<std::pair<std::string, int64_t>>& Reports() const { return reports; }

private:
    std::vector<std::pair<std::string, int64_t>> reports;
};

}  // namespace Kettlebird::Bridgeloom
