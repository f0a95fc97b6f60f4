// Push notifications on the real scene: started once, held back until consent, and the desktop
// push service's inbox: a notification dropped there reaches the game as the layer's record,
// a file that is none is refused and put aside.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ServicesFixture.h"
#include "bridgeloom/notifications/NotificationManager.h"
#include "engine/sdk/notifications/DesktopPushService.h"

namespace thumpyard::test {
namespace {

namespace fs = std::filesystem;
using engine::sdk::DesktopPushService;

// Needs a live game, since it goes through the hub's current manager on each call.
BL::Production::NotificationManager& Notifications() { return *BL::Bridgeloom::NotificationManager; }

std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // The error_code form makes a folder that cannot be opened give an empty list instead of
    // throwing. An empty result therefore means no files or no folder.
    for (const auto& e : fs::directory_iterator(folder, ec)) names.push_back(e.path().filename().string());
    // Directory order is unspecified, so the names are sorted before tests compare them with a
    // fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

// A started push service with consent given, and the notifications it raised.
struct Started {
    // Members are built before the constructor's body runs, so the hub exists by the time the body
    // uses it. The handlers added there capture this, so a Started must stay where it was built
    // and not be copied or moved.
    HeadlessGame game;
    std::vector<BL::KBOSNotification> received;
    std::vector<BL::KBOSNotificationOpenedResult> opened;

    Started() {
        BL::Bridgeloom::Instance->InitializeNotificationManager();
        Notifications().OnNotificationReceived.Add([this](const BL::KBOSNotification& n) { received.push_back(n); });
        Notifications().OnNotificationOpened.Add(
            [this](const BL::KBOSNotificationOpenedResult& r) { opened.push_back(r); });
        // Files dropped while the service holds back stay in the inbox, so the tests that use this
        // struct begin after that phase, with 5 s as the limit.
        RunUntil(
            game, [this] { return !game.Push().IsHoldingBack(); }, 5.0f);
    }
    std::string Inbox() { return game.Push().InboxPath(); }
    std::string Folder(const char* name) { return game.DataDir() + "/" + name; }
    void Drop(const std::string& name, const std::string& text) {
        // Binary mode keeps the bytes as given, and the temporary stream closes with the
        // statement, so the next frame finds a finished file.
        std::ofstream(Inbox() + "/" + name, std::ios::binary) << text;
    }
};

TEST(Notifications, ASecondInitializeWarnsAndRaisesNothing) {
    HeadlessGame game;
    int initialized = 0;
    // Added before the first initialize, or the event to be counted would already be over.
    Notifications().OnInitialized.Add([&] { ++initialized; });
    BL::Bridgeloom::Instance->InitializeNotificationManager();
    EXPECT_EQ(initialized, 1);
    EXPECT_TRUE(Notifications().IsInitialized());
    // Starts between the two calls, so the warning it finds belongs to the second.
    const LogCapture log;
    BL::Bridgeloom::Instance->InitializeNotificationManager();
    EXPECT_EQ(initialized, 1);
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "SDK already initialized."));
    const std::vector<nlohmann::json> lines = DiaryLines(game.Push().DiaryPath());
    // The push service's own diary shows one startInit, so the second call stopped in the manager
    // and did not reach the service.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const auto& l) { return l["call"] == "startInit"; }), 1);
}

TEST(Notifications, TheServiceHoldsBackUntilThePlayerConsents) {
    HeadlessGame game(HeadlessGameOptions().Consent(engine::sdk::ConsentAnswer::Decline));
    BL::Bridgeloom::Instance->InitializeNotificationManager();
    int received = 0;
    Notifications().OnNotificationReceived.Add([&](const BL::KBOSNotification&) { ++received; });
    // Gives the consent flow time to finish with a refusal. The service must still be holding back
    // then, or the file below would prove nothing.
    game.Seconds(4.0f);
    ASSERT_TRUE(game.Push().IsHoldingBack());
    std::ofstream(game.Push().InboxPath() + "/a.json") << R"({"title": "Hello"})";
    // Well over the 1.2 s in which the other tests see a file delivered, so a count of 0 comes
    // from holding back and not from looking too early.
    game.Seconds(3.0f);
    EXPECT_EQ(received, 0);
    EXPECT_EQ(FilesIn(game.Push().InboxPath()), std::vector<std::string>{"a.json"}) << "kept for later";
}

TEST(Notifications, AFileInTheInboxArrivesAsTheLayersRecordAndIsNotShownWhileTheGameIsInFront) {
    Started s;
    // The text gives no identifier and no lock screen visibility. The record takes the first from
    // the file name without its extension, "rematch", and the second from a default of 1.
    s.Drop("rematch.json", R"({"title": "Rematch?", "body": "Rex is waiting", "launchURL": "https://example.org/",
                              "badge": 2, "additionalData": {"campaign": "spring", "level": 3},
                              "opened": {"actionID": "play"}})");
    s.game.Seconds(1.2f);
    ASSERT_EQ(s.received.size(), 1u);
    const BL::KBOSNotification& n = s.received[0];
    EXPECT_EQ(n.payload.title, "Rematch?");
    EXPECT_EQ(n.payload.body, "Rex is waiting");
    EXPECT_EQ(n.payload.launchURL, "https://example.org/");
    EXPECT_EQ(n.payload.notificationID, "rematch");
    EXPECT_EQ(n.payload.badge, 2);
    EXPECT_EQ(n.payload.lockScreenVisibility, 1);
    EXPECT_EQ(n.payload.additionalData.at("campaign"), "spring");
    EXPECT_EQ(n.payload.additionalData.at("level"), 3);
    EXPECT_EQ(n.payload.fromProjectNumber, BL::Bridgeloom::Instance->records.NotificationManagerConfig.projectNumber);
    EXPECT_TRUE(n.isAppInFocus);
    EXPECT_FALSE(n.shown) << "in front, the game's option is not to show it";
    EXPECT_EQ(n.displayType, BL::KBOSNotification::DisplayType::None);
    // The "opened" part of the file raises a second event after the notification itself, and its
    // action identifier makes the type ActionTaken.
    ASSERT_EQ(s.opened.size(), 1u);
    EXPECT_EQ(s.opened[0].action.actionID, "play");
    EXPECT_EQ(s.opened[0].action.type, BL::KBOSNotificationAction::ActionType::ActionTaken);
    EXPECT_TRUE(FilesIn(s.Inbox()).empty());
    // A delivered file is moved, not deleted: the inbox is empty and the same name appears in the
    // folder for seen ones.
    EXPECT_EQ(FilesIn(s.Folder(DesktopPushService::SEEN)), std::vector<std::string>{"rematch.json"});
}

TEST(Notifications, InTheBackgroundANotificationIsShown) {
    Started s;
    // Pausing the scene puts the game in the background, yet the inbox is still read meanwhile.
    // The record keeps the focus it saw on arrival, so resuming before the checks does not alter
    // it.
    s.game.Scene().SetPaused(true);
    s.Drop("n.json", R"({"body": "Your skins miss you"})");
    s.game.Seconds(1.2f);
    s.game.Scene().SetPaused(false);
    ASSERT_EQ(s.received.size(), 1u);
    EXPECT_FALSE(s.received[0].isAppInFocus);
    EXPECT_TRUE(s.received[0].shown);
    EXPECT_EQ(s.received[0].displayType, BL::KBOSNotification::DisplayType::Notification);
}

TEST(Notifications, AFileThatIsNoNotificationIsRefusedWithOneLineAndPutAside) {
    // Each row fails for a different reason: syntax, top-level type, field type, missing text,
    // nested type, size and extension. The huge one is 70 * 1024 = 71,680 letters plus 13
    // characters of JSON, 71,693 bytes against a limit of 65,536, and is otherwise valid.
    const struct {
        const char* name;
        std::string text;
        const char* why;  // in the log line
    } cases[] = {
        {"garbage.json", "{\"title\": ", "not valid JSON"},
        {"array.json", "[1, 2]", "expected an object"},
        {"number-title.json", R"({"title": 5})", "title"},
        {"empty.json", R"({"sound": "ding"})", "needs a \"title\" or a \"body\""},
        {"data.json", R"({"title": "x", "additionalData": 3})", "additionalData"},
        {"huge.json", "{\"title\": \"" + std::string(70 * 1024, 'a') + "\"}", "larger than 64 KiB"},
        {"note.txt", "hello", "not a .json file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new game for each row, so the refused folder and the received list hold nothing from
        // the row before.
        Started s;
        s.Drop(c.name, c.text);
        // Starts after the set-up and before any frame can look at the dropped file, so warnings
        // from starting the game are not counted.
        const LogCapture log;
        s.game.Seconds(1.2f);
        EXPECT_TRUE(s.received.empty());
        std::vector<std::string> warnings;
        for (const auto& [level, text] : log.lines)
            if (level == engine::LogLevel::Warning) warnings.push_back(text);
        // Has to be an ASSERT because the next lines read warnings[0].
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(c.why), std::string::npos) << warnings[0];
        // Keeps a refused file's contents out of the log; the huge row would exceed this many
        // times over if it were quoted.
        EXPECT_LT(warnings[0].size(), 400u) << "one short line";
        EXPECT_TRUE(FilesIn(s.Inbox()).empty());
        EXPECT_EQ(FilesIn(s.Folder(DesktopPushService::REFUSED)), std::vector<std::string>{c.name});
    }
}

TEST(Notifications, ALinkInTheInboxIsRefusedAndWhatItPointsAtIsLeftAlone) {
    Started s;
    // Lies beside the inbox, not in it, and holds a valid notification, so the link is the one
    // reason left to refuse it.
    const std::string outside = s.game.DataDir() + "/outside.json";
    std::ofstream(outside) << R"({"title": "from elsewhere"})";
    fs::create_symlink(outside, s.Inbox() + "/link.json");
    s.game.Seconds(1.2f);
    EXPECT_TRUE(s.received.empty());
    EXPECT_TRUE(fs::exists(outside));
    // is_symlink examines the entry itself without following it, so this shows that the link was
    // moved and not replaced by a copy of its target.
    EXPECT_TRUE(fs::is_symlink(s.Folder(DesktopPushService::REFUSED) + "/link.json"));
}

}  // namespace
}  // namespace thumpyard::test
