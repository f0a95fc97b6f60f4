#pragma once

namespace thumpyard {

// The game's door to the ad manager. Until the ad services exist no ad is ever ready, so
// the game carries on exactly as it does when no ad has loaded.
class BL_AdUtility {
public:
    static void RequestInterstitialAd() { ++interstitialRequests; }
    static void RequestRewardedAd() { ++rewardedRequests; }
    static bool IsInterstitialReady() { return false; }
    static bool HasRewardedVideo() { return false; }
    static void ShowInterstitialAd() {}

    static inline int interstitialRequests = 0;
    static inline int rewardedRequests = 0;
};

}  // namespace thumpyard
