#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace thumpyard {

// Everything the player has that outlives a launch. Fields are read directly by the game; the
// order of the fields is the order of the elements in the stored record (Helper).
class SaveState {
public:
    struct SkinStatus {
        std::optional<std::string> name;  // the skin's body-skin name; absent only in a record made elsewhere
        bool isLocked = true;

        bool operator==(const SkinStatus&) const = default;
    };

    int bestKill = 0;
    int bestScore = 0;
    int bestSurviveTime = 0;  // whole seconds
    int bestMaxCombo = 0;
    int lastKill = 0;
    int lastScore = 0;
    int lastSurviveTime = 0;  // whole seconds
    int lastMaxCombo = 0;
    int totalKillCount = 0;
    bool isFirstPlay = true;
    bool facebookLiked = false;
    bool twitterFollowed = false;
    bool youtubeSubscribed = false;
    bool instagramFollowed = false;
    std::vector<SkinStatus> skinsStatus;  // in the order the entries were added; names may repeat
    std::optional<std::string> equippedSkinName;  // absent until a skin is worn
    int defaultSkinColorId = 0;
    int rewardedCount = 0;
    int interstitialCount = 0;
    int unlockedSkinCount = 0;
    int socialButtonNextId = 0;

    // The first entry with exactly this name (names may repeat), or null.
    const SkinStatus* FindSkinStatus(std::string_view skinName) const;
    SkinStatus* FindSkinStatus(std::string_view skinName);

    bool operator==(const SaveState&) const = default;
};

}  // namespace thumpyard
