/*
 * Describes an ad network manager whose units are registered first, then requested, checked and
 * shown, with the outcome raised as an event. In MoPubAdManager the Setup and Enable calls add
 * units to the records, and the Disable calls empty those records, which is why enabling again
 * needs the id lists once more. The per-kind enabled queries tell whether any unit is registered;
 * they do not reflect SetStatus.
 */
#pragma once
// The mediation network's manager as the ad facade drives it: one request record per ad unit,
// retrying request routines for interstitials and rewarded videos, banners, and show events.

#include <string>
#include <vector>

#include "bridgeloom/ads/AdTypes.h"
#include "engine/core/Event.h"

namespace Kettlebird::Bridgeloom {

class RoutineRunner;

class IMoPubAdManager {
public:
    virtual ~IMoPubAdManager() = default;

    engine::Event<std::string> OnMoPubSdkInitializedEvent;
    // The implementation keeps a pointer to the container and runs its request routines there, so
    // the container has to outlive that use. An empty ad unit id is refused with a warning and
    // nothing starts.
    virtual void Initialize(RoutineRunner& container, const std::string& anyAdUnitId, bool isConsentGiven) = 0;
    virtual bool IsSdkInitialized() const = 0;
    virtual void EnableLocationSupport(bool shouldUseLocation) = 0;
    virtual void ReportApplicationOpen(const std::string& iTunesAppId) = 0;
    virtual std::string GetSdkName() const = 0;
    // MoPubAdManager starts switched off, and until this is called with true its requests and
    // shows are ignored. Switching off leaves records and running routines as they are.
    virtual void SetStatus(bool enabled) = 0;
    // Stops the request routines and returns each record to NONE but keeps the units registered.
    // No new load begins by itself; the caller has to request again.
    virtual void Restart() = 0;
    virtual void RestartInterstitial() = 0;
    virtual void RestartRewardedVideo() = 0;
    virtual void RestartBanner() = 0;

    virtual void SetupBanner(const std::vector<std::string>& bannerAdUnits) = 0;
    virtual void CreateBanner(const std::string& adUnitId, AdPosition position, BannerType bannerType) = 0;
    virtual bool IsBannerReady(const std::string& adUnitId) const = 0;
    virtual bool IsBannerShown(const std::string& adUnitId) const = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;
    virtual void RefreshBanner(const std::string& adUnitId, const std::string& keywords) = 0;
    virtual void DestroyBanner(const std::string& adUnitId) = 0;
    virtual void DisableBanner() = 0;
    virtual void EnableBanner(const std::vector<std::string>& bannerAdUnits) = 0;
    virtual bool IsBannerEnabled() const = 0;

    engine::Event<std::string, AdResult> OnInterstitialShowEvent;
    virtual void SetupInterstitial(const std::vector<std::string>& interstitialAdUnits) = 0;
    // Seconds to wait before successive attempts, the last entry repeating: {5, 20} waits 5, 20,
    // 20 and so on.
    virtual void SetInterstitialParameters(const std::vector<int32_t>& requestWaitIntervals) = 0;
    virtual void RequestInterstitialAd(const std::string& adUnitId) = 0;
    virtual void ShowInterstitialAd(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    virtual void DestroyInterstitialAd(const std::string& adUnitId) = 0;
    virtual void DisableInterstitialAd() = 0;
    virtual void EnableInterstitialAd(const std::vector<std::string>& interstitialAdUnits) = 0;
    virtual bool IsInterstitialEnabled() const = 0;

    engine::Event<std::string, std::string, AdResult> OnRewardedVideoShowEvent;
    // These units join the rewarded records in MoPubAdManager, so they are requested, shown and
    // reported through the rewarded video calls.
    virtual void SetupRichMedia(const std::vector<std::string>& richMediaAdUnits) = 0;
    virtual void SetupRewardedVideo(const std::vector<std::string>& rewardedAdUnits) = 0;
    virtual void SetRewardedVideoParameters(const std::vector<int32_t>& requestWaitIntervals) = 0;
    virtual void RequestRewardedVideo(const std::string& adUnitId) = 0;
    virtual void ShowRewardedVideo(const std::string& adUnitId, const std::string& from) = 0;
    virtual bool HasRewardedVideo(const std::string& adUnitId) const = 0;
    virtual std::vector<Reward> GetAvailableRewards(const std::string& adUnitId) const = 0;
    virtual void SelectReward(const std::string& adUnitId, const Reward& selectedReward) = 0;

    // The request state of a registered unit (NONE for one that is not registered).
    virtual AdRequestStatus RequestStatus(const std::string& adUnitId) const = 0;
};

}  // namespace Kettlebird::Bridgeloom
