#pragma once
// Push notifications: registers the game with the push SDK, passes the player's privacy consent
// on, and turns the SDK's notifications into the layer's KBOS records. The hub makes the SDK
// wait for consent at start; the game starts the manager itself, through
// Bridgeloom::InitializeNotificationManager, when it decides to ask for permission.

#include "bridgeloom/BridgeloomConfig.h"
#include "bridgeloom/notifications/NotificationRecords.h"
#include "engine/core/Event.h"

namespace engine::sdk {
class IPushSdk;
struct PushNotification;
struct PushOpenedResult;
}  // namespace engine::sdk

namespace Kettlebird::Bridgeloom::Production {

class NotificationManager {
public:
    explicit NotificationManager(engine::sdk::IPushSdk& sdk) : sdk(sdk) {}

    engine::Event<const KBOSNotification&> OnNotificationReceived;
    engine::Event<const KBOSNotificationOpenedResult&> OnNotificationOpened;
    engine::Event<> OnInitialized;

    // Once per run; a second call warns "SDK already initialized." and changes nothing.
    void Initialize(const Records::NotificationManagerConfig& config);
    bool IsInitialized() const { return isInitialized; }
    void SetRequiresUserPrivacyConsent(bool requiresUserPrivacyConsent);
    void UserDidProvideConsent(bool consentProvided);
    bool UserProvidedConsent() const;
    void InFocusDisplayType(KBOSInFocusDisplayOption displayOption);
    KBOSPermissionSubscriptionState GetPermissionSubscriptionState() const;
    void PromptLocation();
    void SetLocationShared(bool shared);

    static KBOSNotification Translate(const engine::sdk::PushNotification& n);
    static KBOSNotificationOpenedResult Translate(const engine::sdk::PushOpenedResult& r);

    // The note a notification may carry for the game; cleared at initialisation.
    static inline std::string extraMessage;

private:
    engine::sdk::IPushSdk& sdk;
    // Per run: the push SDK is started at most once.
    bool isInitialized = false;
};

}  // namespace Kettlebird::Bridgeloom::Production
