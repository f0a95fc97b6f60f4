#pragma once
// What the service layer asks of a push-notification SDK, and the SDK's records. The records'
// enumerations are kept as the SDK numbers them (plain integers here); the layer passes them
// through unchanged.

#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace engine::sdk {

struct PushPayload {
    std::string notificationID, sound, title, body, subtitle, launchURL;
    std::map<std::string, nlohmann::json> additionalData, actionButtons;
    bool contentAvailable = false;
    int32_t badge = 0;
    std::string smallIcon, largeIcon, bigPicture, smallIconAccentColor, ledColor;
    int32_t lockScreenVisibility = 1;
    std::string groupKey, groupMessage, fromProjectNumber;
};

struct PushNotification {
    // How the SDK displayed it: Notification 0, InAppAlert 1, None 2.
    enum DisplayType : int32_t { Notification = 0, InAppAlert = 1, None = 2 };
    bool isAppInFocus = false;
    bool shown = false;
    bool silentNotification = false;
    int32_t androidNotificationId = 0;
    int32_t displayType = None;
    PushPayload payload;
};

struct PushAction {
    enum ActionType : int32_t { Opened = 0, ActionTaken = 1 };
    std::string actionID;
    int32_t type = Opened;
};

struct PushOpenedResult {
    PushAction action;
    PushNotification notification;
};

struct PushPermissionSubscriptionState {
    bool hasPrompted = false;
    int32_t permissionStatus = 0;  // NotDetermined 0, Denied 1, Authorized 2
    bool userSubscriptionSetting = false;
    std::string userId, pushToken;
    bool subscribed = false;
    std::string emailUserId, emailAddress;
    bool emailSubscribed = false;
};

class IPushSdk {
public:
    // How notifications appear while the app is in front: None 0, InAppAlert 1, Notification 2.
    enum InFocusDisplay : int32_t { DisplayNone = 0, DisplayInAppAlert = 1, DisplayNotification = 2 };

    virtual ~IPushSdk() = default;
    virtual void StartInit(const std::string& appId, const std::string& projectNumber) = 0;
    virtual void HandleNotificationReceived(std::function<void(const PushNotification&)> handler) = 0;
    virtual void HandleNotificationOpened(std::function<void(const PushOpenedResult&)> handler) = 0;
    virtual void InFocusDisplaying(int32_t option) = 0;
    virtual void EndInit() = 0;
    virtual void SetRequiresUserPrivacyConsent(bool required) = 0;
    virtual void UserDidProvideConsent(bool provided) = 0;
    virtual bool UserProvidedConsent() const = 0;
    virtual PushPermissionSubscriptionState GetPermissionSubscriptionState() const = 0;
    virtual void PromptLocation() = 0;
    virtual void SetLocationShared(bool shared) = 0;
};

}  // namespace engine::sdk
