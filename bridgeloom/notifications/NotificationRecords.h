#pragma once
// The layer's own records of push notifications, so that a game can react to received and
// opened notifications without the SDK's types. Every field is copied one to one from the SDK's
// record of the same shape; enumerations keep the SDK's numbers.

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace Kettlebird::Bridgeloom {

enum class KBOSInFocusDisplayOption : int32_t { None = 0, InAppAlert = 1, Notification = 2 };
enum class KBOSNotificationPermission : int32_t { NotDetermined = 0, Denied = 1, Authorized = 2 };

struct KBOSNotificationPayload {
    std::string notificationID, sound, title, body, subtitle, launchURL;
    std::map<std::string, nlohmann::json> additionalData, actionButtons;
    bool contentAvailable = false;
    int32_t badge = 0;
    std::string smallIcon, largeIcon, bigPicture, smallIconAccentColor, ledColor;
    int32_t lockScreenVisibility = 1;
    std::string groupKey, groupMessage, fromProjectNumber;
};

struct KBOSNotification {
    enum class DisplayType : int32_t { Notification = 0, InAppAlert = 1, None = 2 };
    bool isAppInFocus = false;
    bool shown = false;
    bool silentNotification = false;
    int32_t androidNotificationId = 0;
    DisplayType displayType = DisplayType::Notification;
    KBOSNotificationPayload payload;
};

struct KBOSNotificationAction {
    enum class ActionType : int32_t { Opened = 0, ActionTaken = 1 };
    std::string actionID;
    ActionType type = ActionType::Opened;
};

struct KBOSNotificationOpenedResult {
    KBOSNotificationAction action;
    KBOSNotification notification;
};

struct KBOSPermissionState {
    bool hasPrompted = false;
    KBOSNotificationPermission status = KBOSNotificationPermission::NotDetermined;
};

struct KBOSSubscriptionState {
    bool userSubscriptionSetting = false;
    std::string userId, pushToken;
    bool subscribed = false;
};

struct KBOSEmailSubscriptionState {
    std::string emailUserId, emailAddress;
    bool subscribed = false;
};

struct KBOSPermissionSubscriptionState {
    KBOSPermissionState permissionStatus;
    KBOSSubscriptionState subscriptionStatus;
    KBOSEmailSubscriptionState emailSubscriptionStatus;
};

}  // namespace Kettlebird::Bridgeloom
