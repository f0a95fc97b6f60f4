#pragma once
// The second ad network's manager: a fallback that preloads one interstitial and one rewarded
// placement by itself; it only tells readiness, shows, and reports the result.

#include <string>

#include "bridgeloom/ads/AdTypes.h"
#include "engine/core/Event.h"

namespace Kettlebird::Bridgeloom {

class IUnityAdsManager {
public:
    virtual ~IUnityAdsManager() = default;

    virtual void Initialize(const std::string& gameId, const std::string& interstitialPlacement,
                            const std::string& rewardedPlacement) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void SetStatus(bool enabled) = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual void ShowInterstitial() = 0;
    virtual bool IsRewardedReady() const = 0;
    virtual void ShowRewarded(const std::string& from) = 0;

    engine::Event<std::string, AdResult> OnInterstitialShowEvent;
    engine::Event<std::string, std::string, AdResult> OnRewardedShowEvent;
};

}  // namespace Kettlebird::Bridgeloom
