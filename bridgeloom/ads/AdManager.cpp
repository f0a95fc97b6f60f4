/*
 * Passes the game's ad calls to two network managers and brings their results back through one set
 * of events. The constructor creates and subscribes to both networks; InitializeMoPub and
 * InitializeUnityAds then start them separately. Requests and results are counted here in the
 * statistics object that the networks also receive.
 */
#include "bridgeloom/ads/AdManager.h"

#include <exception>

#include "bridgeloom/ads/MoPubAdManager.h"
#include "bridgeloom/ads/UnityAdsManager.h"

namespace Kettlebird::Bridgeloom::Production {

namespace {

std::vector<std::string> Ids(const std::vector<Records::MoPubAdManagerConfig::AdInfo>& units) {
    std::vector<std::string> ids;
    for (const auto& unit : units) ids.push_back(unit.id);
    return ids;
}

}  // namespace

// Inside this class the plain names mean the members, so the network classes need the Production::
// prefix. Relay runs in the body because it needs both networks to exist.
AdManager::AdManager(engine::sdk::IMediationSdk& mediationSdk, engine::sdk::IAdNetworkSdk& adNetworkSdk)
    : MoPubAdManager(std::make_unique<Production::MoPubAdManager>(mediationSdk, statistics)),
      UnityAdsManager(std::make_unique<Production::UnityAdsManager>(adNetworkSdk, statistics)) {
    Relay();
}

// Members go in reverse order of declaration: subscriptions before the networks whose events it
// refers to, and statistics after them.
AdManager::~AdManager() = default;

void AdManager::Relay() {
    subscriptions.Add(MoPubAdManager->OnMoPubSdkInitializedEvent,
                      [this](const std::string& unit) { OnSdkInitializedEvent.Invoke(unit); });
    // One handler serves both networks, and it counts before it relays, so a listener that reads
    // Statistics() finds its own result included.
    const auto interstitialResult = [this](const std::string& unit, AdResult result) {
        statistics.interstitial.CountResult(result);
        OnInterstitialShowEvent.Invoke(unit, result);
    };
    const auto rewardedResult = [this](const std::string& unit, const std::string& from, AdResult result) {
        statistics.rewarded.CountResult(result);
        OnRewardedVideoShowEvent.Invoke(unit, from, result);
    };
    subscriptions.Add(MoPubAdManager->OnInterstitialShowEvent, interstitialResult);
    subscriptions.Add(UnityAdsManager->OnInterstitialShowEvent, interstitialResult);
    subscriptions.Add(MoPubAdManager->OnRewardedVideoShowEvent, rewardedResult);
    subscriptions.Add(UnityAdsManager->OnRewardedShowEvent, rewardedResult);
}

void AdManager::InitializeMoPub(RoutineRunner& container, const Records::MoPubAdManagerConfig& config,
                                bool isConsentGiven) {
    // The lists are kept because EnableInterstitial and EnableBanner hand them to the network
    // again later.
    interstitialMoPubAdUnits = Ids(config.InterstitialAdUnits);
    rewardedVideoMoPubAdUnits = Ids(config.RewardedAdUnits);
    bannerMoPubAdUnits = Ids(config.BannerAdUnits);
    rewardedRichMediaMoPubAdUnits = Ids(config.RichMediaAdUnits);
    // Initialize is called at most once, with the first id found in this order: with no
    // interstitial units and rewarded units "a" and "b", it gets "a". If all four lists are empty
    // it is not called.
    for (const auto* ids :
         {&interstitialMoPubAdUnits, &rewardedVideoMoPubAdUnits, &bannerMoPubAdUnits, &rewardedRichMediaMoPubAdUnits})
        if (!ids->empty()) {
            MoPubAdManager->Initialize(container, ids->front(), isConsentGiven);
            break;
        }
    try {
        MoPubAdManager->SetupInterstitial(interstitialMoPubAdUnits);
        MoPubAdManager->SetupRewardedVideo(rewardedVideoMoPubAdUnits);
        MoPubAdManager->SetupBanner(bannerMoPubAdUnits);
        // Rich media units are registered as rewarded videos, so they are requested and shown
        // through the rewarded calls.
        MoPubAdManager->SetupRewardedVideo(rewardedRichMediaMoPubAdUnits);
    } catch (const std::exception&) {
        // An SDK that refuses its plug-ins leaves those units unregistered; the rest work on.
    }
}

void AdManager::InitializeUnityAds(RoutineRunner& /*container*/, const Records::UnityAdsManagerConfig& config) {
    UnityAdsManager->Initialize(config.gameId, config.interstitialPlacement, config.rewardedPlacement);
}

void AdManager::Restart() { MoPubAdManager->Restart(); }

void AdManager::RequestInterstitialAd(const std::string& adUnitId) {
    // Counted even while interstitials are disabled, as this path does not look at
    // isInterstitialDisabled.
    ++statistics.interstitial.requests;
    MoPubAdManager->RequestInterstitialAd(adUnitId);
}

void AdManager::ShowInterstitialAd(const std::string& adUnitId) {
    // A disabled show ends silently; the failed start event is only for the case where neither
    // network is ready.
    if (isInterstitialDisabled) return;
    // The unit id matters only to the mediation network; the second network is asked and shown
    // without one.
    if (MoPubAdManager->IsInterstitialReady(adUnitId))
        MoPubAdManager->ShowInterstitialAd(adUnitId);
    else if (UnityAdsManager->IsInterstitialReady())
        UnityAdsManager->ShowInterstitial();
    else
        reporter.SendAdEvent(AdAnalyticEvents::AD_INT_START_FAIL);
}

bool AdManager::IsInterstitialReady(const std::string& adUnitId) const {
    if (isInterstitialDisabled) return false;
    return MoPubAdManager->IsInterstitialReady(adUnitId) || UnityAdsManager->IsInterstitialReady();
}

void AdManager::DisableInterstitial() {
    MoPubAdManager->DisableInterstitialAd();
    // The call above reaches only the mediation network; this flag is what also holds back the
    // second one in the show and ready checks.
    isInterstitialDisabled = true;
}

void AdManager::EnableInterstitial() {
    MoPubAdManager->EnableInterstitialAd(interstitialMoPubAdUnits);
    isInterstitialDisabled = false;
}

void AdManager::RequestRewardedVideo(const std::string& adUnitId) {
    ++statistics.rewarded.requests;
    MoPubAdManager->RequestRewardedVideo(adUnitId);
}

void AdManager::ShowRewardedVideo(const std::string& adUnitId, const std::string& from) {
    if (MoPubAdManager->HasRewardedVideo(adUnitId))
        MoPubAdManager->ShowRewardedVideo(adUnitId, from);
    else if (UnityAdsManager->IsRewardedReady())
        UnityAdsManager->ShowRewarded(from);
    else
        reporter.SendAdEvent(AdAnalyticEvents::AD_REW_START_FAIL);
}

bool AdManager::HasRewardedVideo(const std::string& adUnitId) const {
    // Asks the networks the same questions as ShowRewardedVideo, so the two must change together
    // or a ready answer could end in a failed start.
    return MoPubAdManager->HasRewardedVideo(adUnitId) || UnityAdsManager->IsRewardedReady();
}

}  // namespace Kettlebird::Bridgeloom::Production
