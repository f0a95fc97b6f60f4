/*
 * Guards and reports ad shows for one SDK. Initialize stores the two placement ids, and both show
 * methods read them back through the shared IsReady check. A show that passes its guards sends a
 * start event and attribution and raises its counter before the SDK is called; the SDK's callback
 * then maps the outcome to an AdResult, reports it and invokes the show event.
 */
#include "bridgeloom/ads/UnityAdsManager.h"

#include <exception>

#include "bridgeloom/BridgeloomSettings.h"
#include "engine/core/Log.h"
#include "engine/sdk/ads/AdNetworkSdk.h"

namespace Kettlebird::Bridgeloom::Production {

AdResult UnityAdsManager::InterstitialResult(engine::sdk::ShowResult result) {
    return result == engine::sdk::ShowResult::Failed ? AdResult::ERROR : AdResult::CLOSE;
}

AdResult UnityAdsManager::RewardedResult(engine::sdk::ShowResult result) {
    switch (result) {
        case engine::sdk::ShowResult::Finished: return AdResult::REWARD;
        case engine::sdk::ShowResult::Failed: return AdResult::ERROR;
        case engine::sdk::ShowResult::Skipped: return AdResult::CLOSE;
    }
    // A value outside the three cases counts as closed, so it never pays a reward.
    return AdResult::CLOSE;
}

void UnityAdsManager::Initialize(const std::string& gameId, const std::string& interstitial,
                                 const std::string& rewarded) {
    // A repeated call on a running SDK leaves the stored placement ids unchanged.
    if (sdk.IsInitialized()) {
        engine::Log::Warning("UnityAdsManager is already initialized");
        return;
    }
    interstitialPlacement = interstitial;
    rewardedPlacement = rewarded;
    if (!sdk.IsSupported()) return;
    // Initialize can run again while the SDK is still not up; the check keeps a second listener
    // from logging each state change twice.
    if (subscriptions.Empty())
        subscriptions.Add(sdk.OnPlacementStateChanged, [](const std::string& placement, engine::sdk::PlacementState,
                                                          engine::sdk::PlacementState next) {
            if (BridgeloomSettings::Logging())
                engine::Log::Info("UnityAdsManager - placement " + placement + " is now in state " +
                                  std::to_string(static_cast<int>(next)));
        });
    try {
        sdk.Initialize(gameId, false);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("UnityAdsManager - ") + e.what());
    }
}

bool UnityAdsManager::IsInitialized() const { return sdk.IsInitialized(); }

bool UnityAdsManager::IsReady(const std::string& placement) const {
    return isEnabled && sdk.IsInitialized() && sdk.IsReady(placement);
}

void UnityAdsManager::ShowInterstitial() {
    if (!IsInterstitialReady() || !sdk.HasShowableContent(interstitialPlacement)) return;
    reporter.SendAdEvent(AdAnalyticEvents::AD_INT_START);
    reporter.SendInterstitialAttribution();
    // Counted before the outcome is known, so a show that ends in ERROR is included.
    ++statistics.interstitial.shown;
    // The callback captures this, so the manager must outlive a running show.
    sdk.Show(interstitialPlacement, [this](engine::sdk::ShowResult shown) {
        const AdResult result = InterstitialResult(shown);
        reporter.SendAdEvent(AdAnalyticEvents::AD_INT_SHOW, AdResultName(result));
        OnInterstitialShowEvent.Invoke(interstitialPlacement, result);
    });
}

void UnityAdsManager::ShowRewarded(const std::string& from) {
    if (!IsRewardedReady()) return;
    // Kept in a member because the callback reads it when the show ends, when the caller's string
    // may be gone.
    rewardedShowFrom = from;
    if (!sdk.HasShowableContent(rewardedPlacement)) return;
    reporter.SendAdEvent(AdAnalyticEvents::AD_REW_START);
    reporter.SendRewardedAttribution();
    ++statistics.rewarded.shown;
    sdk.Show(rewardedPlacement, [this](engine::sdk::ShowResult shown) {
        const AdResult result = RewardedResult(shown);
        reporter.SendAdEvent(AdAnalyticEvents::AD_REW_SHOW, AdResultName(result));
        OnRewardedShowEvent.Invoke(rewardedPlacement, rewardedShowFrom, result);
    });
}

}  // namespace Kettlebird::Bridgeloom::Production
