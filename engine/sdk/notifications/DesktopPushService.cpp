/*
 * Plays a push service by watching a folder in which each file is one notification. StartInit and
 * then EndInit start it; after that Update polls at intervals, ListInbox names the files, and
 * Deliver takes each through ReadNotification, Display and MoveTo before the app's handlers hear
 * of it. Moving a file out of the inbox is what keeps it from being delivered again. While
 * IsHoldingBack is true nothing is read, so files wait in the inbox. Note records calls and
 * outcomes in the diary.
 */
#include "engine/sdk/notifications/DesktopPushService.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/ConfigFile.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Toast.h"

extern char** environ;

namespace engine::sdk {

namespace {

namespace fs = std::filesystem;

// What is shown of a text from outside: printable, on one line, not endless.
std::string Shown(const std::string& text, size_t limit) {
    std::string out;
    for (const char c : text) {
        if (out.size() >= limit) break;
        // The cast matters where char is signed: without it the bytes of a UTF-8 letter would be
        // negative, count as below 0x20 and turn into spaces. The limit counts bytes, not letters.
        out += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? ' ' : c;
    }
    return out;
}

// Same order as the array of targets in ReadNotification, which pairs the two by index. A member
// added here needs its target at the same place there.
constexpr const char* TEXT_MEMBERS[] = {"id", "sound", "title", "body", "subtitle", "launchURL", "smallIcon",
                                        "largeIcon", "bigPicture", "smallIconAccentColor", "ledColor", "groupKey",
                                        "groupMessage"};

}  // namespace

void DesktopPushService::Awake() { diary.Open(dataDir, "notifications"); }

void DesktopPushService::Note(const char* call, nlohmann::ordered_json details) {
    nlohmann::ordered_json line = {{"t", JsonLines::Rounded(GetScene().time.unscaledTime)}, {"call", call}};
    // Details follow the time and the call name in the order given. One named "t" or "call" would
    // overwrite those, so details must use other names.
    for (const auto& [key, value] : details.items()) line[key] = value;
    diary.Write(line);
}

// ---------------------------------------------------------------------------------------------
// The SDK's calls

void DesktopPushService::StartInit(const std::string& id, const std::string& number) {
    appId = id;
    projectNumber = number;
    initializing = true;
    Note("startInit", {{"appId", id}, {"projectNumber", number}});
}

void DesktopPushService::HandleNotificationReceived(std::function<void(const PushNotification&)> handler) {
    received = std::move(handler);
}

void DesktopPushService::HandleNotificationOpened(std::function<void(const PushOpenedResult&)> handler) {
    opened = std::move(handler);
}

void DesktopPushService::InFocusDisplaying(int32_t option) {
    inFocusDisplay = option;
    Note("inFocusDisplaying", {{"option", option}});
}

void DesktopPushService::EndInit() {
    // Does nothing without a StartInit before it, or without a data directory to hold the inbox. A
    // second EndInit is ignored too, until StartInit is called again.
    if (!initializing || dataDir.empty()) return;
    initializing = false;
    started = true;
    std::string error;
    // A folder that cannot be made is only logged: the service still starts, and ListInbox tries
    // to open the inbox again at each poll.
    for (const char* folder : {INBOX, SEEN, REFUSED})
        if (!DataDirectory::Ensure(dataDir + "/" + folder, &error))
            Log::Warning("push service: cannot make " + dataDir + "/" + folder + ": " + error);
    // Due at once, so the first Update that is not held back reads what already lies in the inbox.
    nextPoll = GetScene().time.unscaledTime;
    Note("endInit", {{"inbox", InboxPath()}, {"holdingBack", IsHoldingBack()}});
}

void DesktopPushService::SetRequiresUserPrivacyConsent(bool required) {
    requiresConsent = required;
    Note("setRequiresUserPrivacyConsent", {{"required", required}});
}

void DesktopPushService::UserDidProvideConsent(bool provided) {
    consentProvided = provided;
    Note("userDidProvideConsent", {{"provided", provided}});
}

PushPermissionSubscriptionState DesktopPushService::GetPermissionSubscriptionState() const {
    PushPermissionSubscriptionState s;
    // The desktop asks no permission: a started service may show notifications.
    s.hasPrompted = started;
    s.permissionStatus = started ? 2 : 0;
    s.userSubscriptionSetting = true;
    // Holding back ends the subscription but not the permission, so a started service can report
    // permission granted and subscribed false.
    s.subscribed = started && !IsHoldingBack();
    if (started) {
        s.userId = appId;
        s.pushToken = InboxPath();
    }
    return s;
}

void DesktopPushService::PromptLocation() { Note("promptLocation"); }

void DesktopPushService::SetLocationShared(bool shared) {
    locationShared = shared;
    Note("setLocationShared", {{"shared", shared}});
}

// ---------------------------------------------------------------------------------------------
// The inbox

void DesktopPushService::Update() {
    if (!started || IsHoldingBack()) return;
    const double now = GetScene().time.unscaledTime;
    if (now < nextPoll) return;
    // Counted from now rather than from the missed time, so a long stall leads to one poll and not
    // a burst of them.
    nextPoll = now + POLL_SECONDS;
    PollInbox();
}

void DesktopPushService::PollInbox() {
    if (!started || IsHoldingBack()) return;
    // Collects notifier processes that have ended, which would otherwise stay as zombies. waitpid
    // gives 0 for one still running, which is kept; a pid or an error drops the entry.
    std::erase_if(children, [](int pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
    std::vector<std::string> files;
    ListInbox(files);
    std::sort(files.begin(), files.end());  // in the order of their names
    // Cut after sorting, so the first names go first. The rest stay in the inbox for later polls,
    // which keeps a flood of files from stalling one frame.
    if (files.size() > MAX_PER_POLL) files.resize(MAX_PER_POLL);
    for (const std::string& path : files) Deliver(path);
}

void DesktopPushService::ListInbox(std::vector<std::string>& files) {
    // The path and the open folder are kept between polls and dropped together when dataDir
    // changes, or the old inbox would go on being read.
    if (!inboxPathKept || inboxFor != dataDir) {
        inbox.reset();
        inboxFor = dataDir;
        inboxPath = InboxPath();
        inboxPathKept = true;
    }
    if (inbox) {
        // rewinddir sees the folder as it is now; a folder removed or replaced since is opened anew.
        struct stat held {}, there {};
        // A removed folder can stay open with no links left, and a new one of the same name
        // differs in device or inode. Either way the kept handle would no longer list what is at
        // the path.
        if (fstat(dirfd(inbox.get()), &held) != 0 || stat(inboxPath.c_str(), &there) != 0 || held.st_nlink == 0 ||
            held.st_dev != there.st_dev || held.st_ino != there.st_ino)
            inbox.reset();
        else
            rewinddir(inbox.get());
    }
    if (!inbox) inbox.reset(opendir(inboxPath.c_str()));
    // No folder means no files this time, not an error; the next poll tries to open it again.
    if (!inbox) return;
    while (const dirent* e = readdir(inbox.get())) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
        // Anything else is listed, subfolders and links included, so that Deliver can refuse it
        // and move it away.
        files.push_back(inboxPath + "/" + e->d_name);
    }
}

// Turns the text of one file into a notification, or into a problem worded for the log. The fields
// gather in a local that is moved into the result last, so when a check fails the result carries
// only the problem, and Deliver must look at that before using the notification.
DesktopPushService::Read DesktopPushService::ReadNotification(const std::string& text,
                                                                const std::string& displayName) {
    Read r;
    try {
        const ConfigFile file = ConfigFile::Parse(text, displayName);
        const ConfigFile::Node root = file.Root();
        // Checked by the parse above: this one reads the same text again, for the values of any type.
        const nlohmann::json raw = nlohmann::json::parse(text);
        if (!raw.is_object()) root.Fail("expected an object");
        PushNotification n;
        PushPayload& p = n.payload;
        std::string* const texts[] = {&p.notificationID, &p.sound, &p.title, &p.body, &p.subtitle, &p.launchURL,
                                      &p.smallIcon, &p.largeIcon, &p.bigPicture, &p.smallIconAccentColor,
                                      &p.ledColor, &p.groupKey, &p.groupMessage};
        for (size_t i = 0; i < std::size(TEXT_MEMBERS); ++i)
            if (root.Has(TEXT_MEMBERS[i])) *texts[i] = root.String(TEXT_MEMBERS[i]);
        if (p.title.empty() && p.body.empty()) root.Fail("needs a \"title\" or a \"body\"");
        p.badge = root.IntegerOr("badge", 0, {0, 9999});
        p.lockScreenVisibility = root.IntegerOr("lockScreenVisibility", 1, {-1, 1});
        p.contentAvailable = root.BoolOr("contentAvailable", false);
        n.silentNotification = root.BoolOr("silent", false);
        // Any values, as the SDK passes them.
        for (const auto& [member, into] : {std::pair{"additionalData", &p.additionalData},
                                           std::pair{"actionButtons", &p.actionButtons}}) {
            if (!raw.contains(member)) continue;
            if (!raw.at(member).is_object()) root[member].Fail("expected an object");
            for (const auto& [key, value] : raw.at(member).items()) (*into)[key] = value;
        }
        if (root.Has("opened")) {
            const ConfigFile::Node o = root["opened"];
            if (!raw.at("opened").is_object()) o.Fail("expected an object");
            PushAction a;
            if (o.Has("actionID")) a.actionID = o.String("actionID");
            // An action name makes it a pressed button: "opened": {} is a plain opening, while
            // "opened": {"actionID": "play"} is the action "play" taken.
            a.type = a.actionID.empty() ? PushAction::Opened : PushAction::ActionTaken;
            r.opened = a;
        }
        r.notification = std::move(n);
    } catch (const ConfigError& e) {
        r.problem = e.what();
    }
    return r;
}

// Takes one file to its end: refused with a reason, or shown, moved and told to the app. The
// checks run from cheap to costly, and the first that fails gives the reason, so a file's contents
// are read only once its kind, name and size are accepted.
void DesktopPushService::Deliver(const std::string& path) {
    const std::string name = fs::path(path).filename().string();
    const std::string displayName = std::string(INBOX) + "/" + Shown(name, 80);
    std::string problem;
    std::error_code ec;
    // symlink_status looks at the entry itself, so a link is refused even when it points to a good
    // .json file.
    const fs::file_status status = fs::symlink_status(path, ec);
    std::string text;
    if (ec || !fs::is_regular_file(status)) {
        problem = displayName + ": not a plain file";
    } else if (fs::path(path).extension() != ".json") {
        problem = displayName + ": not a .json file";
    } else if (fs::file_size(path, ec) > MAX_FILE_BYTES || ec) {
        problem = displayName + ": larger than " + std::to_string(MAX_FILE_BYTES / 1024) + " KiB";
    } else {
        std::ifstream in(path, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        text = bytes.str();
        if (!in) problem = displayName + ": cannot be read";
    }
    Read read;
    if (problem.empty()) {
        read = ReadNotification(text, displayName);
        problem = read.problem;
    }
    if (!problem.empty()) {
        Log::Warning("push service: refused " + Shown(problem, 300) + "; moved to " + REFUSED);
        Note("refused", {{"file", name}, {"error", problem}});
        MoveTo(path, REFUSED);
        return;
    }
    PushNotification& n = *read.notification;
    // Without an id, or with an empty one, the file name stands in: "gift.json" gets the id
    // "gift".
    if (n.payload.notificationID.empty()) n.payload.notificationID = fs::path(path).stem().string();
    n.payload.fromProjectNumber = projectNumber;
    n.androidNotificationId = nextId++;
    // Must be set before Display, which chooses by it. Display in turn fills in displayType and
    // shown, so the handlers get a finished notification.
    n.isAppInFocus = !inBackground;
    const char* shown = Display(n);
    // Moved before the handlers run, so a poll started from one of them would not find this file
    // again.
    MoveTo(path, SEEN);
    Note("received", {{"file", name},
                      {"id", n.payload.notificationID},
                      {"title", n.payload.title},
                      {"inFocus", n.isAppInFocus},
                      {"shown", shown}});
    if (received) received(n);
    // The file itself says it was opened, with no press by the player needed. The received handler
    // hears first, then the opened one.
    if (read.opened) {
        Note("opened", {{"id", n.payload.notificationID}, {"actionID", read.opened->actionID}});
        if (opened) opened({*read.opened, n});
    }
}

// Chooses where a notification appears, records that in it and returns the word for the diary. A
// desktop notification that cannot be started falls back to a toast in the game, while its
// displayType stays Notification.
const char* DesktopPushService::Display(PushNotification& n) {
    // In front, the app's option decides; in the background the desktop shows it.
    const int32_t how = n.silentNotification ? DisplayNone : (n.isAppInFocus ? inFocusDisplay : DisplayNotification);
    n.displayType = how == DisplayNotification ? PushNotification::Notification
                    : how == DisplayInAppAlert ? PushNotification::InAppAlert
                                               : PushNotification::None;
    n.shown = how != DisplayNone;
    if (!n.shown) return "none";
    const std::string title = Shown(n.payload.title, 120);
    const std::string body = Shown(n.payload.body, 400);
    if (how == DisplayNotification && ShowOnDesktop(title, body)) return "desktop";
    // "Hi" and "There" read "Hi: There"; with only one of the two, it stands alone without the
    // colon.
    Toast::Show(title.empty() ? body : (body.empty() ? title : title + ": " + body), GetScene().time.unscaledTime);
    return "toast";
}

// Starts the notifier program without waiting for it; true means only that it started. Title and
// body go as separate arguments with no shell between, so quotes or "$" in them have no special
// meaning.
bool DesktopPushService::ShowOnDesktop(const std::string& title, const std::string& body) {
    if (desktopNotifier.empty() || notifierMissing) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::string program = desktopNotifier, appName = "--app-name=Thumpyard", end = "--";
    // Copies, because argv needs writable characters and these strings are const.
    std::string t = title.empty() ? "Thumpyard" : title, b = body;
    // "--" first: a title that starts with "-" is a title, not an option.
    char* argv[] = {program.data(), appName.data(), end.data(), t.data(), b.data(), nullptr};
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself rather than setting errno. One failure turns
    // the notifier off for good, so later notifications go straight to the toast.
    if (failed != 0) {
        notifierMissing = true;
        Log::Warning("push service: " + desktopNotifier + " could not be started (" + std::strerror(failed) +
                     "); notifications show in the game instead");
        return false;
    }
    children.push_back(pid);
    return true;
}

// Moves a file out of the inbox under a name not yet taken, since rename would replace an earlier
// file of that name. If "a.json" is there already, the next becomes "a.json.2", then "a.json.3".
void DesktopPushService::MoveTo(const std::string& path, const char* folder) {
    const fs::path name = fs::path(path).filename();
    fs::path target = fs::path(dataDir) / folder / name;
    std::error_code ec;
    // Asks about the entry itself, so a link that leads nowhere still counts as a taken name.
    for (int i = 2; fs::exists(fs::symlink_status(target, ec)); ++i)
        target = fs::path(dataDir) / folder / (name.string() + "." + std::to_string(i));
    fs::rename(path, target, ec);
    if (!ec) return;
    // A file that cannot be moved must not be delivered again at every poll.
    fs::remove(path, ec);
    Log::Warning("push service: cannot move " + Shown(name.string(), 80) + " to " + folder + "; removed it");
}

}  // namespace engine::sdk
