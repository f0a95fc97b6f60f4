// The development server on its own, as any HTTP client sees it: the key check, sealed answers,
// the campaign it picks, its pictures and settings, and what each fault mode does.

#include <gtest/gtest.h>

#include <httplib.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "bridgeloom/BridgeloomConfig.h"
#include "bridgeloom/crosspromo/CrossPromotionMessages.h"
#include "engine/platform/ConfigFile.h"
#include "progress/KettlebirdSecurity.h"
#include "support/DevServerProcess.h"

namespace thumpyard::test {
namespace {

namespace BL = Kettlebird::Bridgeloom;

// Read once, on the first call, and kept until the program ends, so the returned reference stays
// good for as long as the tests run.
const BL::Records::CrossPromotionConfig& Keys() {
    static const BL::Records::CrossPromotionConfig keys =
        BL::Records::ServiceRecords::Read(engine::ConfigFile::Load(THUMPYARD_SOURCE_ASSETS "/config/services.json", "s"))
            .CrossPromotionConfig;
    return keys;
}

// The two-second read limit is what makes the slow fault visible: that case holds its answer back
// for 30 seconds, so the client gives up first and its result is empty.
httplib::Client ClientOf(const DevServerProcess& server) {
    httplib::Client client(server.Url());
    client.set_read_timeout(2, 0);
    return client;
}

// Builds a whole request body: the message as JSON, encrypted with the API secret, then wrapped in
// the envelope. The session id 4 is looked for again in the server's log.
std::string SealedRequest(const std::string& bundle = "com.kettlebird.thumpyard") {
    BL::CrossPromotionRequestAction request;
    request.meta.bundle_id = bundle;
    request.meta.session_id = 4;
    return BL::CrossPromotionWire::Envelope(
        KettlebirdSecurity::EncryptStringAES(BL::CrossPromotionWire::RequestJson(request), Keys().API_SECRET));
}

// The key goes into the query string as it stands, so it must hold no character that needs
// escaping there. The result is empty when no answer came.
httplib::Result AskForAd(httplib::Client& client, const std::string& key, const std::string& body) {
    return client.Post(("/api/v1/ad?api_key=" + key).c_str(), body, "application/json");
}

// The inner JSON of a sealed answer.
nlohmann::json Opened(const std::string& body, const std::string& secret = Keys().API_SECRET) {
    // The body must be an envelope, since what OpenEnvelope returns is dereferenced here. A secret
    // that does not fit shows as an exception out of this call.
    return nlohmann::json::parse(KettlebirdSecurity::DecryptStringAES(*BL::CrossPromotionWire::OpenEnvelope(body), secret));
}

TEST(DevServer, AnAskWithTheGamesKeyIsAnsweredWithItsFirstCampaignSealed) {
    const DevServerProcess server;
    httplib::Client client = ClientOf(server);
    const auto answer = AskForAd(client, Keys().API_KEY, SealedRequest());
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->status, 200);
    const nlohmann::json fill = Opened(answer->body);
    EXPECT_EQ(fill["status"], "FILL");
    EXPECT_EQ(fill["campaign"]["id"], "c7");
    EXPECT_EQ(fill["campaign"]["image_url"], server.Url() + "/images/banner01.png");
    EXPECT_EQ(fill["project"]["store_url"], "market://details?id=com.kettlebird.molemayhem");
    // A game is never offered itself.
    const auto other = AskForAd(client, Keys().API_KEY, SealedRequest("com.kettlebird.molemayhem"));
    // The same campaigns with another asker: c7 promotes this very game, so it is passed over and
    // c9 is the first one left.
    EXPECT_EQ(Opened(other->body)["campaign"]["id"], "c9");
    const auto logged = server.Requests("REQUEST");
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_EQ(logged[0]["meta"]["session_id"], 4);
    // The picture's address begins with the server's own; cutting off that many characters leaves
    // the path, /images/banner01.png, for the client to ask for.
    const auto picture = client.Get(fill["campaign"]["image_url"].get<std::string>().substr(server.Url().size()).c_str());
    EXPECT_EQ(picture->status, 200);
    // A PNG begins with the byte 0x89 and then these three letters, hence the offset of 1.
    EXPECT_EQ(picture->body.substr(1, 3), "PNG");
}

TEST(DevServer, ItRefusesAnotherKeyAndWhatItCannotOpenAndLogsNeither) {
    const DevServerProcess server;
    httplib::Client client = ClientOf(server);
    const struct {
        const char* name;
        std::string key;
        std::string body;
        int status;
        const char* code;
    } cases[] = {
        {"another key", std::string(32, 'k'), SealedRequest(), 401, "INVALID_API_KEY"},
        {"no key", "", SealedRequest(), 401, "INVALID_API_KEY"},
        {"not sealed", Keys().API_KEY, R"({"type":"REQUEST"})", 400, "BAD_REQUEST"},
        {"sealed with another secret", Keys().API_KEY,
         BL::CrossPromotionWire::Envelope(KettlebirdSecurity::EncryptStringAES("{}", std::string(32, 's'))), 400,
         "BAD_REQUEST"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto answer = AskForAd(client, c.key, c.body);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, c.status);
        EXPECT_EQ(nlohmann::json::parse(answer->body)["code"], c.code);
    }
    // One server took all the cases above, and it logs a request only after the key and the seal
    // have passed, so the log must still be empty.
    EXPECT_TRUE(server.Requests().empty());
    // Neither name fits the image route: this one has characters outside its set, the next starts
    // with a dot.
    EXPECT_EQ(client.Get("/images/..%2F..%2Fconfig%2Fservices.json")->status, 404);
    EXPECT_EQ(client.Get("/images/.hidden")->status, 404);
}

TEST(DevServer, EachFaultModeAnswersBadlyInItsOwnWay) {
    const struct {
        const char* fault;
        std::function<void(const httplib::Result&)> check;
    } cases[] = {
        {"slow", [](const httplib::Result& r) { EXPECT_FALSE(r) << "past the client's read limit"; }},
        {"garbage", [](const httplib::Result& r) { EXPECT_FALSE(BL::CrossPromotionWire::OpenEnvelope(r->body)); }},
        {"wrong-key",
         [](const httplib::Result& r) {
             // A JSON parse error does not derive from std::invalid_argument, so this passes only
             // if opening the text fails, not if it merely opens to something unreadable.
             EXPECT_THROW(Opened(r->body), std::invalid_argument);
             const std::string reversed(Keys().API_SECRET.rbegin(), Keys().API_SECRET.rend());
             EXPECT_EQ(Opened(r->body, reversed)["status"], "FILL");
         }},
        {"status-500", [](const httplib::Result& r) { EXPECT_EQ(r->status, 500); }},
        {"huge", [](const httplib::Result& r) { EXPECT_GT(r->body.size(), 1000000u); }},
        {"reset", [](const httplib::Result& r) { EXPECT_FALSE(r) << "cut off in the middle"; }},
        {"bad-url", [](const httplib::Result& r) { EXPECT_EQ(Opened(r->body)["campaign"]["image_url"], "file:///etc/hostname"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        // Each mode gets a server of its own, so the log below counts one request. The 30 seconds
        // matter to the slow mode alone.
        const DevServerProcess server({"--fault", c.fault, "--slow-seconds", "30"});
        httplib::Client client = ClientOf(server);
        c.check(AskForAd(client, Keys().API_KEY, SealedRequest()));
        EXPECT_EQ(server.Requests("REQUEST").size(), 1u) << "opened and logged all the same";
    }
}

TEST(DevServer, FaultsTakeOnlyTheAnswersAndTheCountGiven) {
    const DevServerProcess server({"--fault", "status-500", "--fault-on", "image", "--fault-times", "1"});
    httplib::Client client = ClientOf(server);
    // An ad is not on the fault list, so it neither fails nor uses up the single fault. The first
    // picture takes it and the second is served normally.
    EXPECT_EQ(AskForAd(client, Keys().API_KEY, SealedRequest())->status, 200);
    EXPECT_EQ(client.Get("/images/banner01.png")->status, 500);
    EXPECT_EQ(client.Get("/images/banner01.png")->status, 200);
}

}  // namespace
}  // namespace thumpyard::test
