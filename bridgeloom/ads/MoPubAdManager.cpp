/*
 * Runs each full-screen ad unit as a small state machine: a request starts a routine that asks the
 * SDK for a load, the SDK's callbacks write the answer into the unit's record, and the routine,
 * watching that record, ends on a fill or goes round again. Interstitials and rewarded videos
 * share this code through two Kind objects, while banners keep their own maps and have no routine.
 * Requests need Initialize to have supplied the runner, the unit to be registered and the manager
 * to be switched on. Showing an ad resets its record, so the next one needs a new request.
 */
#include "bridgeloom/ads/MoPubAdManager.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "bridgeloom/BridgeloomSettings.h"
#include "bridgeloom/RoutineRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/DeviceFacts.h"
#include "engine/sdk/ads/MediationSdk.h"

namespace Kettlebird::Bridgeloom::Production {

namespace {

// The demand partner that takes the non-personalised-ads flag.
constexpr const char* NPA_PARTNER = "AdMob";

void Warn(const std::exception& e) { engine::Log::Warning(std::string("MopubAdManager - ") + e.what()); }

// Only a definite NotReachable counts as offline; any other kind of connection lets a load go
// ahead.
bool Online() { return engine::DeviceFacts::InternetReachability() != engine::NetworkReachability::NotReachable; }

// Whether `text` holds `lowerNeedle` (written in lower case) in any letter case.
bool HoldsFolded(std::string_view text, std::string_view lowerNeedle) {
    // Only the searched text is folded, so a capital letter in the needle could never match. The
    // cast matters because std::tolower is undefined for negative char values, which non-ASCII
    // bytes can give.
    const auto fold = [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; };
    return std::search(text.begin(), text.end(), lowerNeedle.begin(), lowerNeedle.end(), fold) != text.end();
}

}  // namespace

// Each Kind holds a reference into the caller's statistics, so that object has to outlive the
// manager. The starting interval list {0} makes every wait one second, since WaitSecondsAt raises
// 0 to the minimum.
MoPubAdManager::MoPubAdManager(engine::sdk::IMediationSdk& mediationSdk, AdStatistics& statistics)
    : sdk(mediationSdk),
      interstitial{"Interstitial", AdAnalyticEvents::AD_INT_REQ, statistics.interstitial, {}, {0}},
      rewarded{"Rewarded", AdAnalyticEvents::AD_REW_REQ, statistics.rewarded, {}, {0}} {}

// Members are destroyed in reverse order of declaration, so the subscriptions, declared last, go
// before the records that their callbacks use.
MoPubAdManager::~MoPubAdManager() = default;

// For example, "No ads found for this request" gives NO_FILL and "connection timed out" gives
// ERROR. The routine retries after both alike; the difference shows in the statistics and
// analytics.
AdRequestStatus MoPubAdManager::StatusForLoadError(std::string_view error) {
    const bool noFill = HoldsFolded(error, "no ads for ad unit") || HoldsFolded(error, "no ads found");
    return noFill ? AdRequestStatus::NO_FILL : AdRequestStatus::ERROR;
}

int32_t MoPubAdManager::WaitSecondsAt(const std::vector<int32_t>& intervals, size_t index) {
    // Without this check, size() - 1 would wrap around for an empty list and the lookup below
    // would read out of bounds.
    if (intervals.empty()) return SHORTEST_WAIT_SECONDS;
    // With {0, 15, 30}, index 0 gives 1 because of the minimum, index 1 gives 15, and index 7 is
    // clamped to the last entry and gives 30.
    return std::max(SHORTEST_WAIT_SECONDS, intervals[std::min(index, intervals.size() - 1)]);
}

void MoPubAdManager::Diagnose(const Kind& kind, std::string_view text) const {
    if (BridgeloomSettings::Logging())
        engine::Log::Info(std::string("MopubAdManager - ") + kind.text + " " + std::string(text));
}

// ---------------------------------------------------------------------------------------------
// Start-up and switches

void MoPubAdManager::Initialize(RoutineRunner& runner, const std::string& anyAdUnitId, bool isConsentGiven) {
    // A second start is refused before anything is touched, so the runner and the subscriptions of
    // the first one stay in place.
    if (sdk.IsSdkInitialized()) {
        engine::Log::Warning("MopubAdManager - the SDK is already initialized");
        return;
    }
    if (anyAdUnitId.empty()) {
        engine::Log::Warning("AnyAdUnitId is null");
        return;
    }
    engine::sdk::MediationSdkConfiguration configuration;
    configuration.adUnitId = anyAdUnitId;
    configuration.logLevel = engine::sdk::SdkLogLevel::None;
    configuration.allowLegitimateInterest = true;
    // The flag means non-personalised ads, so it is the inverse of consent: "0" when consent was
    // given, "1" when it was not.
    configuration.mediatedNetworks.push_back({NPA_PARTNER, {{"npa", isConsentGiven ? "0" : "1"}}});
    sdk.InitializeSdk(configuration);
    // Until this is set, Request returns at once and ResetUnit skips stopping a routine, so both
    // can be called before start-up.
    container = &runner;
    Subscribe();
}

bool MoPubAdManager::IsSdkInitialized() const { return sdk.IsSdkInitialized(); }
void MoPubAdManager::EnableLocationSupport(bool shouldUseLocation) { sdk.EnableLocationSupport(shouldUseLocation); }
void MoPubAdManager::ReportApplicationOpen(const std::string& iTunesAppId) { sdk.ReportApplicationOpen(iTunesAppId); }
std::string MoPubAdManager::GetSdkName() const { return sdk.GetSdkName(); }

void MoPubAdManager::Restart() {
    RestartInterstitial();
    RestartRewardedVideo();
    RestartBanner();
}

// ---------------------------------------------------------------------------------------------
// Request records

AdRequestData* MoPubAdManager::Find(Kind& kind, const std::string& adUnitId) {
    // The returned pointer goes into a std::map, so adding other units leaves it valid, but
    // clearing the map in a Disable call does not. The routine therefore looks its record up again
    // after each wait instead of keeping a pointer.
    const auto it = kind.requestMapping.find(adUnitId);
    return it == kind.requestMapping.end() ? nullptr : &it->second;
}

const AdRequestData* MoPubAdManager::Find(const Kind& kind, const std::string& adUnitId) const {
    const auto it = kind.requestMapping.find(adUnitId);
    return it == kind.requestMapping.end() ? nullptr : &it->second;
}

AdRequestStatus MoPubAdManager::RequestStatus(const std::string& adUnitId) const {
    // The kinds are searched in a fixed order, interstitial, rewarded, then banner, and the first
    // match answers. An id therefore has to belong to one kind only for its state to be
    // unambiguous.
    for (const Kind* kind : {&interstitial, &rewarded})
        if (const AdRequestData* data = Find(*kind, adUnitId)) return data->requestStatus;
    const auto banner = bannerAdUnitRequestMapping.find(adUnitId);
    return banner == bannerAdUnitRequestMapping.end() ? AdRequestStatus::NONE : banner->second.requestStatus;
}

void MoPubAdManager::SetRequestStatus(Kind& kind, const std::string& adUnitId, AdRequestStatus status) {
    // A unit that is not registered is skipped silently, so a late callback for a dropped unit
    // cannot bring its record back.
    if (AdRequestData* data = Find(kind, adUnitId)) data->requestStatus = status;
}

void MoPubAdManager::Register(Kind& kind, const std::vector<std::string>& adUnitIds) {
    // try_emplace leaves an existing record alone, so registering a unit twice keeps its state and
    // the handle of a routine that may be running.
    for (const std::string& id : adUnitIds)
        kind.requestMapping.try_emplace(id, AdRequestStatus::NONE, engine::RoutineHandle{});
}

void MoPubAdManager::ResetUnit(Kind& kind, const std::string& adUnitId) {
    AdRequestData* data = Find(kind, adUnitId);
    if (!data) return;
    // The routine is stopped before the state changes; if it lived on, it would take NONE for an
    // unfilled answer and start loading again.
    if (container) container->StopRoutine(data->requestRoutine);
    data->requestRoutine = {};
    data->requestStatus = AdRequestStatus::NONE;
}

void MoPubAdManager::RestartKind(Kind& kind) {
    // ResetUnit changes the record but adds or removes no entry, so the loop and the key passed by
    // reference both stay valid.
    for (auto& [id, data] : kind.requestMapping) ResetUnit(kind, id);
}

void MoPubAdManager::SetParameters(Kind& kind, const std::vector<int32_t>& requestWaitIntervals) {
    // Together with the initial {0}, this refusal keeps requestIntervals from ever being empty,
    // which the routine relies on when it computes size() - 1.
    if (requestWaitIntervals.empty()) {
        engine::Log::Warning(std::string("MopubAdManager - an empty ") + kind.text +
                             " interval list was given; the previous one stays in force");
        return;
    }
    // A running routine reads the list afresh on each round, so new intervals apply from its next
    // wait. If the new list is shorter, WaitSecondsAt clamps the old index.
    kind.requestIntervals = requestWaitIntervals;
}

void MoPubAdManager::SetInterstitialParameters(const std::vector<int32_t>& requestWaitIntervals) {
    SetParameters(interstitial, requestWaitIntervals);
}

void MoPubAdManager::SetRewardedVideoParameters(const std::vector<int32_t>& requestWaitIntervals) {
    SetParameters(rewarded, requestWaitIntervals);
}

// ---------------------------------------------------------------------------------------------
// The request routine

void MoPubAdManager::Request(Kind& kind, const std::string& adUnitId) {
    AdRequestData* data = Find(kind, adUnitId);
    // The check for a running routine keeps one routine per unit: repeated requests during a load
    // or a retry wait change nothing.
    if (!isEnabled || !data || !container || container->IsRoutineRunning(data->requestRoutine)) return;
    // No routine is running at this point, so a leftover failure state has nobody to clear it.
    // BeginRequest accepts only NONE or a fill that is no longer ready, and would otherwise refuse
    // the unit.
    if (data->requestStatus == AdRequestStatus::NO_FILL || data->requestStatus == AdRequestStatus::ERROR) {
        Diagnose(kind, std::string("request status changed from ") + AdRequestStatusName(data->requestStatus) +
                           " to NONE. Because request routine finished but somehow requestStatus stuck.");
        data->requestStatus = AdRequestStatus::NONE;
    }
    // The first step sets the state to REQUESTING through BeginRequest; the handle kept here is
    // what ResetUnit later uses to stop the routine.
    data->requestRoutine = container->StartRoutine(RequestRoutine(kind, adUnitId));
}

// The routine's first step: true when the unit needs a load, which is now under way.
bool MoPubAdManager::BeginRequest(Kind& kind, const std::string& adUnitId) {
    AdRequestData* data = Find(kind, adUnitId);
    if (!data) {
        Diagnose(kind, "AdUnitId not found : " + adUnitId);
        return false;
    }
    const AdRequestStatus status = data->requestStatus;
    // A FILLED record can be stale for rewarded videos, because HasRewardedVideo asks the SDK and
    // not the record. When the SDK no longer has the video, the unit is loaded again instead of
    // being reported as loaded.
    if (status == AdRequestStatus::NONE || (status == AdRequestStatus::FILLED && !IsReady(kind, adUnitId))) {
        Diagnose(kind, "request start");
        data->requestStatus = AdRequestStatus::REQUESTING;
        return true;
    }
    Diagnose(kind, status == AdRequestStatus::REQUESTING ? "already requesting"
                   : status == AdRequestStatus::FILLED
                       ? "already loaded"
                       : std::string("request couldn't start because requestStatus : ") + AdRequestStatusName(status));
    // A refused start ends the routine, so its handle is dropped here; the cleanup at the end of
    // RequestRoutine covers only routines that began a load.
    data->requestRoutine = {};
    return false;
}

void MoPubAdManager::Load(Kind& kind, const std::string& adUnitId) {
    // Counted before the SDK is called, so an attempt that throws is still an attempt, and also an
    // error.
    ++kind.statistics.attempts;
    try {
        // The kind is recognised by its address, so callers have to pass the member itself; a copy
        // of interstitial would be treated as rewarded.
        if (&kind == &interstitial)
            sdk.RequestInterstitialAd(adUnitId, "", "");
        else
            sdk.RequestRewardedVideo(adUnitId, nullptr, "", "", 99999.0, 99999.0, "");
        Diagnose(kind, "ad requested");
    } catch (const std::exception& e) {
        Warn(e);
        ++kind.statistics.errors;
        // The exception becomes an ERROR state, so the routine's wait for an answer ends at once
        // and the next round retries after the following interval.
        SetRequestStatus(kind, adUnitId, AdRequestStatus::ERROR);
    }
}

// The id is taken by value because the routine outlives the call that started it, and a reference
// to the caller's string could dangle after the first wait. The Kind reference is fine, since it
// names a member of this manager.
engine::Routine MoPubAdManager::RequestRoutine(Kind& kind, std::string adUnitId) {
    Diagnose(kind, "request routine enter");
    size_t index = 0;
    if (BeginRequest(kind, adUnitId)) {
        const engine::Time& clock = container->GetScene().time;
        // Each round waits for a connection, waits the interval, loads and then waits for the
        // answer; only a fill leaves the loop. Offline polling does not advance the index, so a
        // long spell without a connection uses up no retry steps.
        while (true) {
            while (!Online()) co_await engine::WaitRealSeconds(OFFLINE_POLL_SECONDS);
            co_await engine::WaitRealSeconds(static_cast<float>(WaitSecondsAt(kind.requestIntervals, index)));
            // An answer that came late, after its load had been given up, may have filled the unit.
            if (RequestStatus(adUnitId) == AdRequestStatus::FILLED) break;
            Load(kind, adUnitId);
            // Moves to the next interval and stays on the last one. With three entries the index
            // runs 0, 1, 2, 2, so a failing unit keeps retrying at the longest position reached.
            index = std::min(index + 1, kind.requestIntervals.size() - 1);
            // Unscaled time keeps running when the game slows or pauses its time scale, so the
            // limit still expires then. A load begun at 100.0 is given up at 130.0.
            const double deadline = clock.unscaledTime + LOAD_TIME_LIMIT_SECONDS;
            // The wait ends on any state other than REQUESTING, whether a callback, an exception
            // in Load or an expiry set it. The captured locals live in the routine's frame and so
            // last through the wait.
            co_await engine::WaitUntil([&] {
                return RequestStatus(adUnitId) != AdRequestStatus::REQUESTING || clock.unscaledTime >= deadline;
            });
            // Still REQUESTING means that the deadline ended the wait. No callback ran for this
            // attempt, so the error is counted and reported here, as OnFailed would do for an
            // answer.
            if (RequestStatus(adUnitId) == AdRequestStatus::REQUESTING) {
                engine::Log::Warning(std::string("MopubAdManager - ") + kind.text + " load of ad unit " + adUnitId +
                                     " had no answer within its time limit; it counts as an error");
                ++kind.statistics.errors;
                SetRequestStatus(kind, adUnitId, AdRequestStatus::ERROR);
                reporter.SendAdEvent(kind.requestEvent, AdRequestStatusName(AdRequestStatus::ERROR));
            }
            if (RequestStatus(adUnitId) == AdRequestStatus::FILLED) break;
            // Load does not set REQUESTING itself. Left at NO_FILL or ERROR, the state would make
            // the next wait for an answer end before the new answer came.
            SetRequestStatus(kind, adUnitId, AdRequestStatus::REQUESTING);
        }
        // Clears the handle so that a finished routine is not taken for a current one. The record
        // is looked up again because it may have been removed while the routine was waiting.
        if (AdRequestData* data = Find(kind, adUnitId)) data->requestRoutine = {};
    }
    Diagnose(kind, "request routine exit");
}

// ---------------------------------------------------------------------------------------------
// Interstitials

void MoPubAdManager::SetupInterstitial(const std::vector<std::string>& interstitialAdUnits) {
    if (interstitialAdUnits.empty()) return;
    // The plugins are loaded before the units are registered. EnableInterstitialAd only registers,
    // so it suits units whose plugins an earlier setup has already loaded.
    sdk.LoadInterstitialPluginsForAdUnits(interstitialAdUnits);
    Register(interstitial, interstitialAdUnits);
}

bool MoPubAdManager::IsReady(const Kind& kind, const std::string& adUnitId) const {
    return &kind == &interstitial ? IsInterstitialReady(adUnitId) : HasRewardedVideo(adUnitId);
}

bool MoPubAdManager::IsInterstitialReady(const std::string& adUnitId) const {
    const AdRequestData* data = Find(interstitial, adUnitId);
    // Readiness comes from the record alone, so it depends on the loaded and expired callbacks
    // keeping the record current.
    return isEnabled && data && data->requestStatus == AdRequestStatus::FILLED;
}

void MoPubAdManager::ShowInterstitialAd(const std::string& adUnitId) {
    // A unit that is not ready ends here with no result event, so a caller waiting for one has to
    // check readiness first.
    if (!IsInterstitialReady(adUnitId)) return;
    try {
        reporter.SendAdEvent(AdAnalyticEvents::AD_INT_START);
        reporter.SendInterstitialAttribution();
        // Analytics and the count come before the SDK call, so a show that then throws is included
        // in them and is followed by an ERROR result.
        ++interstitial.statistics.shown;
        sdk.ShowInterstitialAd(adUnitId);
        // The ad is used up once handed over. Going from FILLED to NONE keeps it from being
        // offered twice and lets the next request load a new one.
        ResetUnit(interstitial, adUnitId);
    } catch (const std::exception& e) {
        Warn(e);
        // The unit is reset before the result goes out, so that the request the result asks
        // for is not the one the reset stops.
        ResetUnit(interstitial, adUnitId);
        OnInterstitialShowEvent.Invoke(adUnitId, AdResult::ERROR);
    }
}

void MoPubAdManager::DestroyInterstitialAd(const std::string& adUnitId) { ResetUnit(interstitial, adUnitId); }

void MoPubAdManager::DisableInterstitialAd() {
    // The routines are stopped first because their handles live in the records; clearing the map
    // first would lose the means to stop them.
    RestartInterstitial();
    interstitial.requestMapping.clear();
}

void MoPubAdManager::EnableInterstitialAd(const std::vector<std::string>& interstitialAdUnits) {
    Register(interstitial, interstitialAdUnits);
}

// ---------------------------------------------------------------------------------------------
// Rewarded videos (rich-media units included)

void MoPubAdManager::SetupRewardedVideo(const std::vector<std::string>& rewardedAdUnits) {
    if (rewardedAdUnits.empty()) return;
    sdk.LoadRewardedVideoPluginsForAdUnits(rewardedAdUnits);
    for (const std::string& id : rewardedAdUnits) {
        // A known unit is skipped whole, so a repeated setup does not overwrite an outcome that is
        // still waiting for its video to close.
        if (Find(rewarded, id)) continue;
        Register(rewarded, {id});
        rewardedAdUnitResultMapping[id] = AdResult::NONE;
    }
}

bool MoPubAdManager::HasRewardedVideo(const std::string& adUnitId) const {
    if (!isEnabled || !Find(rewarded, adUnitId)) return false;
    try {
        // The SDK is asked directly because a loaded video can stop being available while its
        // record still says FILLED. A throwing SDK counts as having no video.
        return sdk.HasRewardedVideo(adUnitId);
    } catch (const std::exception& e) {
        Warn(e);
        return false;
    }
}

void MoPubAdManager::ShowRewardedVideo(const std::string& adUnitId, const std::string& from) {
    if (!HasRewardedVideo(adUnitId)) return;
    // Stored before the SDK call, because both the error path below and the close callback read
    // it. There is one label for all units, so the latest show decides what the result carries.
    rewardedShowFrom = from;
    try {
        reporter.SendAdEvent(AdAnalyticEvents::AD_REW_START);
        reporter.SendRewardedAttribution();
        ++rewarded.statistics.shown;
        sdk.ShowRewardedVideo(adUnitId, "");
        ResetUnit(rewarded, adUnitId);
    } catch (const std::exception& e) {
        Warn(e);
        ResetUnit(rewarded, adUnitId);
        OnRewardedVideoShowEvent.Invoke(adUnitId, rewardedShowFrom, AdResult::ERROR);
    }
}

std::vector<Reward> MoPubAdManager::GetAvailableRewards(const std::string& adUnitId) const {
    std::vector<Reward> rewards;
    for (const engine::sdk::MediationReward& r : sdk.GetAvailableRewards(adUnitId))
        rewards.push_back({r.label, r.amount});
    return rewards;
}

void MoPubAdManager::SelectReward(const std::string& adUnitId, const Reward& selectedReward) {
    sdk.SelectReward(adUnitId, {selectedReward.Label, selectedReward.Amount});
}

// ---------------------------------------------------------------------------------------------
// Banners: loaded by the SDK itself, never retried here

void MoPubAdManager::SetupBanner(const std::vector<std::string>& bannerAdUnits) {
    if (bannerAdUnits.empty()) return;
    sdk.LoadBannerPluginsForAdUnits(bannerAdUnits);
    EnableBanner(bannerAdUnits);
}

void MoPubAdManager::EnableBanner(const std::vector<std::string>& bannerAdUnits) {
    for (const std::string& id : bannerAdUnits) {
        // An id that is already known keeps its load state and its shown flag; only a new one gets
        // the defaults.
        if (!bannerAdUnitRequestMapping.try_emplace(id, AdRequestStatus::NONE, engine::RoutineHandle{}).second)
            continue;
        // The flag starts true although nothing is loaded yet. IsBannerShown also demands a filled
        // record, so the banner counts as shown from the moment its load succeeds.
        bannerAdUnitShownMapping[id] = true;
    }
}

void MoPubAdManager::CreateBanner(const std::string& adUnitId, AdPosition position, BannerType /*bannerType*/) {
    if (!isEnabled || !bannerAdUnitRequestMapping.count(adUnitId)) return;
    sdk.CreateBanner(adUnitId, position);
}

bool MoPubAdManager::IsBannerReady(const std::string& adUnitId) const {
    const auto it = bannerAdUnitRequestMapping.find(adUnitId);
    return it != bannerAdUnitRequestMapping.end() && it->second.requestStatus == AdRequestStatus::FILLED;
}

bool MoPubAdManager::IsBannerShown(const std::string& adUnitId) const {
    const auto shown = bannerAdUnitShownMapping.find(adUnitId);
    return IsBannerReady(adUnitId) && shown != bannerAdUnitShownMapping.end() && shown->second;
}

void MoPubAdManager::ShowBanner(const std::string& adUnitId) {
    if (!isEnabled) return;
    sdk.ShowBanner(adUnitId, true);
    // The flag follows only loaded banners; for one still loading, the SDK gets the call while the
    // record keeps its default.
    if (IsBannerReady(adUnitId)) bannerAdUnitShownMapping[adUnitId] = true;
}

void MoPubAdManager::HideBanner(const std::string& adUnitId) {
    // Unlike ShowBanner, this does not check isEnabled, so a visible banner can still be hidden
    // after ads were switched off.
    sdk.ShowBanner(adUnitId, false);
    if (IsBannerReady(adUnitId)) bannerAdUnitShownMapping[adUnitId] = false;
}

void MoPubAdManager::RefreshBanner(const std::string& adUnitId, const std::string& keywords) {
    sdk.RefreshBanner(adUnitId, keywords, "");
}

void MoPubAdManager::DestroyBanner(const std::string& adUnitId) {
    const auto it = bannerAdUnitRequestMapping.find(adUnitId);
    if (it != bannerAdUnitRequestMapping.end()) {
        if (it->second.requestStatus != AdRequestStatus::NONE) sdk.DestroyBanner(adUnitId);
        // The record is reset rather than erased, so the unit stays registered and CreateBanner
        // accepts it again.
        it->second.requestStatus = AdRequestStatus::NONE;
    }
    if (const auto shown = bannerAdUnitShownMapping.find(adUnitId); shown != bannerAdUnitShownMapping.end())
        shown->second = true;
}

void MoPubAdManager::RestartBanner() {
    for (auto& [id, data] : bannerAdUnitRequestMapping) {
        if (container) container->StopRoutine(data.requestRoutine);
        // DestroyBanner only looks entries up and changes their values, so calling it inside this
        // loop does not disturb the iteration.
        DestroyBanner(id);
    }
}

void MoPubAdManager::DisableBanner() {
    RestartBanner();
    bannerAdUnitRequestMapping.clear();
    bannerAdUnitShownMapping.clear();
}

// ---------------------------------------------------------------------------------------------
// SDK callbacks, subscribed once

void MoPubAdManager::Subscribe() {
    // Initialize can get this far again while the SDK still reports itself as not initialized.
    // Without the guard each callback would then run twice, doubling counts and results.
    if (eventsSubscribed) return;
    eventsSubscribed = true;
    subscriptions.Add(sdk.OnSdkInitializedEvent,
                      [this](const std::string& unit) { OnMoPubSdkInitializedEvent.Invoke(unit); });
    SubscribeFullScreen();
    SubscribeRewarded();
    SubscribeBanners();
}

void MoPubAdManager::SubscribeFullScreen() {
    subscriptions.Add(sdk.OnInterstitialLoadedEvent, [this](const std::string& unit) { OnLoaded(interstitial, unit); });
    subscriptions.Add(sdk.OnInterstitialFailedEvent, [this](const std::string& unit, const std::string& error) {
        OnFailed(interstitial, unit, error);
    });
    subscriptions.Add(sdk.OnInterstitialDismissedEvent, [this](const std::string& unit) {
        reporter.SendAdEvent(AdAnalyticEvents::AD_INT_SHOW, AdResultName(AdResult::CLOSE));
        // A dismissed interstitial has no richer outcome than CLOSE. Its record was already reset
        // when it was shown, so a listener can request the next ad from inside this event.
        OnInterstitialShowEvent.Invoke(unit, AdResult::CLOSE);
    });
    subscriptions.Add(sdk.OnInterstitialExpiredEvent,
                      [this](const std::string& unit) { SetRequestStatus(interstitial, unit, AdRequestStatus::NONE); });
}

void MoPubAdManager::SubscribeRewarded() {
    subscriptions.Add(sdk.OnRewardedVideoLoadedEvent, [this](const std::string& unit) { OnLoaded(rewarded, unit); });
    subscriptions.Add(sdk.OnRewardedVideoFailedEvent,
                      [this](const std::string& unit, const std::string& error) { OnFailed(rewarded, unit, error); });
    subscriptions.Add(sdk.OnRewardedVideoExpiredEvent, [this](const std::string& unit) {
        if (!Find(rewarded, unit)) return;
        SetRequestStatus(rewarded, unit, AdRequestStatus::NONE);
        // An expired rewarded video is requested again at once, whereas an expired interstitial
        // only returns to NONE and waits for the next request. The state has to be NONE first, or
        // the new routine could find the unit still filled.
        RequestRewardedVideo(unit);
    });
    // A playback failure or an earned reward is only noted here. The result goes out when the
    // video closes, so the listener gets one result per close.
    subscriptions.Add(sdk.OnRewardedVideoFailedToPlayEvent,
                      [this](const std::string& unit, const std::string&) { SetOutcome(unit, AdResult::ERROR); });
    subscriptions.Add(sdk.OnRewardedVideoReceivedRewardEvent, [this](const std::string& unit, const std::string&,
                                                                     float) { SetOutcome(unit, AdResult::REWARD); });
    subscriptions.Add(sdk.OnRewardedVideoClosedEvent, [this](const std::string& unit) { OnRewardedVideoClosed(unit); });
}

void MoPubAdManager::SubscribeBanners() {
    subscriptions.Add(sdk.OnAdLoadedEvent, [this](const std::string& unit, float) {
        const auto it = bannerAdUnitRequestMapping.find(unit);
        if (it == bannerAdUnitRequestMapping.end()) return;
        it->second.requestStatus = AdRequestStatus::FILLED;
        reporter.SendAdEvent(AdAnalyticEvents::AD_BANNER_REQ, AdRequestStatusName(AdRequestStatus::FILLED));
    });
    subscriptions.Add(sdk.OnAdFailedEvent, [this](const std::string& unit, const std::string& error) {
        const auto it = bannerAdUnitRequestMapping.find(unit);
        if (it != bannerAdUnitRequestMapping.end()) {
            it->second.requestStatus = StatusForLoadError(error);
            reporter.SendAdEvent(AdAnalyticEvents::AD_BANNER_REQ, AdRequestStatusName(it->second.requestStatus));
        }
        // A failed load puts the flag back to its default, so the next banner that loads counts as
        // shown even if the previous one had been hidden.
        if (const auto shown = bannerAdUnitShownMapping.find(unit); shown != bannerAdUnitShownMapping.end())
            shown->second = true;
    });
}

void MoPubAdManager::OnLoaded(Kind& kind, const std::string& adUnitId) {
    // Answers for units dropped by a Disable call are ignored, so they reach neither the
    // statistics nor the analytics.
    if (!Find(kind, adUnitId)) return;
    // This state change is what the routine is waiting for: it sees FILLED and ends without
    // another attempt.
    SetRequestStatus(kind, adUnitId, AdRequestStatus::FILLED);
    kind.statistics.CountAnswer(AdRequestStatus::FILLED);
    reporter.SendAdEvent(kind.requestEvent, AdRequestStatusName(AdRequestStatus::FILLED));
}

void MoPubAdManager::OnFailed(Kind& kind, const std::string& adUnitId, const std::string& error) {
    if (!Find(kind, adUnitId)) return;
    const AdRequestStatus status = StatusForLoadError(error);
    // The routine sees that the state is no longer REQUESTING, goes back to the next interval and
    // tries again.
    SetRequestStatus(kind, adUnitId, status);
    kind.statistics.CountAnswer(status);
    reporter.SendAdEvent(kind.requestEvent, AdRequestStatusName(status));
}

void MoPubAdManager::SetOutcome(const std::string& adUnitId, AdResult outcome) {
    if (const auto it = rewardedAdUnitResultMapping.find(adUnitId); it != rewardedAdUnitResultMapping.end())
        it->second = outcome;
}

void MoPubAdManager::OnRewardedVideoClosed(const std::string& adUnitId) {
    const auto it = rewardedAdUnitResultMapping.find(adUnitId);
    if (it == rewardedAdUnitResultMapping.end()) return;
    if (OnRewardedVideoShowEvent.HasSubscribers()) {
        // An outcome still at NONE means the video was closed early and becomes CLOSE. For
        // example, a reward followed by the close gives REWARD, and a close alone gives CLOSE.
        const AdResult result = it->second == AdResult::REWARD  ? AdResult::REWARD
                                : it->second == AdResult::ERROR ? AdResult::ERROR
                                                                : AdResult::CLOSE;
        reporter.SendAdEvent(AdAnalyticEvents::AD_REW_SHOW, AdResultName(result));
        OnRewardedVideoShowEvent.Invoke(adUnitId, rewardedShowFrom, result);
    }
    // Cleared for the next show, whether or not anyone listened; otherwise a reward from this
    // video would be reported again when a later one is closed early.
    it->second = AdResult::NONE;
}

}  // namespace Kettlebird::Bridgeloom::Production
