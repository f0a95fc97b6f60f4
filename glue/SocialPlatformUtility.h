#pragma once

namespace thumpyard {

// The games-services leaderboards of the game: best kills, best score, best survival time in
// seconds and best combo. Identifiers are fixed when the game is built.
struct SocialPlatformUtility {
    static constexpr const char* KillLeaderboardID = "CgkI7tHy9LcUEAIQAQ";
    static constexpr const char* ScoreLeaderboardID = "CgkI7tHy9LcUEAIQAg";
    static constexpr const char* SurviveTimeLeaderboardID = "CgkI7tHy9LcUEAIQAw";
    static constexpr const char* MaxComboboardID = "CgkI7tHy9LcUEAIQBA";
};

}  // namespace thumpyard
