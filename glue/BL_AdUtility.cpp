/*
 * Runs the cycle of requesting, showing and requesting again for rewarded videos and
 * interstitials, on top of the service layer's ad manager. The initial routine makes the first
 * requests; a show goes ahead only when an ad is ready, and is counted as it starts. The show
 * handlers pass the result to the listeners and then ask for the next ad. The unit and the manager
 * are looked up at each use, and without a manager the calls to it are skipped and the readiness
 * checks answer false.
 */
#include "glue/BL_AdUtility.h"

#include "bridgeloom/Bridgeloom.h"
#include "glue/AnalyticUtility.h"
#include "glue/BL_AppTrackingAnalyticUtility.h"
#include "progress/SaveManager.h"

namespace thumpyard {

namespace {

namespace BL = Kettlebird::Bridgeloom;

BL::IAdManager* Ads() { return BL::Bridgeloom::AdManager.get(); }

// The configuration's own text, so that asking for a unit copies nothing.
const std::string& FirstId(
    const std::vector<BL::Records::MoPubAdManagerConfig::AdInfo> BL::Records::MoPubAdManagerConfig::*list) {
    // Static because a reference to it is returned; a local string would be gone by the time the
    // caller read it.
    static const std::string none;
    const BL::Records::MoPubAdManagerConfig* config = BL::Bridgeloom::MoPubAdManagerConfig;
    // front() on an empty list is undefined, so a missing configuration and an empty list both end
    // here.
    if (!config || (config->*list).empty()) return none;
    return (config->*list).front().id;
}

}  // namespace

// The pointer to member names the list to read, so one lookup serves all three kinds of ad.
const std::string& BL_AdUtility::InterstitialUnit() {
    return FirstId(&BL::Records::MoPubAdManagerConfig::InterstitialAdUnits);
}
const std::string& BL_AdUtility::RewardedUnit() { return FirstId(&BL::Records::MoPubAdManagerConfig::RewardedAdUnits); }
const std::string& BL_AdUtility::BannerUnit() { return FirstId(&BL::Records::MoPubAdManagerConfig::BannerAdUnits); }

// ---- Rewarded videos ----

void BL_AdUtility::RequestRewardedAd() {
    if (Ads()) Ads()->RequestRewardedVideo(RewardedUnit());
}

bool BL_AdUtility::HasRewardedVideo() { return Ads() && Ads()->HasRewardedVideo(RewardedUnit()); }

bool BL_AdUtility::ShowRewardedAd(const std::string& from) {
    // This check also proves that the manager exists, which is why Ads() is used below without
    // another test.
    if (!HasRewardedVideo()) {
        RequestRewardedAd();
        return false;
    }
    BL_AppTrackingAnalyticUtility::SetRewardedAdCount();
    Ads()->ShowRewardedVideo(RewardedUnit(), from);
    // The save record is optional: without it the show still runs, still earns goal points and
    // still returns true.
    if (SaveManager* save = SaveManager::Instance) {
        // The record is updated before its count is read for the property, so the order of these
        // two calls matters.
        save->AddRewardedCount();
        AnalyticUtility::SetUserProperty(AnalyticUtility::PropertyLabel::RewardedPropertyLabel,
                                         save->state.rewardedCount, AnalyticUtility::RewardedList);
    }
    return true;
}

// Listeners hear the result first, and the next video is requested whatever that result was.
void BL_AdUtility::HandleRewardedAdShow(const std::string& unitId, const std::string& from, AdResult result) {
    OnRewardedAdWatched.Invoke(unitId, from, result);
    RequestRewardedAd();
}

// ---- Interstitials ----

void BL_AdUtility::RequestInterstitialAd() {
    if (Ads()) Ads()->RequestInterstitialAd(InterstitialUnit());
}

bool BL_AdUtility::IsInterstitialReady() { return Ads() && Ads()->IsInterstitialReady(InterstitialUnit()); }

// The same steps as ShowRewardedAd, but nothing is returned, so the caller is not told whether a
// show started.
void BL_AdUtility::ShowInterstitialAd() {
    if (!IsInterstitialReady()) {
        RequestInterstitialAd();
        return;
    }
    BL_AppTrackingAnalyticUtility::SetInterstitialAdCount();
    Ads()->ShowInterstitialAd(InterstitialUnit());
    if (SaveManager* save = SaveManager::Instance) {
        save->AddInterstitialCount();
        AnalyticUtility::SetUserProperty(AnalyticUtility::PropertyLabel::InterstitialPropertyLabel,
                                         save->state.interstitialCount, AnalyticUtility::InterstitialList);
    }
}

void BL_AdUtility::HandleInterstitialAdShow(const std::string& unitId, AdResult result) {
    OnInterstitialAdWatched.Invoke(unitId, result);
    RequestInterstitialAd();
}

// ---- Banners (nothing in the game shows one yet) ----

void BL_AdUtility::RequestBanner() {
    if (Ads()) Ads()->CreateBanner(BannerUnit(), BL::AdPosition::BottomCenter, BL::BannerType::Size320x50);
}

// A banner that is not ready is requested instead, and this call does not wait for it.
void BL_AdUtility::ShowBanner() {
    if (!Ads()) return;
    if (Ads()->IsBannerReady(BannerUnit()))
        Ads()->ShowBanner(BannerUnit());
    else
        RequestBanner();
}

void BL_AdUtility::HideBanner() {
    if (Ads() && Ads()->IsBannerReady(BannerUnit())) Ads()->HideBanner(BannerUnit());
}

// Both kinds share one wait, in real seconds. The manager is looked up only after it, so it need
// not exist when the routine starts.
engine::Routine BL_AdUtility::InitialAdRequestRoutine() {
    co_await engine::WaitRealSeconds(INITIAL_REQUEST_DELAY);
    RequestRewardedAd();
    RequestInterstitialAd();
}

}  // namespace thumpyard
