// The remote-settings command: what it seals the game opens, and what it refuses.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "bridgeloom/BridgeloomConfig.h"
#include "bridgeloom/consent/RemoteSettingsManager.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"

namespace thumpyard::test {
namespace {

namespace BL = Kettlebird::Bridgeloom;

// The unityAds members differ, true for Android and false for iOS, so the check on unityAdsEnabled
// below would catch the iOS value being taken.
const char* const TUNING =
    R"({"adManager":{"interstitialRequestWaitIntervals":[2,10,20],"rewardedRequestWaitIntervals":[3,12],)"
    R"("mopubEnabledForAndroid":true,"mopubEnabledForIOS":true,"unityAdsEnabledForAndroid":true,)"
    R"("unityAdsEnabledForIOS":false}})";

// Each run overwrites stderr.txt, but its text is read into the result before this returns, so
// earlier results keep their own. The arguments are shell words, so paths with spaces would be
// split.
ProgramRun Settings(const engine::test::TempDir& folder, const std::string& args) {
    return RunCommand(std::string(THUMPYARD_SETTINGS_TOOL) + " " + args, folder.File("stderr.txt"));
}

// The unnamed stream is closed at the end of its statement, so the file is complete before the
// tool is started on it.
std::string Write(const engine::test::TempDir& folder, const std::string& name, const std::string& text) {
    std::ofstream(folder.File(name)) << text;
    return folder.File(name);
}

TEST(SettingsTool, WhatItPublishesTheGameReadsAndItOpensAgain) {
    const engine::test::TempDir folder;
    const std::string tuning = Write(folder, "tuning.json", TUNING);
    const ProgramRun published = Settings(folder, "publish " + tuning);
    ASSERT_EQ(published.status, 0) << published.err;
    const nlohmann::json object = nlohmann::json::parse(published.out);
    ASSERT_TRUE(object.contains("thumpyard_settings"));

    BL::Records::AdManagerParametersConfig params;
    // No --key was given to publish, so this must be the key the tool uses by default.
    BL::Production::RemoteSettingsManager manager("gNsbUouFmqpnAGH5tFIFhltsQRKWMW4W", params);
    ASSERT_TRUE(manager.SetEncryptedString(object["thumpyard_settings"]));
    EXPECT_EQ(params.interstitialRequestWaitIntervals, (std::vector<int32_t>{2, 10, 20}));
    EXPECT_TRUE(params.unityAdsEnabled);

    // The decrypt verb takes both forms: here the whole published object, further down the bare
    // sealed text.
    const ProgramRun opened = Settings(folder, "decrypt " + Write(folder, "published.json", published.out));
    ASSERT_EQ(opened.status, 0) << opened.err;
    // Compared as JSON, so spacing and member order may differ from the text that went in.
    EXPECT_EQ(nlohmann::json::parse(opened.out), nlohmann::json::parse(TUNING));
    const ProgramRun sealed = Settings(folder, "encrypt " + tuning);
    EXPECT_EQ(Settings(folder, "decrypt " + Write(folder, "sealed.txt", sealed.out)).out, opened.out);
}

TEST(SettingsTool, ItRefusesWhatTheGameWouldNotTakeAndAnotherKeysText) {
    const engine::test::TempDir folder;
    const std::string tuning = Write(folder, "tuning.json", TUNING);
    // Sealed properly with the default key, so in the "another key" case only the key can be at
    // fault.
    const std::string sealed = Write(folder, "sealed.txt", Settings(folder, "encrypt " + tuning).out);
    // The statuses differ by cause: 2 for settings or a command line that is refused, 1 for a file
    // that cannot be read or opened with the key.
    const struct {
        const char* name;
        std::string args;
        int status;
    } cases[] = {
        {"a member missing", "encrypt " + Write(folder, "short.json", R"({"adManager":{"mopubEnabledForIOS":true}})"), 2},
        {"no settings", "publish " + Write(folder, "list.json", "[1,2]"), 2},
        {"a wrong type", "encrypt " + Write(folder, "type.json", R"({"adManager":{"mopubEnabledForAndroid":"yes"}})"), 2},
        {"another key", "decrypt " + sealed + " --key " + std::string(32, 'q'), 1},
        {"no such file", "encrypt " + folder.File("none.json"), 1},
        {"no verb", "tuning.json", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun run = Settings(folder, c.args);
        EXPECT_EQ(run.status, c.status);
        // Nothing may reach stdout on a refusal, or a caller that redirects it could publish a
        // partial result.
        EXPECT_TRUE(run.out.empty());
        EXPECT_FALSE(run.err.empty());
    }
}

}  // namespace
}  // namespace thumpyard::test
