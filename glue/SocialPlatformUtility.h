#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace thumpyard {

// The games-services leaderboards of the game: best kills, best score, best survival time in
// seconds and best combo. Identifiers are fixed when the game is built.
struct SocialPlatformUtility {
    static constexpr const char* KillLeaderboardID = "CgkI7tHy9LcUEAIQAQ";
    static constexpr const char* ScoreLeaderboardID = "CgkI7tHy9LcUEAIQAg";
    static constexpr const char* SurviveTimeLeaderboardID = "CgkI7tHy9LcUEAIQAw";
    static constexpr const char* MaxComboboardID = "CgkI7tHy9LcUEAIQBA";

    // Each leaderboard with the player's stored best, in this order: kills, score, survival
    // time, combo. Built from the save record on each use (all 0 without one).
    static std::vector<std::pair<std::string, int64_t>> SocialPlatformDictionary();

    // On every sign-in answer: a sign-in that succeeded posts the stored bests to their boards.
    static void SocialPlatformManager_AuthenticateCallback(bool success);
};

}  // namespace thumpyard
