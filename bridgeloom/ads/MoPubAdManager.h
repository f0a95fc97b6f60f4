#pragma once
// The mediation network's manager. One request record per ad unit; interstitials and rewarded
// videos load through a retrying request routine per unit, waiting the seconds of the interval
// list between attempts (1, 15, 30, 30 ... by default) and polling once a second while the
// device is offline; the SDK's callbacks become request states, show results and analytics
// events.
//
// Beyond the layer's first version: a load whose answer has not come after
// LOAD_TIME_LIMIT_SECONDS counts as an error, so one lost answer cannot wedge its unit; an
// empty interval list leaves the previous one in force and waits below a second count as a
// second, so that remote settings cannot make a busy loop.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "bridgeloom/ads/AdEventReporter.h"
#include "bridgeloom/ads/AdStatistics.h"
#include "bridgeloom/ads/IMoPubAdManager.h"
#include "engine/core/Subscriptions.h"

namespace engine::sdk {
class IMediationSdk;
}

namespace Kettlebird::Bridgeloom::Production {

class MoPubAdManager : public IMoPubAdManager {
public:
    static constexpr const char* NETWORK_LABEL = "MEDIATION";
    static constexpr float LOAD_TIME_LIMIT_SECONDS = 30.0f;
    static constexpr float OFFLINE_POLL_SECONDS = 1.0f;
    static constexpr int32_t SHORTEST_WAIT_SECONDS = 1;

    MoPubAdManager(engine::sdk::IMediationSdk& sdk, AdStatistics& statistics);
    ~MoPubAdManager() override;

    void Initialize(RoutineRunner& container, const std::string& anyAdUnitId, bool isConsentGiven) override;
    bool IsSdkInitialized() const override;
    void EnableLocationSupport(bool shouldUseLocation) override;
    void ReportApplicationOpen(const std::string& iTunesAppId) override;
    std::string GetSdkName() const override;
    void SetStatus(bool enabled) override { isEnabled = enabled; }
    void Restart() override;
    void RestartInterstitial() override { RestartKind(interstitial); }
    void RestartRewardedVideo() override { RestartKind(rewarded); }
    void RestartBanner() override;

    void SetupBanner(const std::vector<std::string>& bannerAdUnits) override;
    void CreateBanner(const std::string& adUnitId, AdPosition position, BannerType bannerType) override;
    bool IsBannerReady(const std::string& adUnitId) const override;
    bool IsBannerShown(const std::string& adUnitId) const override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;
    void RefreshBanner(const std::string& adUnitId, const std::string& keywords) override;
    void DestroyBanner(const std::string& adUnitId) override;
    void DisableBanner() override;
    void EnableBanner(const std::vector<std::string>& bannerAdUnits) override;
    bool IsBannerEnabled() const override { return !bannerAdUnitRequestMapping.empty(); }

    void SetupInterstitial(const std::vector<std::string>& interstitialAdUnits) override;
    void SetInterstitialParameters(const std::vector<int32_t>& requestWaitIntervals) override;
    void RequestInterstitialAd(const std::string& adUnitId) override { Request(interstitial, adUnitId); }
    void ShowInterstitialAd(const std::string& adUnitId) override;
    bool IsInterstitialReady(const std::string& adUnitId) const override;
    void DestroyInterstitialAd(const std::string& adUnitId) override;
    void DisableInterstitialAd() override;
    void EnableInterstitialAd(const std::vector<std::string>& interstitialAdUnits) override;
    bool IsInterstitialEnabled() const override { return !interstitial.requestMapping.empty(); }

    void SetupRichMedia(const std::vector<std::string>& richMediaAdUnits) override {
        SetupRewardedVideo(richMediaAdUnits);
    }
    void SetupRewardedVideo(const std::vector<std::string>& rewardedAdUnits) override;
    void SetRewardedVideoParameters(const std::vector<int32_t>& requestWaitIntervals) override;
    void RequestRewardedVideo(const std::string& adUnitId) override { Request(rewarded, adUnitId); }
    void ShowRewardedVideo(const std::string& adUnitId, const std::string& from) override;
    bool HasRewardedVideo(const std::string& adUnitId) const override;
    std::vector<Reward> GetAvailableRewards(const std::string& adUnitId) const override;
    void SelectReward(const std::string& adUnitId, const Reward& selectedReward) override;

    AdRequestStatus RequestStatus(const std::string& adUnitId) const override;

    // The no-fill rule: an error text that holds "no ads for ad unit" or "no ads found", in any
    // letter case, is NO_FILL; any other is ERROR.
    static AdRequestStatus StatusForLoadError(std::string_view error);
    // The seconds the wait at `index` of `intervals` lasts: the last entry past the end, never
    // below SHORTEST_WAIT_SECONDS.
    static int32_t WaitSecondsAt(const std::vector<int32_t>& intervals, size_t index);

private:
    // The request records of one kind of full-screen ad, so that both kinds run the same code.
    struct Kind {
        const char* text;  // "Interstitial", "Rewarded": the start of its diagnostics
        AdAnalyticEvents requestEvent;
        AdKindStatistics& statistics;
        std::map<std::string, AdRequestData> requestMapping;
        std::vector<int32_t> requestIntervals{0};  // until the hub sets them
    };

    void Register(Kind& kind, const std::vector<std::string>& adUnitIds);
    void Request(Kind& kind, const std::string& adUnitId);
    engine::Routine RequestRoutine(Kind& kind, std::string adUnitId);
    bool BeginRequest(Kind& kind, const std::string& adUnitId);
    void Load(Kind& kind, const std::string& adUnitId);
    bool IsReady(const Kind& kind, const std::string& adUnitId) const;
    void ResetUnit(Kind& kind, const std::string& adUnitId);
    void RestartKind(Kind& kind);
    static void SetParameters(Kind& kind, const std::vector<int32_t>& requestWaitIntervals);
    AdRequestData* Find(Kind& kind, const std::string& adUnitId);
    const AdRequestData* Find(const Kind& kind, const std::string& adUnitId) const;
    void SetRequestStatus(Kind& kind, const std::string& adUnitId, AdRequestStatus status);

    void Subscribe();
    void SubscribeFullScreen();
    void SubscribeRewarded();
    void SubscribeBanners();
    void OnLoaded(Kind& kind, const std::string& adUnitId);
    void OnFailed(Kind& kind, const std::string& adUnitId, const std::string& error);
    void OnRewardedVideoClosed(const std::string& adUnitId);
    void SetOutcome(const std::string& adUnitId, AdResult outcome);
    void Diagnose(const Kind& kind, std::string_view text) const;

    engine::sdk::IMediationSdk& sdk;
    AdEventReporter reporter{NETWORK_LABEL};
    RoutineRunner* container = nullptr;
    bool isEnabled = false;
    bool eventsSubscribed = false;
    Kind interstitial;
    Kind rewarded;
    std::map<std::string, AdRequestData> bannerAdUnitRequestMapping;
    std::map<std::string, bool> bannerAdUnitShownMapping;
    std::map<std::string, AdResult> rewardedAdUnitResultMapping;
    std::string rewardedShowFrom;
    engine::Subscriptions subscriptions;
};

}  // namespace Kettlebird::Bridgeloom::Production
