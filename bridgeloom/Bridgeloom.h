#pragma once
// The service hub: one persistent object that owns every service manager for the whole run,
// holds the service records, starts the services in their fixed order and routes four kinds of
// happening to them: consent changes, a new session, fresh remote settings and the application
// going to and coming back from the background.
//
// Creation (Awake): the remote settings are applied to the ad parameters, the rating service is
// made, attribution starts, the consent, SDK and notification handlers are subscribed and the
// day is counted. Start: mediation network, second network, ad parameters, cross-promotion,
// games services, the notification consent requirement, then the first session. Each start
// step runs on its own: one that fails is logged in the layer's form ("Bridgeloom - step ->
// why") and leaves its service off, and the steps after it still run.
//
// The managers live in the hub's static fields while its object lives; when the live hub is
// destroyed (the program's scene ends) they are released with it.

#include <memory>
#include <string>
#include <vector>

#include "bridgeloom/BridgeloomConfig.h"
#include "bridgeloom/ads/IAdManager.h"
#include "bridgeloom/analytics/IAnalyticManager.h"
#include "bridgeloom/attribution/IAppTrackingManager.h"
#include "bridgeloom/consent/Consent.h"
#include "bridgeloom/crosspromo/CrossPromotionManager.h"
#include "bridgeloom/games/ISocialPlatformManager.h"
#include "bridgeloom/share/IShareMediaManager.h"
#include "engine/core/Component.h"
#include "engine/core/SingleInstance.h"
#include "engine/core/Subscriptions.h"

namespace engine {
class RemoteSettings;
class WebRequests;
}  // namespace engine
namespace engine::sdk {
class IAdNetworkSdk;
class IAttributionSdk;
class IFacebookSdk;
class IFirebaseAnalyticsSdk;
class IGameAnalyticsSdk;
class IGamesServiceSdk;
class IMediationSdk;
class IPushSdk;
class INativeSharePlugin;
}  // namespace engine::sdk

namespace Kettlebird::Bridgeloom {

class RoutineRunner;
namespace Production {
class GDPRManager;
class NativeStore;
class NotificationManager;
class RatingSystem;
class RemoteSettingsManager;
}  // namespace Production

// What the platform gives the layer: the SDKs the production managers talk to, the
// remote-settings service, the web requests and the device's description.
struct BridgeloomPlatform {
    engine::sdk::IMediationSdk* mediationSdk = nullptr;
    engine::sdk::IAdNetworkSdk* adNetworkSdk = nullptr;
    engine::sdk::IAttributionSdk* attributionSdk = nullptr;
    engine::RemoteSettings* remoteSettings = nullptr;
    DeviceDescription device;
    engine::sdk::IGameAnalyticsSdk* gameAnalyticsSdk = nullptr;
    engine::sdk::IFirebaseAnalyticsSdk* firebaseSdk = nullptr;
    engine::sdk::IFacebookSdk* facebookSdk = nullptr;
    engine::WebRequests* webRequests = nullptr;  // none: cross-promotion asks for nothing
    engine::sdk::IGamesServiceSdk* gamesServiceSdk = nullptr;
    engine::sdk::IPushSdk* pushSdk = nullptr;
    engine::sdk::INativeSharePlugin* sharePlugin = nullptr;  // none: sharing does nothing
};

class Bridgeloom : public engine::Component, public engine::SingleInstance<Bridgeloom> {
public:
    static constexpr const char* version = "1.0.9";

    // Set before the hub's object wakes.
    Records::ServiceRecords records;
    BridgeloomPlatform platform;

    static std::unique_ptr<IAdManager> AdManager;
    static std::unique_ptr<IAnalyticManager> AnalyticManager;
    static std::unique_ptr<Production::CrossPromotionManager> CrossPromotionManager;
    static std::unique_ptr<Production::NotificationManager> NotificationManager;
    static std::unique_ptr<IAppTrackingManager> AppTrackingManager;
    static std::unique_ptr<ISocialPlatformManager> SocialPlatformManager;
    static std::unique_ptr<Production::RatingSystem> RatingSystem;
    static std::unique_ptr<Production::NativeStore> NativeStore;
    static std::unique_ptr<Production::RemoteSettingsManager> RemoteSettingsManager;
    static std::unique_ptr<Production::GDPRManager> GDPRManager;
    static std::unique_ptr<IShareMediaManager> ShareMediaManager;

    // The records chosen for this platform (always the Android ones), and the ad parameters
    // that remote settings overwrite; they belong to the live hub.
    static inline const Records::MoPubAdManagerConfig* MoPubAdManagerConfig = nullptr;
    static inline const Records::UnityAdsManagerConfig* UnityAdsManagerConfig = nullptr;
    static inline Records::AdManagerParametersConfig* AdManagerParametersConfig = nullptr;

    // Told that the store page was closed; nothing in this game raises or hears it.
    static inline engine::Event<> AppStoreClosedEvent;
    static void AppStoreClosed() { AppStoreClosedEvent.Invoke(); }

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    // Starts the push service; the game calls it when it decides to ask for permission.
    void InitializeNotificationManager();

    // The start steps that failed this run, by label.
    const std::vector<std::string>& FailedStartSteps() const { return failedStartSteps; }
    // Where the ad tuning in force came from: "services.json" (nothing remote read yet), the
    // remote settings' origin ("server", "stored", "file") or "default" (their encrypted default).
    const std::string& RemoteSettingsSource() const { return remoteSettingsSource; }

private:
    void CreateManagers();
    static void ReleaseManagers();
    RoutineRunner& NewRoutineRunner(const char* name);
    // Hands `text` to the remote settings manager; `source` names it when it is applied.
    void TakeRemoteSettings(const std::string& text, std::string source);
    void ApplyAdParameters();
    void Subscribe();
    // Runs one step of a sequence on its own: a failure is logged with the step's label and
    // the sequence goes on.
    template <class Step>
    bool RunStep(const char* label, Step&& step);

    void OnSessionChanged();
    void RemoteSettings_Updated();
    void GDPRManager_OnConsentStatusChangedEvent(Consent::Status oldStatus, Consent::Status newStatus,
                                                 bool canCollectPersonalInfo);
    void AdManager_OnSdkInitializedEvent(const std::string& adUnitId);
    void NotificationManager_OnInitialized();

    RoutineRunner* _crosspromoRoutineRunner = nullptr;
    RoutineRunner* _mopubRoutineRunner = nullptr;
    RoutineRunner* _unityAdsRoutineRunner = nullptr;
    std::vector<std::string> failedStartSteps;
    std::string remoteSettingsSource = "services.json";
    engine::Subscriptions subscriptions;
};

}  // namespace Kettlebird::Bridgeloom
