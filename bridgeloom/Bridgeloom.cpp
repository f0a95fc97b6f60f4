/*
 * Builds the service managers, starts them and passes events between them. Awake does everything
 * that must exist before a service runs; Start then initialises the services, and from there on
 * the work is done by handlers held in `subscriptions`. A non-null AdManager is the sign that
 * Awake got through its SDK check, and Start, OnApplicationPause and OnDestroy all test it. Remote
 * settings are written into the hub's own ad parameter record, and ApplyAdParameters then pushes
 * that record to the AdManager. Consent travels from the mediation SDK's initialisation, through
 * the GDPRManager, to analytics and push.
 */
#include "bridgeloom/Bridgeloom.h"

#include <exception>

#include "bridgeloom/BridgeloomLogger.h"
#include "bridgeloom/BridgeloomSettings.h"
#include "bridgeloom/RoutineRunner.h"
#include "bridgeloom/SessionCounter.h"
#include "bridgeloom/ads/AdManager.h"
#include "bridgeloom/analytics/AnalyticManager.h"
#include "bridgeloom/attribution/AppTrackingManager.h"
#include "bridgeloom/consent/GDPRManager.h"
#include "bridgeloom/consent/NativeStore.h"
#include "bridgeloom/consent/RatingSystem.h"
#include "bridgeloom/consent/RemoteSettingsManager.h"
#include "bridgeloom/games/SocialPlatformManager.h"
#include "bridgeloom/notifications/NotificationManager.h"
#include "bridgeloom/share/ShareMediaManager.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/RemoteSettings.h"

namespace Kettlebird::Bridgeloom {

std::unique_ptr<IAdManager> Bridgeloom::AdManager;
std::unique_ptr<IAnalyticManager> Bridgeloom::AnalyticManager;
std::unique_ptr<Production::CrossPromotionManager> Bridgeloom::CrossPromotionManager;
std::unique_ptr<Production::NotificationManager> Bridgeloom::NotificationManager;
std::unique_ptr<IAppTrackingManager> Bridgeloom::AppTrackingManager;
std::unique_ptr<ISocialPlatformManager> Bridgeloom::SocialPlatformManager;
std::unique_ptr<Production::RatingSystem> Bridgeloom::RatingSystem;
std::unique_ptr<Production::NativeStore> Bridgeloom::NativeStore;
std::unique_ptr<Production::RemoteSettingsManager> Bridgeloom::RemoteSettingsManager;
std::unique_ptr<Production::GDPRManager> Bridgeloom::GDPRManager;
std::unique_ptr<IShareMediaManager> Bridgeloom::ShareMediaManager;

template <class Step>
bool Bridgeloom::RunStep(const char* label, Step&& step) {
    // Exceptions not derived from std::exception are not caught here and reach the caller. The
    // result tells Start which labels to record; the other callers ignore it.
    try {
        step();
        return true;
    } catch (const std::exception& e) {
        BridgeloomLogger::LogError(label, e.what());
        return false;
    }
}

// ---------------------------------------------------------------------------------------------
// Creation

void Bridgeloom::Awake() {
    // A second hub removes itself before touching any static. Its OnDestroy then finds that
    // Instance is another object and leaves the live hub's managers alone.
    if (!ClaimInstance()) {
        DestroySelf();
        return;
    }
    // These nine pointers are dereferenced without further checks in CreateManagers and below.
    // webRequests and sharePlugin are not tested, because null is a valid value for them.
    // Returning here leaves AdManager null and nothing subscribed, so Start and OnApplicationPause
    // do nothing.
    if (!platform.mediationSdk || !platform.adNetworkSdk || !platform.attributionSdk || !platform.remoteSettings ||
        !platform.gameAnalyticsSdk || !platform.firebaseSdk || !platform.facebookSdk || !platform.gamesServiceSdk ||
        !platform.pushSdk) {
        BridgeloomLogger::LogError("the hub was given no SDKs to run its services on; the services stay off");
        return;
    }
    GetObject().name = "Bridgeloom";
    SessionCounter::ResetForNewRun();
    BridgeloomSettings::Load(records.BridgeloomSettings);
    // The three static pointers refer to records inside this hub, so they are valid only as long
    // as it lives; ReleaseManagers sets them back to null.
    MoPubAdManagerConfig = &records.AndroidMoPubAdManagerConfig;
    UnityAdsManagerConfig = &records.AndroidUnityAdsManagerConfig;
    AdManagerParametersConfig = &records.AdManagerParametersConfig;
    // Has to come before TakeRemoteSettings and Subscribe, which both dereference the managers
    // made here.
    CreateManagers();

    _crosspromoRoutineRunner = &NewRoutineRunner("CrossPromotionRoutineRunner");
    _unityAdsRoutineRunner = &NewRoutineRunner("UnityAdsRoutineRunner");
    _mopubRoutineRunner = &NewRoutineRunner("MoPubRoutineRunner");

    // What is applied at start is already the remote tuning, or the encrypted default.
    const std::string published = platform.remoteSettings->GetString(records.RemoteSettingsConfig.remoteSettingsKey);
    // An empty string counts as nothing published. Either way only the record changes at this
    // point; the AdManager gets the values when Start calls ApplyAdParameters.
    if (!published.empty())
        TakeRemoteSettings(published, engine::RemoteSettings::OriginName(platform.remoteSettings->ValuesOrigin()));
    else
        TakeRemoteSettings(records.RemoteSettingsConfig.defaultSettings, "default");
    // Made here and not in CreateManagers, but released with the others in ReleaseManagers.
    RatingSystem =
        std::make_unique<Production::RatingSystem>(records.RatingSystemConfig, records.applicationIdentifier);
    // A failure here is logged but not listed in FailedStartSteps, which holds only the labels
    // from Start.
    RunStep("AppTrackingManager", [this] { AppTrackingManager->Initialize(records.AppTrackingManagerConfig); });
    Subscribe();
    SessionCounter::DayCountCalculation();
    // Must be in place before Start calls SessionCounter::Start, or the first session would not
    // reach OnSessionChanged. A change raised by the day count just above is not heard.
    subscriptions.Add(SessionCounter::OnSessionCountChanged, [this] { OnSessionChanged(); });
}

void Bridgeloom::CreateManagers() {
    AdManager = std::make_unique<Production::AdManager>(*platform.mediationSdk, *platform.adNetworkSdk);
    AnalyticManager = std::make_unique<Production::AnalyticManager>(
        Production::AnalyticManager::Sdks{*platform.gameAnalyticsSdk, *platform.firebaseSdk, *platform.facebookSdk});
    // The callback looks up the static NativeStore only when it is called, which is why this
    // manager can be made before the store exists.
    CrossPromotionManager = std::make_unique<Production::CrossPromotionManager>(
        platform.device,
        CrossPromotionPlatform{platform.webRequests, [](const std::string& url) { NativeStore->OpenStore(url); }});
    NotificationManager = std::make_unique<Production::NotificationManager>(*platform.pushSdk);
    AppTrackingManager = std::make_unique<Production::AppTrackingManager>(*platform.attributionSdk);
    SocialPlatformManager = std::make_unique<Production::SocialPlatformManager>(*platform.gamesServiceSdk);
    NativeStore = std::make_unique<Production::NativeStore>();
    // Receives the same record that the static AdManagerParametersConfig points to, so settings it
    // accepts are seen by the next ApplyAdParameters.
    RemoteSettingsManager = std::make_unique<Production::RemoteSettingsManager>(
        records.RemoteSettingsConfig.securityKey, records.AdManagerParametersConfig);
    GDPRManager = std::make_unique<Production::GDPRManager>(*platform.mediationSdk);
    // The game's activity, as the plug-in is told where a share comes from.
    ShareMediaManager = std::make_unique<Production::ShareMediaManager>(platform.sharePlugin, records.applicationIdentifier);
}

// Releases in the reverse of the order in CreateManagers, with RatingSystem fitted in between. The
// subscriptions must be cleared first, since their handlers use these managers unchecked.
void Bridgeloom::ReleaseManagers() {
    ShareMediaManager.reset();
    GDPRManager.reset();
    RemoteSettingsManager.reset();
    NativeStore.reset();
    RatingSystem.reset();
    SocialPlatformManager.reset();
    AppTrackingManager.reset();
    NotificationManager.reset();
    CrossPromotionManager.reset();
    AnalyticManager.reset();
    AdManager.reset();
    MoPubAdManagerConfig = nullptr;
    UnityAdsManagerConfig = nullptr;
    AdManagerParametersConfig = nullptr;
}

// Puts each runner on a named object of its own below the hub, so every service that needs one has
// a separate runner.
RoutineRunner& Bridgeloom::NewRoutineRunner(const char* name) {
    return GetScene().CreateObject(name, &GetObject()).AddComponent<RoutineRunner>();
}

// The handlers capture `this` and use the static managers, so they may run only between
// CreateManagers and the Clear in OnDestroy.
void Bridgeloom::Subscribe() {
    subscriptions.Add(platform.remoteSettings->Updated, [this] { RemoteSettings_Updated(); });
    subscriptions.Add(GDPRManager->OnConsentStatusChanged, [this](Consent::Status o, Consent::Status n, bool can) {
        GDPRManager_OnConsentStatusChangedEvent(o, n, can);
    });
    subscriptions.Add(AdManager->OnSdkInitializedEvent,
                      [this](const std::string& unit) { AdManager_OnSdkInitializedEvent(unit); });
    subscriptions.Add(NotificationManager->OnInitialized, [this] { NotificationManager_OnInitialized(); });
}

void Bridgeloom::OnDestroy() {
    if (Instance != this) return;
    // Comes first so that no event can call a handler while the managers are being released.
    subscriptions.Clear();
    // AdManager is null when Awake stopped for want of an SDK; there is then nothing to release,
    // but the instance must still be given up.
    if (AdManager) ReleaseManagers();
    ReleaseInstance();
}

// ---------------------------------------------------------------------------------------------
// Start

void Bridgeloom::Start() {
    if (!AdManager) return;
    // Keeps the label of a failed step and carries on. With the second network failing, for
    // example, failedStartSteps holds "UnityAdsManager" and the ad parameters are still applied.
    const auto step = [this](const char* label, auto&& run) {
        if (!RunStep(label, run)) failedStartSteps.emplace_back(label);
    };
    // The runner and the record were set in Awake. The consent flag is read now, at the moment the
    // step runs, not when Awake ran.
    step("MoPubAdManager", [this] {
        AdManager->InitializeMoPub(*_mopubRoutineRunner, *MoPubAdManagerConfig,
                                   Production::GDPRManager::BL_GDPR_CONSENT());
    });
    step("UnityAdsManager", [this] { AdManager->InitializeUnityAds(*_unityAdsRoutineRunner, *UnityAdsManagerConfig); });
    // Follows both network steps and pushes the values as Awake left them, whether from
    // services.json, the published settings or the encrypted default.
    step("AdManagerParameters", [this] { ApplyAdParameters(); });
    step("CrossPromotionManager",
         [this] { CrossPromotionManager->Initialize(*_crosspromoRoutineRunner, records.CrossPromotionConfig); });
    step("SocialPlatformManager", [] { SocialPlatformManager->Initialize(false); });
    step("NotificationManager", [] { NotificationManager->SetRequiresUserPrivacyConsent(true); });
    // Comes last because the session change it raises runs OnSessionChanged, which asks
    // CrossPromotionManager for an ad and restarts the AdManager; both need their own steps above
    // to have run.
    step("SessionCounter", [] { SessionCounter::Start(); });
}

// Copies the whole record to the AdManager, so it can be called again after any change. Start and
// RemoteSettings_Updated are its two callers, and both rely on the managers being there.
void Bridgeloom::ApplyAdParameters() {
    const Records::AdManagerParametersConfig& p = *AdManagerParametersConfig;
    AdManager->SetInterstitialParameters(p.interstitialRequestWaitIntervals);
    AdManager->SetRewardedVideoParameters(p.rewardedRequestWaitIntervals);
    AdManager->SetUnityAdsStatus(p.unityAdsEnabled);
    AdManager->SetMopubStatus(p.mopubEnabled);
}

void Bridgeloom::InitializeNotificationManager() {
    // Does nothing while there are no managers, so the game may call it even when the hub came up
    // without its SDKs. Once the service reports that it is ready,
    // NotificationManager_OnInitialized gives it the consent.
    if (NotificationManager) NotificationManager->Initialize(records.NotificationManagerConfig);
}

// ---------------------------------------------------------------------------------------------
// What the hub routes

void Bridgeloom::OnSessionChanged() {
    // Three separate steps, so a failed ad request prevents neither the restart nor the settings
    // fetch. Settings that arrive from the fetch come back through RemoteSettings_Updated.
    RunStep("CrossPromotionManager", [] { CrossPromotionManager->RequestAd(SessionCounter::SessionCount()); });
    RunStep("AdManager", [] { AdManager->Restart(); });
    RunStep("RemoteSettings", [this] { platform.remoteSettings->ForceUpdate(); });
}

void Bridgeloom::TakeRemoteSettings(const std::string& text, std::string source) {
    // The source changes only when the manager accepts the text. If "stored" settings are in force
    // and a "server" text is refused, the source still reads "stored".
    if (RemoteSettingsManager->SetEncryptedString(text)) remoteSettingsSource = std::move(source);
}

void Bridgeloom::RemoteSettings_Updated() {
    TakeRemoteSettings(platform.remoteSettings->GetString(records.RemoteSettingsConfig.remoteSettingsKey),
                       engine::RemoteSettings::OriginName(platform.remoteSettings->ValuesOrigin()));
    // Runs even when the new text was refused; it then just hands over the values already in the
    // record.
    ApplyAdParameters();
    engine::Log::Info("remote setting from update");
}

void Bridgeloom::GDPRManager_OnConsentStatusChangedEvent(Consent::Status /*oldStatus*/, Consent::Status /*newStatus*/,
                                                         bool canCollectPersonalInfo) {
    // A push service that is not up yet is skipped here, because NotificationManager_OnInitialized
    // passes the consent on once it is.
    if (NotificationManager->IsInitialized()) NotificationManager->UserDidProvideConsent(canCollectPersonalInfo);
    if (canCollectPersonalInfo) {
        // Analytics is initialised only on the first consent. Later changes just switch it on or
        // off, and without consent this handler never initialises it.
        if (!AnalyticManager->IsInitialized()) AnalyticManager->Initialize();
        AnalyticManager->EnableAnalytics();
    } else {
        AnalyticManager->DisableAnalytics();
    }
    Production::GDPRManager::SetBL_GDPR_CONSENT(canCollectPersonalInfo);
}

void Bridgeloom::AdManager_OnSdkInitializedEvent(const std::string& /*adUnitId*/) {
    // When the dialog is due, the answer arrives later through OnConsentStatusChanged. When it is
    // not and collection is allowed, the handler is called directly to start analytics. In the
    // remaining case nothing happens and analytics stays as it is. The statuses passed make no
    // difference, since the handler reads only the flag.
    if (GDPRManager->ShouldShowConsentDialog())
        GDPRManager->ShowConsentDialog();
    else if (GDPRManager->CanCollectPersonalInfo())
        GDPRManager_OnConsentStatusChangedEvent(Consent::Status::Unknown, GDPRManager->GetCurrentConsentStatus(), true);
}

void Bridgeloom::NotificationManager_OnInitialized() {
    NotificationManager->UserDidProvideConsent(
        GDPRManager->ShouldShowConsentDialog() ? GDPRManager->CanCollectPersonalInfo() : true);
}

void Bridgeloom::OnApplicationPause(bool paused) {
    // A pause can reach a hub that has no managers, and the calls below would then dereference
    // null.
    if (!AdManager) return;
    SocialPlatformManager->OnApplicationPause(paused);
    SessionCounter::OnApplicationPause(paused);
    AnalyticManager->OnApplicationPause(paused);
}

}  // namespace Kettlebird::Bridgeloom
