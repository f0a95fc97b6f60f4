#pragma once
// The ad facade in front of the two networks: requests go to the mediation network; a show
// goes to the mediation network when it is ready, else to the second network when that is
// ready, else it is reported as a failed start. The networks' show events are relayed
// unchanged.

#include <memory>
#include <string>
#include <vector>

#include "bridgeloom/ads/AdEventReporter.h"
#include "bridgeloom/ads/IAdManager.h"
#include "bridgeloom/ads/IMoPubAdManager.h"
#include "bridgeloom/ads/IUnityAdsManager.h"
#include "engine/core/Subscriptions.h"

namespace engine::sdk {
class IAdNetworkSdk;
class IMediationSdk;
}  // namespace engine::sdk

namespace Kettlebird::Bridgeloom::Production {

class AdManager : public IAdManager {
    AdStatistics statistics;  // first: the networks count into it

public:
    // Creates the two network managers, the mediation network first, on these SDKs.
    AdManager(engine::sdk::IMediationSdk& mediationSdk, engine::sdk::IAdNetworkSdk& adNetworkSdk);
    ~AdManager() override;

    void InitializeMoPub(RoutineRunner& container, const Records::MoPubAdManagerConfig& config,
                         bool isConsentGiven) override;
    void InitializeUnityAds(RoutineRunner& container, const Records::UnityAdsManagerConfig& config) override;
    bool IsMoPubSdkInitialized() const override { return MoPubAdManager->IsSdkInitialized(); }
    bool IsUnityAdsSdkInitialized() const override { return UnityAdsManager->IsInitialized(); }
    void ReportApplicationOpen(const std::string& iTunesAppId) override {
        MoPubAdManager->ReportApplicationOpen(iTunesAppId);
    }
    void SetUnityAdsStatus(bool enabled) override { UnityAdsManager->SetStatus(enabled); }
    void SetMopubStatus(bool enabled) override { MoPubAdManager->SetStatus(enabled); }
    void Restart() override;

    void CreateBanner(const std::string& adUnitId, AdPosition position, BannerType bannerType) override {
        MoPubAdManager->CreateBanner(adUnitId, position, bannerType);
    }
    bool IsBannerReady(const std::string& adUnitId) const override { return MoPubAdManager->IsBannerReady(adUnitId); }
    bool IsBannerShown(const std::string& adUnitId) const override { return MoPubAdManager->IsBannerShown(adUnitId); }
    void ShowBanner(const std::string& adUnitId) override { MoPubAdManager->ShowBanner(adUnitId); }
    void HideBanner(const std::string& adUnitId) override { MoPubAdManager->HideBanner(adUnitId); }
    void DestroyBanner(const std::string& adUnitId) override { MoPubAdManager->DestroyBanner(adUnitId); }
    bool IsBannerEnabled() const override { return MoPubAdManager->IsBannerEnabled(); }
    void DisableBanner() override { MoPubAdManager->DisableBanner(); }
    void EnableBanner() override { MoPubAdManager->EnableBanner(bannerMoPubAdUnits); }

    void SetInterstitialParameters(const std::vector<int32_t>& requestWaitIntervals) override {
        MoPubAdManager->SetInterstitialParameters(requestWaitIntervals);
    }
    void RequestInterstitialAd(const std::string& adUnitId) override;
    void ShowInterstitialAd(const std::string& adUnitId) override;
    bool IsInterstitialReady(const std::string& adUnitId) const override;
    void DisableInterstitial() override;
    void EnableInterstitial() override;
    bool IsInterstitialEnabled() const override { return !isInterstitialDisabled; }

    void SetRewardedVideoParameters(const std::vector<int32_t>& requestWaitIntervals) override {
        MoPubAdManager->SetRewardedVideoParameters(requestWaitIntervals);
    }
    void RequestRewardedVideo(const std::string& adUnitId) override;
    void ShowRewardedVideo(const std::string& adUnitId, const std::string& from) override;
    bool HasRewardedVideo(const std::string& adUnitId) const override;
    std::vector<Reward> GetAvailableRewards(const std::string& adUnitId) const override {
        return MoPubAdManager->GetAvailableRewards(adUnitId);
    }
    void SelectReward(const std::string& adUnitId, const Reward& selectedReward) override {
        MoPubAdManager->SelectReward(adUnitId, selectedReward);
    }

    const AdStatistics& Statistics() const override { return statistics; }

    // The two networks; owned by the facade for the whole run.
    std::unique_ptr<IMoPubAdManager> MoPubAdManager;
    std::unique_ptr<IUnityAdsManager> UnityAdsManager;

private:
    void Relay();

    AdEventReporter reporter;  // the facade's events carry no network label
    std::vector<std::string> interstitialMoPubAdUnits, rewardedVideoMoPubAdUnits, bannerMoPubAdUnits,
        rewardedRichMediaMoPubAdUnits;
    bool isInterstitialDisabled = false;
    engine::Subscriptions subscriptions;
};

}  // namespace Kettlebird::Bridgeloom::Production
