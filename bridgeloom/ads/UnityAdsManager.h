#pragma once
#include <string>

#include "bridgeloom/ads/AdEventReporter.h"
#include "bridgeloom/ads/AdStatistics.h"
#include "bridgeloom/ads/IUnityAdsManager.h"
#include "engine/core/Subscriptions.h"

namespace engine::sdk {
class IAdNetworkSdk;
enum class ShowResult;
}  // namespace engine::sdk

namespace Kettlebird::Bridgeloom::Production {

// The second ad network: switched off until remote settings switch it on; its SDK keeps its two
// placements loaded by itself, and this manager turns a finished show into an AdResult, an
// analytics event and a show event that carries the placement id.
class UnityAdsManager : public IUnityAdsManager {
public:
    static constexpr const char* NETWORK_LABEL = "UNITY";

    UnityAdsManager(engine::sdk::IAdNetworkSdk& sdk, AdStatistics& statistics) : sdk(sdk), statistics(statistics) {}

    void Initialize(const std::string& gameId, const std::string& interstitialPlacement,
                    const std::string& rewardedPlacement) override;
    bool IsInitialized() const override;
    void SetStatus(bool enabled) override { isEnabled = enabled; }
    bool IsInterstitialReady() const override { return IsReady(interstitialPlacement); }
    void ShowInterstitial() override;
    bool IsRewardedReady() const override { return IsReady(rewardedPlacement); }
    void ShowRewarded(const std::string& from) override;

    // Finished and skipped interstitials close; failed ones err. Rewarded: finished pays,
    // skipped closes, failed errs.
    static AdResult InterstitialResult(engine::sdk::ShowResult result);
    static AdResult RewardedResult(engine::sdk::ShowResult result);

private:
    bool IsReady(const std::string& placement) const;

    engine::sdk::IAdNetworkSdk& sdk;
    AdStatistics& statistics;
    AdEventReporter reporter{NETWORK_LABEL};
    std::string interstitialPlacement, rewardedPlacement;
    std::string rewardedShowFrom;
    bool isEnabled = false;
    engine::Subscriptions subscriptions;
};

}  // namespace Kettlebird::Bridgeloom::Production
