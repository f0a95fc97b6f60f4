// The real program's analytics and consent, read back from its report and its SDK diaries.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/ProgramRun.h"
#include "support/TempDir.h"

namespace thumpyard::test {
namespace {

namespace fs = std::filesystem;

// Parses a diary with one JSON value per line. A file that cannot be opened gives an empty list,
// and blank lines are skipped because parsing one would throw.
std::vector<nlohmann::json> Lines(const fs::path& path) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// Keeps one data folder for the whole test, so a second Run acts as the next launch of the same
// installation and finds what the first one stored.
class ServicesProgram : public ::testing::Test {
protected:
    nlohmann::json Run(const std::string& args) {
        const ProgramRun r = RunProgram(args + " --report --data-dir " + data_.string(), (dir_ / "err.txt").string());
        // Not an ASSERT, which cannot be used in a function that returns a value.
        EXPECT_EQ(r.status, 0);
        // The last argument turns parse exceptions off: output that is not JSON gives a discarded
        // value, after the status check above has had its say.
        return nlohmann::json::parse(r.out, nullptr, false);
    }
    fs::path Diary(const char* service) const { return data_ / "sdk" / "analytics" / (std::string(service) + ".jsonl"); }

    engine::test::TempDir temp_;
    fs::path dir_{temp_.Path()};
    // Built from dir_, which is built from temp_, so the three must stay in this order.
    fs::path data_{dir_ / "data"};
};

TEST_F(ServicesProgram, ADeclineWritesNoAnalyticsLineAndALaterAcceptFromTheMenuStartsThem) {
    const nlohmann::json declined = Run("--headless --seed 2 --seconds 5 --consent decline");
    EXPECT_EQ(declined["consent"]["BL_GDPR_CONSENT"], 0);
    EXPECT_EQ(declined["consent"]["can_collect"], false);
    for (const char* service : {"GameAnalytics", "Firebase", "Facebook"}) {
        EXPECT_EQ(declined["analytics"][service]["active"], false) << service;
        EXPECT_EQ(declined["analytics"][service]["events"], 0) << service;
    }
    // After a decline not even the directory of the diaries may exist.
    EXPECT_FALSE(fs::exists(data_ / "sdk" / "analytics")) << "not a line";

    // The next launch asks nothing; the privacy button of the first menu asks again.
    std::ofstream(dir_ / "privacy.txt") << "at 3 click 108 108\n";
    // The click in the script brings the question back and --consent accept answers it; without
    // the click the stored decline would stand.
    const nlohmann::json accepted =
        Run("--headless --seed 2 --seconds 5 --consent accept --ui-script " + (dir_ / "privacy.txt").string());
    EXPECT_EQ(accepted["consent"]["BL_GDPR_CONSENT"], 1);
    for (const char* service : {"GameAnalytics", "Firebase", "Facebook"})
        EXPECT_EQ(accepted["analytics"][service]["active"], true) << service;
    // A second loop because the diary files are named in lower case, while the report spells the
    // services in mixed case.
    for (const char* service : {"gameanalytics", "firebase", "facebook"})
        EXPECT_FALSE(Lines(Diary(service)).empty()) << service;
}

TEST_F(ServicesProgram, AnAutopilotRunLeavesEachMatchEndAndTheAdEventsInTheThreeDiaries) {
    const nlohmann::json report = Run("--headless --seed 4 --seconds 90 --autostart --autopilot --ads fill=1,latency=1");
    // The checks below need a finished match. If a change to the game makes this seed play out
    // differently, the test stops here with a clear cause.
    ASSERT_GE(report["player_deaths"].get<int>(), 1);
    ASSERT_GE(report["revives"]["offered"].get<int>(), 1);
    // The named ad events go to all three services.
    for (const char* service : {"gameanalytics", "firebase", "facebook"}) {
        bool filled = false;
        for (const nlohmann::json& line : Lines(Diary(service)))
            filled = filled || line.value("name", "") == "AD_INT_REQ_FILLED_MEDIATION";
        EXPECT_TRUE(filled) << service;
    }
    // The design events of the first match end, in the order of the match end.
    const std::vector<std::string> order = {
        "GD_Player_GameResult_LittleWormHit", "GD_Player_GameResult_BigWormHit", "GD_Player_GameResult_Kills",
        "GD_Player_GameResult_Score",         "GD_Player_GameResult_SurvivalTime",
        "GD_Player_GameResult_SurvivalTimeNoRevived", "GD_Player_GameResult_MaxCombo"};
    std::vector<std::string> results;
    bool bestFirst = false;
    for (const nlohmann::json& line : Lines(Diary("gameanalytics"))) {
        const std::string name = line.value("name", "");
        // Counts only while no result has been collected, so a best that comes after the first
        // result does not satisfy it.
        if (results.empty() && name.starts_with("GD_Player_Best_")) bestFirst = true;
        // Takes the first seven names that have no further underscore after the prefix:
        // "GD_Player_GameResult_Kills" is taken, while one such as "GD_Player_GameResult_Kills_X"
        // would be passed over. The limit keeps the results of later matches out.
        if (results.size() < order.size() && name.starts_with("GD_Player_GameResult_") &&
            name.find('_', std::string("GD_Player_GameResult_").size()) == std::string::npos)
            results.push_back(name);
    }
    EXPECT_TRUE(bestFirst) << "the first match's bests come before its results";
    // Comparing the whole lists checks the order and also that none is missing or repeated.
    EXPECT_EQ(results, order);
    // The bests set their bucket user properties.
    std::vector<std::string> buckets;
    for (const nlohmann::json& line : Lines(Diary("firebase")))
        if (line["call"] == "userProperty" && (line["name"] == "Kills" || line["name"] == "Score" || line["name"] == "Time"))
            buckets.push_back(line["name"].get<std::string>() + "=" + line["value"].get<std::string>());
    // Without this an empty list would pass, since the loop below would have nothing to check.
    ASSERT_FALSE(buckets.empty());
    // The value must begin with the property's own name and an underscore. For an entry such as
    // "Kills=Kills_5" the part before "=" is "Kills", so "=Kills_" is searched for and found.
    for (const std::string& b : buckets) EXPECT_NE(b.find("=" + b.substr(0, b.find('=')) + "_"), std::string::npos) << b;
}

}  // namespace
}  // namespace thumpyard::test
