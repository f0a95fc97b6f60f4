/*
 * Checks how encrypted settings text ends up in the ad parameters. Each test text is JSON, sealed
 * with the same AES helper and key the manager is given, and SetEncryptedString must open, parse
 * and apply it to the `params` it was constructed with. Text that fails at one of these stages
 * must leave the parameters as they were.
 */
#include <gtest/gtest.h>

#include "bridgeloom/BridgeloomConfig.h"
#include "bridgeloom/consent/RemoteSettingsManager.h"
#include "progress/KettlebirdSecurity.h"

namespace Kettlebird::Bridgeloom {
namespace {

using Production::RemoteSettingsData;
using Production::RemoteSettingsManager;

const std::string KEY = "Qm3xT8vL2pR7wZ4nK9sB6dF1hJ5cY0aE";

std::string Sealed(const std::string& json, const std::string& key = KEY) {
    return thumpyard::KettlebirdSecurity::EncryptStringAES(json, key);
}

TEST(RemoteSettingsManager, AGoodTextRetunesTheAdsAndABadOneChangesNothing) {
    Records::AdManagerParametersConfig params;
    RemoteSettingsManager manager(KEY, params);
    // The JSON is valid and the other key is just as long, so only the key's value can make this
    // text fail.
    manager.SetEncryptedString(
        Sealed(R"({"adManager":{"interstitialRequestWaitIntervals":[2,4]}})", std::string(32, 'z')));
    EXPECT_EQ(params.interstitialRequestWaitIntervals, (std::vector<int32_t>{1, 15, 30})) << "another key: no change";
    ASSERT_TRUE(manager.RemoteSettingsData()) << "defaults kept, not applied";

    RemoteSettingsData tuned;
    tuned.adManager = AdManagerRemoteData({2, 4}, {8}, false, true, true, false);
    manager.SetEncryptedString(Sealed(RemoteSettingsManager::ToJson(tuned)));
    EXPECT_EQ(params.interstitialRequestWaitIntervals, (std::vector<int32_t>{2, 4}));
    EXPECT_EQ(params.rewardedRequestWaitIntervals, (std::vector<int32_t>{8}));
    EXPECT_FALSE(params.mopubEnabled);
    EXPECT_TRUE(params.unityAdsEnabled);

    // Each text fails at a different stage: nothing to decode, no Base64, JSON whose root is an
    // array, and a member of the wrong type.
    for (const std::string& bad : {std::string(), std::string("not base64 %"), Sealed("[1,2]"),
                                   Sealed(R"({"adManager":{"mopubEnabledForAndroid":"yes"}})")}) {
        manager.SetEncryptedString(bad);
        EXPECT_EQ(params.interstitialRequestWaitIntervals, (std::vector<int32_t>{2, 4})) << "the last good values stay";
        EXPECT_FALSE(params.mopubEnabled);
    }
}

TEST(RemoteSettingsManager, MembersMissingFromTheTextTakeTheDefaults) {
    const auto data = RemoteSettingsManager::FromJson(R"({"adManager":{"unityAdsEnabledForAndroid":true}})");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->adManager.interstitialRequestWaitIntervals, (std::vector<int32_t>{1, 15, 30}));
    EXPECT_TRUE(data->adManager.mopubEnabledForAndroid);
    EXPECT_TRUE(data->adManager.unityAdsEnabledForAndroid);
    // Defaults fill in for members missing inside adManager; without the adManager object itself
    // the text is refused.
    EXPECT_FALSE(RemoteSettingsManager::FromJson(R"({"ads":{}})"));
}

}  // namespace
}  // namespace Kettlebird::Bridgeloom
