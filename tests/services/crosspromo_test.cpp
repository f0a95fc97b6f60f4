// The cross-promotion client in the real game, against the development server on a loopback
// port: campaigns and their pictures, the answers that bring none, every fault mode of the
// server, sessions during a request, clicks and the store page.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

#include "ServicesFixture.h"
#include "bridgeloom/BridgeloomConfig.h"
#include "bridgeloom/SessionCounter.h"
#include "engine/platform/ConfigFile.h"
#include "engine/platform/DeviceFacts.h"
#include "engine/platform/PngImage.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/ScopedEnv.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/WebRequests.h"
#include "glue/BL_CrossPromotionUtility.h"
#include "progress/KettlebirdSecurity.h"
#include "support/DevServerProcess.h"

namespace thumpyard::test {
namespace {

using BL::Records::ServiceRecords;

// Drives the real client from both ends: a test starts a DevServerProcess, builds a HeadlessGame
// pointed at it through Against, runs some frames, then compares what the client holds (its
// result, statistics and cached picture) with what the server recorded. The server is declared
// before the game, so it is still there while the game is torn down. Client and Stats go through a
// static pointer, so the tests call them after the game is built. Frames normally wait for the
// network; the session tests switch that off for a while to catch a request half way.
BL::Production::CrossPromotionManager& Client() { return *BL::Bridgeloom::CrossPromotionManager; }
const BL::CrossPromotionStatistics& Stats() { return Client().Statistics(); }

// Reads the service settings from the source assets once, on the first call, and keeps them in a
// static. The tests use them as the reference for what must not appear in a log and for the build
// number on the wire.
const BL::Records::CrossPromotionConfig& GameKeys() {
    static const BL::Records::CrossPromotionConfig keys =
        ServiceRecords::Read(engine::ConfigFile::Load(THUMPYARD_SOURCE_ASSETS "/config/services.json", "services"))
            .CrossPromotionConfig;
    return keys;
}

// A campaigns file of one campaign of another game, in `folder`; `image` is a file of the
// server's pictures or an address.
std::string OneCampaign(const engine::test::TempDir& folder, const std::string& storeUrl,
                        const std::string& image = "banner01.png") {
    // The name is fixed, so a second call with the same folder overwrites the first campaign. The
    // pending-download test relies on this to change the picture between two requests.
    const std::string path = folder.File("one-campaign.json");
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before its path is handed to a server. In the braces, a list becomes an object when each
    // element is a pair starting with a string; the extra level after "campaigns" therefore makes
    // an array holding one object.
    std::ofstream(path) << nlohmann::json{
        {"campaigns",
         {{{"project", {{"store_url", storeUrl}, {"bundle_id", "com.kettlebird.other"}}},
           {"campaign", {{"id", "c7"}, {"version", "3"}, {"image", image}}},
           {"strategy", {{"id", "s1"}, {"version", "2"}}}}}}};
    return path;
}

// Reads back the record the URL opener leaves in the game's data folder. An address it refuses
// adds no entry, so an empty list means that no page was opened.
std::vector<nlohmann::json> OpenedUrls(HeadlessGame& game) {
    return DiaryLines(game.DataDir() + "/" + engine::UrlOpener::RECORD_FILE_NAME);
}

// Returns the options by value so that a test can chain its own on top, such as DataDir, Offline
// or Ads.
HeadlessGameOptions Against(const DevServerProcess& server) { return HeadlessGameOptions().CrossPromotion(server.Url()); }

// The picture the preference store keeps under `key`, decoded.
std::optional<engine::PixelImage> CachedPicture(const std::string& key) {
    // Text that is not Base64 gives an empty result here; bytes that are Base64 but no picture get
    // through and are left to the PNG decoder. The damaged-cache case is of the second kind.
    const auto png = cipher::FromBase64(engine::Preferences::Current()->GetString(key));
    if (!png) return std::nullopt;
    return engine::PngImage::Decode({reinterpret_cast<const char*>(png->data()), png->size()});
}

// Lets a game built with Offline() reach the network. The ad request it has been holding back goes
// out in the frames that follow, so everything a test wants in place first must come before this
// call.
void GoOnline() { engine::DeviceFacts::SetReachabilityOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork); }

TEST(Campaigns, AFillBringsANewPictureCachedUnderItsKey) {
    const DevServerProcess server;
    HeadlessGame game(Against(server));
    // A headless frame waits for a request in flight, so a small fixed number of frames covers
    // both the ad answer and the picture download, without sleeping.
    game.Frames(3);
    ASSERT_TRUE(Client().IsAdLoaded());
    const BL::CrossPromotionResult& offer = *Client().Result();
    EXPECT_EQ(offer.response.campaign.id, "c7");
    EXPECT_EQ(offer.response.campaign.version, "3");
    EXPECT_EQ(offer.texture->width, 256);
    EXPECT_FALSE(offer.fromCache);
    EXPECT_EQ(Stats().imagesDownloaded, 1);
    // The key joins the campaign id, the picture's name without its extension and the campaign
    // version: c7, banner01 and 3. A new version of a campaign therefore gets a key of its own.
    const std::optional<engine::PixelImage> decoded = CachedPicture("c7-banner01-3");
    ASSERT_TRUE(decoded);
    // Pixels are compared rather than PNG bytes: this shows that the trip through PNG and Base64
    // loses nothing, however the file was compressed.
    EXPECT_EQ(decoded->rgba, offer.texture->rgba);
    ASSERT_EQ(server.Requests("REQUEST").size(), 1u);
    EXPECT_EQ(server.Requests("REQUEST")[0]["meta"]["session_id"], 1);
}

TEST(Campaigns, TheSameCampaignAgainComesFromTheCacheUnlessTheCachedPictureIsDamaged) {
    const struct {
        const char* name;
        bool damage;
        bool fromCache;
    } cases[] = {{"intact", false, true}, {"damaged", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DevServerProcess server;
        // Declared outside the inner block because both launches use it: the first fills the
        // cache, the second finds it. The first game must be gone before the second is built,
        // since both are reached through the same static pointers.
        engine::test::TempDir data;
        {
            HeadlessGame first(Against(server).DataDir(data.Path()));
            first.Frames(3);
        }
        // Offline at first: the request waits for the network while the test damages the cache.
        HeadlessGame game(Against(server).DataDir(data.Path()).Offline());
        // This has to follow the building of the second game, whose preference store is then the
        // current one, and precede GoOnline, after which the client looks in the cache. The text
        // is valid Base64, so the damage shows when the picture is decoded, not earlier.
        if (c.damage)
            engine::Preferences::Current()->SetString("c7-banner01-3", cipher::ToBase64(cipher::AsBytes("not a PNG")));
        GoOnline();
        game.Frames(3);
        ASSERT_TRUE(Client().IsAdLoaded());
        EXPECT_EQ(Client().Result()->fromCache, c.fromCache);
        // The counts belong to this launch: in the intact case the first game downloaded a
        // picture, yet the number of downloads here is 0.
        EXPECT_EQ(Stats().imagesFromCache, c.fromCache ? 1 : 0);
        EXPECT_EQ(Stats().imagesDownloaded, c.fromCache ? 0 : 1);
        EXPECT_TRUE(CachedPicture("c7-banner01-3")) << "the cache holds a picture again";
        // One request from each launch. The cache saves the picture download, not the question to
        // the server.
        EXPECT_EQ(server.Requests("REQUEST").size(), 2u);
    }
}

TEST(Campaigns, OnlyAnAnswerOfExactlyFillOffersACampaign) {
    // The status column is the text under which the client counts the answer, letter for letter as
    // the server sent it. That is how "fill" and "Fill" are told apart from the "FILL" that brings
    // a campaign. A campaigns file that does not exist makes the server answer NO_FILL.
    const struct {
        const char* name;
        std::vector<std::string> server;
        const char* status;
    } cases[] = {
        {"no campaign", {"--campaigns", "/nonexistent/campaigns.json"}, "NO_FILL"},
        {"lower case", {"--fill-status", "fill"}, "fill"},
        {"another case", {"--fill-status", "Fill"}, "Fill"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DevServerProcess server(c.server);
        HeadlessGame game(Against(server));
        game.Frames(5);
        EXPECT_FALSE(Client().IsAdLoaded());
        EXPECT_FALSE(BL_CrossPromotionUtility::GetAdTexture());
        // Comparing the whole map also rules out a second answer of another kind, so the client
        // has not asked again within these five frames.
        EXPECT_EQ(Stats().answers, (std::map<std::string, int>{{c.status, 1}}));
        EXPECT_EQ(Stats().imagesDownloaded, 0);
    }
}

TEST(Campaigns, AKeyOfTheWrongLengthAsksTheServerNothing) {
    // The two lengths lie on either side of 32, so a check that refused just the short keys, or
    // just the long ones, would fail here.
    for (const size_t length : {31u, 33u}) {
        SCOPED_TRACE(length);
        // Set before the game is built, because the key is checked during the launch. The variable
        // lasts for one turn of the loop.
        const engine::test::ScopedEnv key(ServiceRecords::API_KEY_VARIABLE, std::string(length, 'k'));
        const DevServerProcess server;
        const LogCapture log;
        HeadlessGame game(Against(server));
        game.Frames(5);
        EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Bridgeloom - CrossPromotionManager -> Crosspromo - Check your api key"));
        EXPECT_FALSE(Client().IsInitialized());
        // Without a type, Requests covers whatever arrived, so this rules out clicks as well as ad
        // requests.
        EXPECT_TRUE(server.Requests().empty());
    }
}

// What is logged never holds the API key or secret, and addresses show the key masked.
void ExpectNoSecretIn(const LogCapture& log) {
    for (const auto& [level, text] : log.lines) {
        EXPECT_EQ(text.find(GameKeys().API_KEY), std::string::npos) << text;
        EXPECT_EQ(text.find(GameKeys().API_SECRET), std::string::npos) << text;
    }
}

TEST(Faults, EveryFaultOfTheServerEndsWithNoCampaignAndDisturbsNothingElse) {
    // A fault on the ad answer is counted under its own kind, while a fault on the picture leaves
    // the answer counted as FILL, because the answer itself was good. So "slow" gives "timed out"
    // on the ad but FILL on the image, with the timeout found in the log alone. "bad-url" sits on
    // the ad and still counts as FILL: the answer decodes, and then its picture address is
    // refused.
    const struct {
        const char* fault;
        const char* on;
        const char* answer;  // how the ad request ended
        const char* logged;  // a warning that says why
    } cases[] = {
        {"slow", "ad", "timed out", "no answer within 5 s"},
        {"garbage", "ad", "undecodable", "an answer that does not decode"},
        {"wrong-key", "ad", "undecodable", "an answer that does not decode"},
        {"status-500", "ad", "http 500", "status 500 SERVER_ERROR: the development server fails on purpose"},
        {"huge", "ad", "no answer", "an answer larger than 65536 bytes"},
        {"reset", "ad", "no answer", "request error - http://127.0.0.1:"},
        {"bad-url", "ad", "FILL", "request texture error - refused address"},
        {"slow", "image", "FILL", "request texture error - no answer within 5 s"},
        {"garbage", "image", "FILL", "request texture error - texture is null"},
        {"huge", "image", "FILL", "request texture error - an answer larger than 4194304 bytes"},
        {"status-500", "image", "FILL", "request texture error - status 500"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.fault) + " on " + c.on);
        // Thirty seconds is well past the client's limit of 5 s, so in the slow rows it is the
        // client that gives up, not the server that answers late.
        const DevServerProcess server({"--fault", c.fault, "--fault-on", c.on, "--slow-seconds", "30"});
        // Capturing starts before the game is built, so the lines of the launch are searched too.
        const LogCapture log;
        HeadlessGame game(Against(server).Ads("fill=1,latency=0.5"));
        game.Frames(3);
        EXPECT_FALSE(Client().IsAdLoaded());
        EXPECT_EQ(Stats().answers, (std::map<std::string, int>{{c.answer, 1}}));
        bool said = false;
        // The level is ignored: a matching line counts whatever its severity.
        for (const auto& [level, text] : log.lines) said = said || text.find(c.logged) != std::string::npos;
        EXPECT_TRUE(said) << "no warning with \"" << c.logged << "\"";
        ExpectNoSecretIn(log);
        // The request ended within its frames; the game plays on as before.
        EXPECT_EQ(game.Scene().GetSystem<engine::WebRequests>()->InFlight(), 0u);
        EXPECT_EQ(BL::SessionCounter::SessionCount(), 1);
        EXPECT_TRUE(InterstitialReady(game)) << "the ads work on";
    }
}

TEST(Faults, AddressesInTheLogShowTheKeyMasked) {
    const DevServerProcess server({"--fault", "status-500"});
    const LogCapture log;
    HeadlessGame game(Against(server));
    game.Frames(3);
    // This is the other half of the secrecy check. ExpectNoSecretIn would also pass on a log that
    // mentions no address; finding the masked form proves that an address was logged and its key
    // replaced.
    bool masked = false;
    for (const auto& [level, text] : log.lines) masked = masked || text.find("/api/v1/ad?api_key=****") != std::string::npos;
    EXPECT_TRUE(masked);
    ExpectNoSecretIn(log);
}

// Runs frames without waiting for the network until `done` holds (a bounded number of them).
bool FramesUntil(HeadlessGame& game, const std::function<bool()>& done) {
    // The pause of 1 ms gives the server process time to act, since these frames do not wait for
    // it. With 5000 rounds a condition that never holds fails after something over five seconds
    // instead of hanging the test.
    for (int i = 0; i < 5000 && !done(); ++i) {
        game.Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The condition is evaluated once more after the loop, so it runs at least twice when it
    // holds. One with side effects must bear repetition; the one that rewrites the campaigns file
    // does, as it writes the same content again.
    return done();
}

// A window's frames (the game goes on while a request is in flight) until the request of the
// first session is where `pending` says; then a new session, then headless frames again.
void NewSessionWhile(HeadlessGame& game, const std::function<bool()>& pending) {
    engine::WebRequests& web = *game.Scene().GetSystem<engine::WebRequests>();
    // Must come before GoOnline. With waiting on, the next frame would see the request through to
    // its end, and nothing would be pending when the new session starts.
    web.SetWaitForCompletion(false);
    GoOnline();
    // The count is tested first, so `pending` is asked just while a request is in flight. A failed
    // assertion leaves this helper alone; the calling test still goes on to its own checks.
    ASSERT_TRUE(FramesUntil(game, [&] { return web.InFlight() == 1 && pending(); }));
    // The argument is the session number, which the server later finds as session_id 2.
    Client().RequestAd(2);
    EXPECT_EQ(web.InFlight(), 1u) << "the old request stopped with its routine; the new one is under way";
    web.SetWaitForCompletion(true);
    game.Frames(3);
}

TEST(Sessions, ANewSessionDuringAPendingRequestStopsItAndOnlyTheNewOneSetsTheCampaign) {
    // The first request is held back past the client's limit; the second is answered at once.
    const DevServerProcess server({"--fault", "slow", "--fault-on", "ad", "--fault-times", "1", "--slow-seconds", "30"});
    // Starting offline keeps the launch from sending its request before NewSessionWhile has turned
    // waiting off.
    HeadlessGame game(Against(server).Offline());
    // Asks the server rather than the client, so the old request has truly arrived and is being
    // held when the new session begins.
    NewSessionWhile(game, [&] { return server.Requests("REQUEST").size() == 1; });
    ASSERT_TRUE(Client().IsAdLoaded());
    EXPECT_EQ(server.Requests("REQUEST").back()["meta"]["session_id"], 2);
    EXPECT_EQ(Stats().answers, (std::map<std::string, int>{{"FILL", 1}})) << "the stopped request counts no answer";
}

TEST(Sessions, ANewSessionDuringAPendingDownloadStopsItAndTakesTheNewCampaignsPicture) {
    // The first campaign's picture is on a server that never answers in time; by the second
    // request the campaign's picture is the server's own.
    const DevServerProcess stalling({"--fault", "slow", "--slow-seconds", "30"});
    const engine::test::TempDir folder;
    // A full address sends the first picture download to the stalling server, while the ad answer
    // itself comes promptly from the other one.
    const std::string campaigns = OneCampaign(folder, "market://details?id=x", stalling.Url() + "/images/banner01.png");
    const DevServerProcess server({"--campaigns", campaigns});
    HeadlessGame game(Against(server).Offline());
    NewSessionWhile(game, [&] {
        // FILL is counted once the ad answer has been read, so a request still in flight after
        // that is the picture download. Rewriting the file at this moment leaves the first answer
        // alone and changes the second.
        if (!Stats().answers.contains("FILL")) return false;
        OneCampaign(folder, "market://details?id=x");  // the next answer's picture
        return true;
    });
    ASSERT_TRUE(Client().IsAdLoaded());
    // Two answers here, against one in the test above: the first answer had already come in when
    // its download was stopped.
    EXPECT_EQ(Stats().answers, (std::map<std::string, int>{{"FILL", 2}}));
    EXPECT_EQ(Stats().imagesDownloaded, 1) << "one picture: the new request's";
    // The bare file name in the rewritten campaign comes back as an address on the server that
    // sent it, which shows that the picture is not the stalled one.
    EXPECT_EQ(Client().Result()->response.campaign.image_url, server.Url() + "/images/banner01.png");
}

TEST(Clicks, TwoQuickTapsSendOneReportAndOpenThePageOnce) {
    const DevServerProcess server;
    HeadlessGame game(Against(server));
    game.Frames(3);
    ASSERT_TRUE(Client().IsAdLoaded());
    BL_CrossPromotionUtility::ShowStorePage();
    // No frame runs between these two taps, so the first report is still under way and the second
    // tap is dropped. Three taps in the whole test thus make two reports and two opened pages.
    BL_CrossPromotionUtility::ShowStorePage();
    game.Frames(3);
    BL_CrossPromotionUtility::ShowStorePage();  // once the first is done, a tap reports again
    game.Frames(3);
    const auto clicks = server.Requests("CLICK");
    ASSERT_EQ(clicks.size(), 2u);
    const BL::CrossPromotionFillResponse& offer = Client().Result()->response;
    // The report quotes the req_id of the ad answer, which ties the click to the request that
    // brought the campaign.
    EXPECT_EQ(clicks[0]["data"]["req_id"], offer.req_id);
    EXPECT_EQ(clicks[0]["data"]["campaign"], (nlohmann::ordered_json{{"id", "c7"}, {"version", "3"}}));
    EXPECT_EQ(clicks[0]["data"]["strategy"], (nlohmann::ordered_json{{"id", "s1"}, {"version", "2"}}));
    EXPECT_EQ(clicks[0]["meta"]["session_id"], 1);
    const auto opened = OpenedUrls(game);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0]["url"], "market://details?id=com.kettlebird.molemayhem");
    // The record keeps both the address asked for and the one really opened: a market address
    // becomes the store's web page, with the same id.
    EXPECT_EQ(opened[0]["opens"], "https://play.google.com/store/apps/details?id=com.kettlebird.molemayhem");
}

// The first three have schemes that are not for the web or the store. The fourth has the right
// scheme but a space in its host, and the last starts with a dash, which a command-line opener
// could take for an option although an https address follows.
TEST(Clicks, AStoreUrlThatIsNoWebOrStoreAddressIsReportedButNeverOpened) {
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "intent://x#Intent;end", "https://a b.example",
                            "-o /tmp/x https://kettlebird.example"}) {
        SCOPED_TRACE(url);
        const engine::test::TempDir folder;
        const DevServerProcess server({"--campaigns", OneCampaign(folder, url)});
        const LogCapture log;
        HeadlessGame game(Against(server));
        game.Frames(3);
        ASSERT_TRUE(Client().IsAdLoaded());
        BL_CrossPromotionUtility::ShowStorePage();
        game.Frames(3);
        // The click is reported even though the page is refused: sending the report does not
        // depend on the address being fit to open.
        EXPECT_EQ(server.Requests("CLICK").size(), 1u);
        EXPECT_TRUE(OpenedUrls(game).empty());
        bool refused = false;
        for (const auto& [level, text] : log.lines) refused = refused || text.starts_with("url opener: refused");
        EXPECT_TRUE(refused);
    }
}

TEST(Clicks, ATapWithoutACampaignDoesNothing) {
    const DevServerProcess server({"--campaigns", "/nonexistent/campaigns.json"});
    HeadlessGame game(Against(server));
    game.Frames(3);
    BL_CrossPromotionUtility::ShowStorePage();
    game.Frames(3);
    // With no campaign there is no req_id to report and no address to open, so both records stay
    // empty.
    EXPECT_TRUE(server.Requests("CLICK").empty());
    EXPECT_TRUE(OpenedUrls(game).empty());
}

// Takes ordered_json because it keeps members in the order they were parsed; plain json would sort
// them by name and hide a wrong order.
std::vector<std::string> Members(const nlohmann::ordered_json& object) {
    std::vector<std::string> names;
    for (const auto& [key, value] : object.items()) names.push_back(key);
    return names;
}

// Milliseconds since the Unix epoch, which do not depend on the time zone. Two readings around the
// game's run bracket the client's time stamp.
int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

TEST(Wire, TheRequestTheServerOpensHasTheTablesMembersInOrderWithAUtcTimeStamp) {
    // A time zone far from UTC changes nothing: the stamp is UTC milliseconds.
    const engine::test::ScopedEnv zone("TZ", "Asia/Kathmandu");
    // Makes the C library take up the changed TZ at once. Kathmandu is 5 h 45 min ahead of UTC, so
    // a stamp made from local time would be 20,700,000 ms off, far outside the bracket.
    tzset();
    const DevServerProcess server;
    // Read before the game is built, because the launch itself sends the request whose stamp is
    // checked.
    const int64_t before = NowMs();
    HeadlessGame game(Against(server));
    game.Frames(3);
    BL_CrossPromotionUtility::ShowStorePage();
    game.Frames(3);
    const int64_t after = NowMs();
    const auto requests = server.Requests("REQUEST");
    ASSERT_EQ(requests.size(), 1u);
    const nlohmann::ordered_json& r = requests[0];
    EXPECT_EQ(Members(r), (std::vector<std::string>{"type", "meta", "placement"}));
    // One list serves both the ad request and the click, whose meta parts must agree member for
    // member, order included.
    const std::vector<std::string> meta = {"udid",        "platform",   "advertising_id",  "bundle_id", "session_id",
                                           "sdk_version", "os_version", "device",          "connection_type",
                                           "app_version", "app_build",  "engine_version",  "client_ts"};
    EXPECT_EQ(Members(r["meta"]), meta);
    const nlohmann::ordered_json& m = r["meta"];
    EXPECT_EQ(m["udid"], Client().CommonMeta().udid);
    EXPECT_EQ(m["platform"], "Android");
    EXPECT_EQ(m["advertising_id"], "");
    EXPECT_EQ(m["bundle_id"], "com.kettlebird.thumpyard");
    EXPECT_EQ(m["session_id"], 1);
    EXPECT_EQ(m["sdk_version"], "1.1");
    // The value depends on the machine running the test, so its type is all that can be fixed
    // here; device and engine_version are treated alike.
    EXPECT_TRUE(m["os_version"].is_string());
    EXPECT_TRUE(m["device"].is_string());
    EXPECT_EQ(m["connection_type"], "wifi");
    EXPECT_EQ(m["app_version"], THUMPYARD_VERSION);
    EXPECT_EQ(m["app_build"], GameKeys().BUILD);
    EXPECT_TRUE(m["engine_version"].is_string());
    EXPECT_GE(m["client_ts"].get<int64_t>(), before);
    EXPECT_LE(m["client_ts"].get<int64_t>(), after);
    EXPECT_EQ(r["placement"], (nlohmann::ordered_json{{"placement_type", "CENTER_LEFT"}}));
    const auto clicks = server.Requests("CLICK");
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(Members(clicks[0]), (std::vector<std::string>{"type", "meta", "data"}));
    EXPECT_EQ(Members(clicks[0]["meta"]), meta);
    EXPECT_EQ(Members(clicks[0]["data"]), (std::vector<std::string>{"req_id", "strategy", "campaign"}));
}

}  // namespace
}  // namespace thumpyard::test
