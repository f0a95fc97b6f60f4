#pragma once
// The game's door to the ad manager: it picks the ad unit (the first of each list of the
// service records), checks readiness, counts what was shown (the save record, the user
// properties and the attribution goals), and asks for the next ad after every show. A show
// asked for while nothing is loaded becomes a request.

#include <string>

#include "bridgeloom/ads/AdTypes.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace thumpyard {

class BL_AdUtility {
public:
    using AdResult = Kettlebird::Bridgeloom::AdResult;

    // The placement label of the revive's rewarded video; it comes back with the result.
    static constexpr const char* Revive = "revive";
    // Seconds after launch of the first requests.
    static constexpr float INITIAL_REQUEST_DELAY = 6.0f;

    static inline engine::Event<std::string, std::string, AdResult> OnRewardedAdWatched;
    static inline engine::Event<std::string, AdResult> OnInterstitialAdWatched;

    static void RequestRewardedAd();
    static bool HasRewardedVideo();
    // True when a show started; with nothing loaded it asks for a video instead.
    static bool ShowRewardedAd(const std::string& from);
    static void HandleRewardedAdShow(const std::string& unitId, const std::string& from, AdResult result);

    static void RequestInterstitialAd();
    static bool IsInterstitialReady();
    static void ShowInterstitialAd();
    static void HandleInterstitialAdShow(const std::string& unitId, AdResult result);

    static void RequestBanner();
    static void ShowBanner();
    static void HideBanner();

    static engine::Routine InitialAdRequestRoutine();

    // The ad units the game uses: the first of each kind in the records, as the records hold
    // it (kept while those records are in force); empty when they have none of that kind.
    static const std::string& InterstitialUnit();
    static const std::string& RewardedUnit();
    static const std::string& BannerUnit();
};

}  // namespace thumpyard
