// The real program against the development server on a loopback port: a headless run offers the
// server's campaign and the server logs its request, a second run takes the picture from the
// cache, a scripted tap reports one click and opens one page, settings sealed with the settings
// command retune the ads, and a bad server leaves no campaign.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>

#include "support/DevServerProcess.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"

namespace thumpyard::test {
namespace {

// Where the button stands once it has slid in: at the left edge, beside the menu's middle, in
// the 1920x1080 layout's points from the top left.
constexpr const char* BUTTON_POINT = "132 500";

class CrossPromotionProgram : public ::testing::Test {
protected:
    // A headless run of a few seconds with a report, against `server`, on `dataDir` (the fixture's).
    nlohmann::json Run(const DevServerProcess& server, const std::string& more = "", std::string dataDir = "") {
        if (dataDir.empty()) dataDir = data.Path();
        const ProgramRun run = RunProgram("--headless --seconds 3 --report --data-dir " + dataDir +
                                              " --crosspromo-url " + server.Url() + " " + more,
                                          temp.File("err.txt"));
        EXPECT_EQ(run.status, 0) << run.err;
        return nlohmann::json::parse(run.out);
    }
    std::vector<nlohmann::json> Opened() const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(data.File("opened-urls.jsonl"));
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    engine::test::TempDir temp;
    engine::test::TempDir data;
};

int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

TEST_F(CrossPromotionProgram, ARunOffersTheCampaignASecondTakesItsPictureFromTheCacheAndATapReportsTheClick) {
    const DevServerProcess server;
    const int64_t before = NowMs();
    const nlohmann::json first = Run(server);
    const int64_t after = NowMs();
    EXPECT_EQ(first["crosspromo"]["campaign"], (nlohmann::json{{"id", "c7"}, {"version", "3"}, {"image", "download"}}));
    EXPECT_EQ(first["crosspromo"]["answers"], (nlohmann::json{{"FILL", 1}}));
    const auto requests = server.Requests("REQUEST");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["meta"]["session_id"], 1);
    EXPECT_EQ(requests[0]["meta"]["sdk_version"], "1.1");
    EXPECT_GE(requests[0]["meta"]["client_ts"].get<int64_t>(), before);
    EXPECT_LE(requests[0]["meta"]["client_ts"].get<int64_t>(), after);

    const nlohmann::json second = Run(server);
    EXPECT_EQ(second["crosspromo"]["campaign"]["image"], "cache");
    EXPECT_EQ(second["crosspromo"]["images_downloaded"], 0);

    std::ofstream(temp.File("tap.txt")) << "at 1.5 click " << BUTTON_POINT << "\n";
    const nlohmann::json tapped = Run(server, "--ui-script " + temp.File("tap.txt"));
    EXPECT_EQ(tapped["crosspromo"]["clicks"], 1);
    EXPECT_EQ(server.Requests("CLICK").size(), 1u);
    const auto opened = Opened();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]["url"], "market://details?id=com.kettlebird.molemayhem");
}

TEST_F(CrossPromotionProgram, SettingsSealedWithTheCommandAndServedRetuneTheAds) {
    std::ofstream(temp.File("tuning.json"))
        << R"({"adManager":{"interstitialRequestWaitIntervals":[2,10,20],"rewardedRequestWaitIntervals":[3,12],)"
           R"("mopubEnabledForAndroid":true,"mopubEnabledForIOS":true,"unityAdsEnabledForAndroid":true,)"
           R"("unityAdsEnabledForIOS":false}})";
    const ProgramRun published = RunCommand(std::string(THUMPYARD_SETTINGS_TOOL) + " publish " +
                                                temp.File("tuning.json") + " > " + temp.File("published.json"),
                                            temp.File("tool.txt"));
    ASSERT_EQ(published.status, 0) << published.err;
    const DevServerProcess server({"--settings", temp.File("published.json")});
    const nlohmann::json report = Run(server, "--settings-url " + server.Url() + "/settings");
    const nlohmann::json& settings = report["remote_settings"];
    EXPECT_EQ(settings["source"], "server");
    EXPECT_EQ(settings["interstitial_intervals"], (nlohmann::json{2, 10, 20}));
    EXPECT_EQ(settings["rewarded_intervals"], (nlohmann::json{3, 12}));
    EXPECT_EQ(settings["unity_ads_enabled"], true);
}

TEST_F(CrossPromotionProgram, EveryFaultModeEndsTheRunWithNoCampaign) {
    for (const char* fault : {"slow", "garbage", "wrong-key", "status-500", "huge", "reset", "bad-url"}) {
        SCOPED_TRACE(fault);
        const DevServerProcess server({"--fault", fault, "--slow-seconds", "30"});
        const engine::test::TempDir fresh;
        const nlohmann::json report = Run(server, "", fresh.Path());
        EXPECT_TRUE(report["crosspromo"]["campaign"].is_null());
        EXPECT_EQ(report["crosspromo"]["requests"], 1);
        EXPECT_EQ(report["session_count"], 1) << "the rest of the run as ever";
        EXPECT_EQ(report["frames"], 180);
    }
}

TEST_F(CrossPromotionProgram, AnAddressThatIsNeitherHttpsNorThisMachinesIsRefusedOnTheCommandLine) {
    for (const char* url : {"http://crosspromo.kettlebird.example", "ftp://127.0.0.1", "file:///tmp"}) {
        SCOPED_TRACE(url);
        const ProgramRun run = RunProgram(std::string("--headless --crosspromo-url ") + url, temp.File("err.txt"));
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("--crosspromo-url"), std::string::npos);
    }
}

}  // namespace
}  // namespace thumpyard::test
