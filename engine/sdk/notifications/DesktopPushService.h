#pragma once
// The desktop push service that stands in for a phone's push SDK. A notification "arrives" when
// a JSON file is put in `<data dir>/notifications/inbox/` (the folder is made when the SDK
// starts); the service looks there once a second, while it is started and, when it must wait
// for the player's consent, once consent is given:
//
//   {"title": "Rematch?", "body": "Rex is waiting in the yard", "launchURL": "https://...",
//    "additionalData": {"campaign": "spring"}, "silent": false, "opened": {"actionID": ""}}
//
// Only "title" or "body" is needed. A file that is read is moved to `notifications/seen/`; one
// that is not a notification (not JSON, a member of the wrong type, larger than 64 KiB, not a
// plain file) is refused with one line in the log and moved to `notifications/refused/`. A
// notification is shown as the app's in-focus display option says while the game is in front
// (none, an in-game toast, or a desktop notification) and as a desktop notification while it is
// in the background; the desktop notification is `notify-send` started directly (no shell),
// and an in-game toast where there is none. "opened" stands for the player opening it. Every
// call and notification is a line of `<data dir>/sdk/notifications.jsonl`.

#include <dirent.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/sdk/JsonLines.h"
#include "engine/sdk/notifications/PushSdk.h"

namespace engine::sdk {

class DesktopPushService : public Component, public IPushSdk {
public:
    static constexpr const char* INBOX = "notifications/inbox";
    static constexpr const char* SEEN = "notifications/seen";
    static constexpr const char* REFUSED = "notifications/refused";
    static constexpr uintmax_t MAX_FILE_BYTES = 64 * 1024;
    static constexpr float POLL_SECONDS = 1.0f;  // real time
    static constexpr size_t MAX_PER_POLL = 8;    // a full inbox is worked off over several polls

    // Set before the object wakes.
    std::string dataDir;  // empty: no inbox, no diary
    // The program that shows a desktop notification, given "--", the title and the body; empty
    // shows toasts instead (headless runs).
    std::string desktopNotifier = "notify-send";

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override { inBackground = paused; }

    // IPushSdk
    void StartInit(const std::string& appId, const std::string& projectNumber) override;
    void HandleNotificationReceived(std::function<void(const PushNotification&)> handler) override;
    void HandleNotificationOpened(std::function<void(const PushOpenedResult&)> handler) override;
    void InFocusDisplaying(int32_t option) override;
    void EndInit() override;
    void SetRequiresUserPrivacyConsent(bool required) override;
    void UserDidProvideConsent(bool provided) override;
    bool UserProvidedConsent() const override { return consentProvided; }
    PushPermissionSubscriptionState GetPermissionSubscriptionState() const override;
    void PromptLocation() override;
    void SetLocationShared(bool shared) override;

    // Looks in the inbox now (the service does it once a second by itself).
    void PollInbox();
    bool IsStarted() const { return started; }
    // Held back: started, but waiting for the player's consent.
    bool IsHoldingBack() const { return requiresConsent && !consentProvided; }
    std::string InboxPath() const { return dataDir + "/" + INBOX; }
    const std::string& DiaryPath() const { return diary.Path(); }

    // What a file of the inbox holds, or why it is refused (`displayName` names it).
    struct Read {
        std::optional<PushNotification> notification;
        std::optional<PushAction> opened;
        std::string problem;
    };
    static Read ReadNotification(const std::string& text, const std::string& displayName);

private:
    void Deliver(const std::string& path);
    // How it is shown: "none", "toast" or "desktop".
    const char* Display(PushNotification& n);
    bool ShowOnDesktop(const std::string& title, const std::string& body);
    void MoveTo(const std::string& path, const char* folder);
    void Note(const char* call, nlohmann::ordered_json details = nlohmann::ordered_json::object());

    JsonLines diary;
    std::string appId, projectNumber;
    std::function<void(const PushNotification&)> received;
    std::function<void(const PushOpenedResult&)> opened;
    int32_t inFocusDisplay = DisplayInAppAlert;
    bool initializing = false;
    bool started = false;
    bool requiresConsent = false;
    bool consentProvided = false;
    bool locationShared = false;
    bool inBackground = false;
    bool notifierMissing = false;
    double nextPoll = 0.0;
    int32_t nextId = 1;
    std::vector<int> children;  // notifiers started and not yet reaped

    // The inbox folder, kept open between polls and read again from its start at each one, so
    // that looking into an empty inbox once a second does not allocate.
    struct FolderCloser {
        void operator()(DIR* folder) const { closedir(folder); }
    };
    void ListInbox(std::vector<std::string>& files);
    std::unique_ptr<DIR, FolderCloser> inbox;
    std::string inboxPath;  // InboxPath() of `inboxFor`
    std::string inboxFor;
    bool inboxPathKept = false;
};

}  // namespace engine::sdk
