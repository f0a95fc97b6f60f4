#pragma once
#include <optional>
#include <string>
#include <vector>

namespace thumpyard {

// Everything the player has that outlives a launch. Fields are read directly by the game.
class SaveState {
public:
    struct SkinStatus {
        std::string name;
        bool isLocked = true;
    };

    int bestKill = 0;
    int bestScore = 0;
    int bestSurviveTime = 0;
    int bestMaxCombo = 0;
    int lastKill = 0;
    int lastScore = 0;
    int lastSurviveTime = 0;
    int lastMaxCombo = 0;
    int totalKillCount = 0;
    bool isFirstPlay = true;
    bool facebookLiked = false;
    bool twitterFollowed = false;
    bool youtubeSubscribed = false;
    bool instagramFollowed = false;
    std::vector<SkinStatus> skinsStatus;
    std::optional<std::string> equippedSkinName;  // absent until a skin is worn
    int defaultSkinColorId = 0;
    int rewardedCount = 0;
    int interstitialCount = 0;
    int unlockedSkinCount = 0;
    int socialButtonNextId = 0;
};

}  // namespace thumpyard
