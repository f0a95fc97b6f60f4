/*
 * Checks how the services configuration is read into its records: the shipped file has the
 * expected values, environment variables override its keys, and a damaged file is refused with a
 * message that says where the problem is. A test loads a ConfigFile from a path and hands it to
 * ServiceRecords::Read and BL_AppTrackingConfig::Read, which take different sections of the same
 * file. The damaged files are edited copies of the shipped one, so it has to be valid itself for
 * those cases to fail for the intended reason.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "bridgeloom/BridgeloomConfig.h"
#include "engine/platform/ConfigFile.h"
#include "engine/platform/ScopedEnv.h"
#include "glue/BL_AppTrackingConfig.h"
#include "support/TempDir.h"

namespace thumpyard {
namespace {

using Kettlebird::Bridgeloom::Records::ServiceRecords;

// THUMPYARD_ASSETS, when set, names the assets folder; otherwise the folder compiled into the test
// is used.
std::string ShippedServices() {
    const char* env = std::getenv("THUMPYARD_ASSETS");
    return std::string(env ? env : THUMPYARD_SOURCE_ASSETS) + "/config/services.json";
}

engine::ConfigFile Load(const std::string& path) { return engine::ConfigFile::Load(path, "config/services.json"); }

TEST(ServicesConfig, TheShippedRecordsLoadWithOneUnitOfEachKindAndKeysOfTheRightLength) {
    const engine::ConfigFile file = Load(ShippedServices());
    const ServiceRecords r = ServiceRecords::Read(file);
    const auto& ads = r.AndroidMoPubAdManagerConfig;
    EXPECT_EQ(ads.InterstitialAdUnits.size(), 1u);
    EXPECT_EQ(ads.RewardedAdUnits.size(), 1u);
    EXPECT_EQ(ads.BannerAdUnits.size(), 1u);
    EXPECT_EQ(r.AdManagerParametersConfig.interstitialRequestWaitIntervals, (std::vector<int32_t>{1, 15, 30}));
    EXPECT_TRUE(r.AdManagerParametersConfig.mopubEnabled);
    EXPECT_FALSE(r.AdManagerParametersConfig.unityAdsEnabled) << "the second network waits for remote settings";
    // Only the lengths of the keys are checked, so a key can be exchanged for another of 32
    // characters without a change here.
    EXPECT_EQ(r.CrossPromotionConfig.API_KEY.size(), 32u);
    EXPECT_EQ(r.CrossPromotionConfig.API_SECRET.size(), 32u);
    EXPECT_EQ(r.RemoteSettingsConfig.securityKey.size(), 32u);
    const BL_AppTrackingConfig goals = BL_AppTrackingConfig::Read(file);
    // program_test.cpp multiplies the ads shown by these same 10 and 25, so a change to either
    // value has to be made there too.
    EXPECT_EQ(goals.InterstitialPoint, 10);
    EXPECT_EQ(goals.RewardedPoint, 25);
    EXPECT_EQ(goals.GoalThresholdArray, (std::vector<int>{250, 400, 600}));
}

TEST(ServicesConfig, TheEnvironmentReplacesTheKeysOfTheFile) {
    // The three objects are named so that they last until the test ends; an unnamed temporary
    // would be gone at the end of its own statement, before the file is read.
    const engine::test::ScopedEnv key(ServiceRecords::API_KEY_VARIABLE, std::string(32, 'K'));
    const engine::test::ScopedEnv secret(ServiceRecords::API_SECRET_VARIABLE, std::string(32, 'S'));
    const engine::test::ScopedEnv empty(ServiceRecords::SECURITY_KEY_VARIABLE, std::string());
    const engine::ConfigFile file = Load(ShippedServices());
    const ServiceRecords r = ServiceRecords::Read(file);
    EXPECT_EQ(r.CrossPromotionConfig.API_KEY, std::string(32, 'K'));
    EXPECT_EQ(r.CrossPromotionConfig.API_SECRET, std::string(32, 'S'));
    // The length tells the two outcomes apart: 0 if the empty variable had been taken, 32 if the
    // file's key was kept.
    EXPECT_EQ(r.RemoteSettingsConfig.securityKey.size(), 32u) << "an empty variable leaves the file's value";
}

TEST(ServicesConfig, ProblemsNameTheKeyAndWhatIsWrong) {
    using J = nlohmann::json;
    // Each case spoils one value of a good file. A wrong type counts as a problem even when the
    // text looks right, such as BUILD given as the string "109".
    const struct {
        std::function<void(J&)> edit;
        // Matched as a part of the error text, so a case may leave out the section name in front
        // of the key.
        const char* message;
    } cases[] = {
        {[](J& j) {
             // 1 is allowed and 0 is not, so the message has to point at index 1, counted from 0.
             j["AdManagerParametersConfig"]["interstitialRequestWaitIntervals"] = J::array({1, 0});
         },
         "AdManagerParametersConfig.interstitialRequestWaitIntervals[1]: must be a whole number of seconds from 1 up"},
        {[](J& j) { j["AdManagerParametersConfig"]["rewardedRequestWaitIntervals"] = J::array(); },
         "rewardedRequestWaitIntervals: must hold at least one interval"},
        {[](J& j) { j["AdManagerParametersConfig"].erase("mopubEnabled"); },
         "AdManagerParametersConfig.mopubEnabled: missing"},
        {[](J& j) { j["AndroidMoPubAdManagerConfig"]["InterstitialAdUnits"][0]["id"] = ""; },
         "AndroidMoPubAdManagerConfig.InterstitialAdUnits[0].id: must not be empty"},
        {[](J& j) { j["CrossPromotionConfig"]["BUILD"] = "109"; },
         "CrossPromotionConfig.BUILD: expected a whole number"},
        {[](J& j) { j["AppTrackingManagerConfig"].erase("appToken"); }, "AppTrackingManagerConfig.appToken: missing"},
        {[](J& j) {
             // 600 after 250 is fine; 400 after 600 is not, which makes index 2 the one to report.
             j["BL_AppTrackingConfig"]["GoalThresholdArray"] = J::array({250, 600, 400});
         },
         "BL_AppTrackingConfig.GoalThresholdArray[2]: must be greater than the threshold before it"},
        {[](J& j) {
             // The two values do rise, so that only their number is wrong.
             j["BL_AppTrackingConfig"]["GoalThresholdArray"] = J::array({250, 400});
         },
         "GoalThresholdArray: must hold one threshold for each of the three goals"},
        {[](J& j) { j["BL_AppTrackingConfig"]["RewardedPoint"] = -25; },
         "BL_AppTrackingConfig.RewardedPoint: must not be negative"},
        {[](J& j) { j["CrossPromotionConfig"]["serverUrl"] = "http://crosspromo.kettlebird.example"; },
         "CrossPromotionConfig.serverUrl: must be an https address (http only on this machine): plain http"},
        {[](J& j) { j["RemoteSettingsConfig"]["settingsUrl"] = "ftp://127.0.0.1/settings"; },
         "RemoteSettingsConfig.settingsUrl: must be an https address (http only on this machine)"},
    };
    for (const auto& c : cases) {
        engine::test::TempDir dir;
        // Parsed anew for each case, so that the edits do not pile up.
        J j = J::parse(std::ifstream(ShippedServices()));
        c.edit(j);
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before Load opens it.
        std::ofstream(dir.File("services.json")) << j.dump(2);
        try {
            const engine::ConfigFile file = Load(dir.File("services.json"));
            ServiceRecords::Read(file);
            BL_AppTrackingConfig::Read(file);
            // Reached only when loading and both reads let the damaged file through.
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const engine::ConfigError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace thumpyard
