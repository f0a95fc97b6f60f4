// The cross-promotion protocol's texts, byte for byte: what the studio's server reads and
// answers.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "bridgeloom/crosspromo/CrossPromotionManager.h"
#include "bridgeloom/crosspromo/CrossPromotionMessages.h"

namespace Kettlebird::Bridgeloom {
namespace {

using namespace CrossPromotionWire;

// Metadata shared by the request and click tests, with an empty advertising_id to show that an
// empty string is still written. The values are positional, so they must follow the member order
// of CrossPromotionActionMeta.
CrossPromotionActionMeta Meta() {
    return {"u1", "Android", "", "com.kettlebird.thumpyard", 7, "1.1", "Linux 6.1", "Desktop", "wifi", "0.1.0", 109,
            "Thumpyard engine 0.1.0", 1767225600123};
}

// Compares the whole text, so an added space, a moved member or a dropped empty string fails. The
// test sets only meta; the type and the CENTER_LEFT placement come without its help.
TEST(CrossPromotionWire, TheRequestIsCompactWithItsMembersInTheTablesOrder) {
    CrossPromotionRequestAction request;
    request.meta = Meta();
    EXPECT_EQ(RequestJson(request),
              R"({"type":"REQUEST","meta":{"udid":"u1","platform":"Android","advertising_id":"",)"
              R"("bundle_id":"com.kettlebird.thumpyard","session_id":7,"sdk_version":"1.1","os_version":"Linux 6.1",)"
              R"("device":"Desktop","connection_type":"wifi","app_version":"0.1.0","app_build":109,)"
              R"("engine_version":"Thumpyard engine 0.1.0","client_ts":1767225600123},)"
              R"("placement":{"placement_type":"CENTER_LEFT"}})");
}

TEST(CrossPromotionWire, TheClickIsIndentedOneMemberALine) {
    CrossPromotionClickAction click;
    click.meta = Meta();
    // The nested braces fill req_id, then the id and version of the strategy, then those of the
    // campaign.
    click.data = {"r9", {"s1", "2"}, {"c7", "3"}};
    const std::string json = ClickJson(click);
    // These 38 characters end at the quote that opens the first meta member, which fixes the
    // two-space indent at both depths.
    EXPECT_EQ(json.substr(0, 38), "{\n  \"type\": \"CLICK\",\n  \"meta\": {\n    \"");
    // The searched text runs to the final brace, so it also proves that data is the last member
    // and that no line break follows it.
    EXPECT_NE(json.find("\n  \"data\": {\n    \"req_id\": \"r9\",\n    \"strategy\": {\n      \"id\": \"s1\",\n"
                        "      \"version\": \"2\"\n    },\n    \"campaign\": {\n      \"id\": \"c7\",\n"
                        "      \"version\": \"3\"\n    }\n  }\n}"),
              std::string::npos)
        << json;
    // ordered_json keeps the members in the order of the text. Plain nlohmann::json sorts its keys
    // and would give data, meta, type whatever ClickJson wrote.
    const nlohmann::ordered_json read = nlohmann::ordered_json::parse(json);
    std::vector<std::string> members;
    for (const auto& [key, value] : read.items()) members.push_back(key);
    EXPECT_EQ(members, (std::vector<std::string>{"type", "meta", "data"}));
    // The milliseconds do not fit 32 bits, so a narrowed timestamp would show here.
    EXPECT_EQ(read["meta"]["client_ts"], 1767225600123);
    // Before the first click the data's strings are empty, and still written.
    EXPECT_NE(ClickJson({}).find("\"req_id\": \"\""), std::string::npos);
}

TEST(CrossPromotionWire, TheEnvelopeIsOneMemberWithoutSpaces) {
    EXPECT_EQ(Envelope("QUJD+/=="), R"({"data":"QUJD+/=="})");
    // Reading is looser than writing: spaces and unknown members are accepted.
    EXPECT_EQ(OpenEnvelope(R"({ "data" : "QUJD", "extra": 1 })"), "QUJD");
    // No text at all, a root that is not an object, a number as data, a key in the wrong case and
    // text that is not JSON each give no value.
    for (const char* bad : {"", "[]", R"({"data":5})", R"({"Data":"x"})", "<html>"})
        EXPECT_FALSE(OpenEnvelope(bad)) << bad;
}

TEST(CrossPromotionWire, AnswersTakeTheirStringsLeaveTheMissingEmptyAndRefuseOtherTypes) {
    const auto fill = ReadFillResponse(
        R"({"status":"FILL","req_id":"r1","project":{"store_url":"market://details?id=x"},)"
        R"("campaign":{"id":"c7","version":"3","image_url":"https://cdn.example/banner01.png"},"unknown":[1]})");
    // ASSERT ends the test here, so the lines below never dereference an empty result.
    ASSERT_TRUE(fill);
    EXPECT_EQ(fill->project.store_url, "market://details?id=x");
    EXPECT_EQ(fill->project.bundle_id, "");
    EXPECT_EQ(fill->campaign.image_url, "https://cdn.example/banner01.png");
    // The answer has no strategy object at all, and its strings still read as empty, just like the
    // single missing bundle_id.
    EXPECT_EQ(fill->strategy.id, "");
    // A missing member is tolerated but a wrong type is not: a number as status or a string where
    // the campaign object belongs refuses the whole answer.
    for (const char* bad : {R"({"status":1})", R"({"status":"FILL","campaign":"c7"})", "[1]", "FILL"})
        EXPECT_FALSE(ReadFillResponse(bad)) << bad;
    EXPECT_EQ(ReadResponse(R"({"status":"NO_FILL"})")->status, "NO_FILL");
    const auto error = ReadErrorResponse(R"({"status":"ERROR","code":"E1","message":"bad key"})");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, "E1");
    EXPECT_EQ(error->message, "bad key");
}

TEST(CrossPromotionCache, TheKeyIsTheCampaignThePicturesFileNameAndTheVersion) {
    // The file name is what follows the last slash of the path, without query, fragment and last
    // extension: "banner01.png?size=2#x" gives banner01, while "banner.v2.png" keeps its inner
    // dot. An address without a path has an empty name, hence the two dashes in "c9--1".
    const struct {
        const char* id;
        const char* url;
        const char* version;
        const char* key;
    } cases[] = {
        {"c7", "https://cdn.example/images/banner01.png", "3", "c7-banner01-3"},
        {"c7", "https://cdn.example/a/b/banner01.png?size=2#x", "3", "c7-banner01-3"},
        {"c8", "https://cdn.example/banner.v2.png", "10", "c8-banner.v2-10"},
        {"c9", "https://cdn.example/picture", "1", "c9-picture-1"},
        {"c9", "https://cdn.example", "1", "c9--1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Production::CrossPromotionManager::CacheKey(c.id, c.url, c.version), c.key) << c.url;
}

}  // namespace
}  // namespace Kettlebird::Bridgeloom
