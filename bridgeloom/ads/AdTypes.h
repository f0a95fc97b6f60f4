#pragma once
// The shared ad types of the layer. The numeric values are part of the analytics event names
// and of the stored remote settings: do not renumber.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/sdk/ads/MediationSdk.h"

namespace Kettlebird::Bridgeloom {

// The outcome of showing an ad.
enum class AdResult { NONE = 0, CLOSE = 1, ERROR = 2, REWARD = 3 };

// The state of one ad unit's request.
enum class AdRequestStatus { NONE = 0, REQUESTING = 1, NO_FILL = 2, FILLED = 3, ERROR = 4 };

// Where a banner sits on the screen: passed to the mediation SDK as it is.
using AdPosition = engine::sdk::BannerPosition;

// Banner sizes; the mediation network creates its default size whatever is asked.
enum class BannerType { Size320x50 = 0, Size300x250 = 1, Size728x90 = 2, Size160x600 = 3 };

// Base names of the ad analytics events: the event text is the member's name.
enum class AdAnalyticEvents {
    AD_INT_REQ = 0,
    AD_INT_SHOW = 1,
    AD_INT_TIMEOUT = 2,
    AD_REW_REQ = 3,
    AD_REW_SHOW = 4,
    AD_REW_TIMEOUT = 5,
    AD_BANNER_REQ = 6,
    AD_BANNER_SHOW = 7,
    AD_INT_START = 8,
    AD_REW_START = 9,
    AD_INT_START_FAIL = 10,
    AD_REW_START_FAIL = 11,
};

const char* AdResultName(AdResult result);
const char* AdRequestStatusName(AdRequestStatus status);
const char* AdAnalyticEventName(AdAnalyticEvents event);

// One mediation ad unit's request: its status and the routine that loads it, if one runs.
struct AdRequestData {
    AdRequestStatus requestStatus = AdRequestStatus::NONE;
    engine::RoutineHandle requestRoutine{};

    AdRequestData() = default;
    AdRequestData(AdRequestStatus status, engine::RoutineHandle routine)
        : requestStatus(status), requestRoutine(routine) {}
};

struct Reward {
    std::string Label;  // the reward's currency name
    int32_t Amount = 0;

    bool IsValid() const { return !Label.empty() && Amount > 0; }
    // The amount, a space and the label, in double quotes: "10 Coins".
    std::string ToString() const { return "\"" + std::to_string(Amount) + " " + Label + "\""; }
};

// The ad part of the remote settings.
struct AdManagerRemoteData {
    std::vector<int32_t> interstitialRequestWaitIntervals{1, 15, 30};
    std::vector<int32_t> rewardedRequestWaitIntervals{1, 15, 30};
    bool mopubEnabledForAndroid = true;
    bool mopubEnabledForIOS = true;
    bool unityAdsEnabledForAndroid = false;
    bool unityAdsEnabledForIOS = false;

    AdManagerRemoteData() = default;
    AdManagerRemoteData(std::vector<int32_t> interstitialIntervals, std::vector<int32_t> rewardedIntervals,
                        bool mopubAndroid, bool mopubIOS, bool unityAdsAndroid, bool unityAdsIOS)
        : interstitialRequestWaitIntervals(std::move(interstitialIntervals)),
          rewardedRequestWaitIntervals(std::move(rewardedIntervals)),
          mopubEnabledForAndroid(mopubAndroid),
          mopubEnabledForIOS(mopubIOS),
          unityAdsEnabledForAndroid(unityAdsAndroid),
          unityAdsEnabledForIOS(unityAdsIOS) {}
};

}  // namespace Kettlebird::Bridgeloom
