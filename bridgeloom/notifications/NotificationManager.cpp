/*
 * Starts the push SDK, relays consent, display and location settings to it, and republishes its
 * notifications as KBOS records. Initialize registers two handlers; when the SDK calls one, its
 * record goes through Translate and out through the matching event. The settings calls go straight
 * to the SDK without looking at isInitialized, so consent can be required before the start.
 */
#include "bridgeloom/notifications/NotificationManager.h"

#include "engine/core/Log.h"
#include "engine/sdk/notifications/PushSdk.h"

namespace Kettlebird::Bridgeloom::Production {

void NotificationManager::Initialize(const Records::NotificationManagerConfig& config) {
    if (isInitialized) {
        engine::Log::Warning("SDK already initialized.");
        return;
    }
    // This string is static and so shared by all instances; clearing it before the handlers are
    // registered keeps a note set by an early notification from being wiped.
    extraMessage.clear();
    sdk.StartInit(config.appId, config.projectNumber);
    // Both handlers hold `this`, so the manager must outlive the SDK's use of them.
    sdk.HandleNotificationReceived(
        [this](const engine::sdk::PushNotification& n) { OnNotificationReceived.Invoke(Translate(n)); });
    sdk.HandleNotificationOpened(
        [this](const engine::sdk::PushOpenedResult& r) { OnNotificationOpened.Invoke(Translate(r)); });
    // While the game is in front its notifications are not shown; they still reach the game.
    InFocusDisplayType(KBOSInFocusDisplayOption::None);
    sdk.EndInit();
    // Set before the event, so that a listener asking IsInitialized gets true and one calling
    // Initialize again gets the warning instead of a second start.
    isInitialized = true;
    OnInitialized.Invoke();
}

void NotificationManager::SetRequiresUserPrivacyConsent(bool required) { sdk.SetRequiresUserPrivacyConsent(required); }
void NotificationManager::UserDidProvideConsent(bool provided) { sdk.UserDidProvideConsent(provided); }
bool NotificationManager::UserProvidedConsent() const { return sdk.UserProvidedConsent(); }
void NotificationManager::InFocusDisplayType(KBOSInFocusDisplayOption option) {
    // The enumeration's number is passed unchanged, so its values must stay equal to the SDK's.
    sdk.InFocusDisplaying(static_cast<int32_t>(option));
}
void NotificationManager::PromptLocation() { sdk.PromptLocation(); }
void NotificationManager::SetLocationShared(bool shared) { sdk.SetLocationShared(shared); }

KBOSPermissionSubscriptionState NotificationManager::GetPermissionSubscriptionState() const {
    const engine::sdk::PushPermissionSubscriptionState s = sdk.GetPermissionSubscriptionState();
    KBOSPermissionSubscriptionState k;
    // These braces fill the members by position: reordering fields in the KBOS structs could swap
    // values of the same type, such as userId and pushToken, without a compile error.
    k.permissionStatus = {s.hasPrompted, static_cast<KBOSNotificationPermission>(s.permissionStatus)};
    k.subscriptionStatus = {s.userSubscriptionSetting, s.userId, s.pushToken, s.subscribed};
    k.emailSubscriptionStatus = {s.emailUserId, s.emailAddress, s.emailSubscribed};
    return k;
}

KBOSNotification NotificationManager::Translate(const engine::sdk::PushNotification& n) {
    KBOSNotification k;
    k.isAppInFocus = n.isAppInFocus;
    k.shown = n.shown;
    k.silentNotification = n.silentNotification;
    k.androidNotificationId = n.androidNotificationId;
    // DisplayType counts in the opposite direction to KBOSInFocusDisplayOption: None is 2 here but
    // 0 there, so the two must not be cast into each other.
    k.displayType = static_cast<KBOSNotification::DisplayType>(n.displayType);
    const engine::sdk::PushPayload& p = n.payload;
    KBOSNotificationPayload& q = k.payload;
    q.notificationID = p.notificationID;
    q.sound = p.sound;
    q.title = p.title;
    q.body = p.body;
    q.subtitle = p.subtitle;
    q.launchURL = p.launchURL;
    q.additionalData = p.additionalData;
    q.actionButtons = p.actionButtons;
    q.contentAvailable = p.contentAvailable;
    q.badge = p.badge;
    q.smallIcon = p.smallIcon;
    q.largeIcon = p.largeIcon;
    q.bigPicture = p.bigPicture;
    q.smallIconAccentColor = p.smallIconAccentColor;
    q.ledColor = p.ledColor;
    q.lockScreenVisibility = p.lockScreenVisibility;
    q.groupKey = p.groupKey;
    q.groupMessage = p.groupMessage;
    q.fromProjectNumber = p.fromProjectNumber;
    return k;
}

KBOSNotificationOpenedResult NotificationManager::Translate(const engine::sdk::PushOpenedResult& r) {
    KBOSNotificationOpenedResult k;
    k.action = {r.action.actionID, static_cast<KBOSNotificationAction::ActionType>(r.action.type)};
    // Picks the overload above, so an opened notification carries the same fields as a received
    // one.
    k.notification = Translate(r.notification);
    return k;
}

}  // namespace Kettlebird::Bridgeloom::Production
