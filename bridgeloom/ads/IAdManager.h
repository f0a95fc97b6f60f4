/*
 * Puts two ad networks behind one contract, so that game code asks for ads without holding either
 * network's manager. Each network is started by its own call with its own configuration record,
 * while banners, interstitials and rewarded videos share one set of operations keyed by ad unit
 * id. Requests and shows return nothing: readiness is polled through the const queries, and the
 * outcome of a full-screen show arrives through the matching event.
 */
#pragma once
// The layer's ad interface: the single entry for advertising. Operations in the order the
// layer documents them; "from" is the game's label for where a rewarded video was asked for
// and comes back unchanged with its result.

#include <string>
#include <vector>

#include "bridgeloom/BridgeloomConfig.h"
#include "bridgeloom/ads/AdStatistics.h"
#include "bridgeloom/ads/AdTypes.h"
#include "engine/core/Event.h"

namespace Kettlebird::Bridgeloom {

class RoutineRunner;

class IAdManager {
public:
    virtual ~IAdManager() = default;

    // The events are plain members rather than virtual calls, so a listener attached through this
    // interface is attached to the very object the implementation raises.
    engine::Event<std::string> OnSdkInitializedEvent;
    // Consent enters only here; the interface has no later setter for it, so the player's answer
    // has to be known before this call.
    virtual void InitializeMoPub(RoutineRunner& container, const Records::MoPubAdManagerConfig& moPubAdManagerConfig,
                                 bool isConsentGiven) = 0;
    virtual void InitializeUnityAds(RoutineRunner& container,
                                    const Records::UnityAdsManagerConfig& unityAdsManagerConfig) = 0;
    virtual bool IsMoPubSdkInitialized() const = 0;
    virtual bool IsUnityAdsSdkInitialized() const = 0;
    virtual void ReportApplicationOpen(const std::string& iTunesAppId) = 0;
    virtual void SetUnityAdsStatus(bool enabled) = 0;
    virtual void SetMopubStatus(bool enabled) = 0;
    virtual void Restart() = 0;

    virtual void CreateBanner(const std::string& adUnitId, AdPosition position, BannerType bannerType) = 0;
    virtual bool IsBannerReady(const std::string& adUnitId) const = 0;
    virtual bool IsBannerShown(const std::string& adUnitId) const = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;
    virtual void DestroyBanner(const std::string& adUnitId) = 0;
    virtual bool IsBannerEnabled() const = 0;
    virtual void DisableBanner() = 0;
    virtual void EnableBanner() = 0;

    engine::Event<std::string, AdResult> OnInterstitialShowEvent;
    virtual void SetInterstitialParameters(const std::vector<int32_t>& requestWaitIntervals) = 0;
    virtual void RequestInterstitialAd(const std::string& adUnitId) = 0;
    virtual void ShowInterstitialAd(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    virtual void DisableInterstitial() = 0;
    virtual void EnableInterstitial() = 0;
    virtual bool IsInterstitialEnabled() const = 0;

    // Both leading arguments are strings, so swapping them would still compile. The mediation
    // manager's event of the same name sends the ad unit id first and the "from" label second.
    engine::Event<std::string, std::string, AdResult> OnRewardedVideoShowEvent;
    virtual void SetRewardedVideoParameters(const std::vector<int32_t>& requestWaitIntervals) = 0;
    virtual void RequestRewardedVideo(const std::string& adUnitId) = 0;
    virtual void ShowRewardedVideo(const std::string& adUnitId, const std::string& from) = 0;
    virtual bool HasRewardedVideo(const std::string& adUnitId) const = 0;
    virtual std::vector<Reward> GetAvailableRewards(const std::string& adUnitId) const = 0;
    virtual void SelectReward(const std::string& adUnitId, const Reward& selectedReward) = 0;

    // What was asked, loaded and shown this run (the run report).
    virtual const AdStatistics& Statistics() const = 0;
};

}  // namespace Kettlebird::Bridgeloom
