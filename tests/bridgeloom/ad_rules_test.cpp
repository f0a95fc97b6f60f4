/*
 * Pins down small ad rules that can be checked without a network or a manager object: the status
 * read from a load error, the wait between requests, the outcome of a shown video and the validity
 * of a reward.
 */
#include <gtest/gtest.h>

#include "bridgeloom/ads/MoPubAdManager.h"
#include "bridgeloom/ads/UnityAdsManager.h"
#include "engine/sdk/ads/AdNetworkSdk.h"

namespace Kettlebird::Bridgeloom {
namespace {

using Production::MoPubAdManager;
using Production::UnityAdsManager;

TEST(NoFillRule, TheWordsCountInAnyLetterCase) {
    // Either phrase is enough anywhere in the text, "no ads found" or "no ads for ad unit".
    // Sharing only some of the words, as "no ad found" does, stays an ERROR, and so does an empty
    // text.
    const struct {
        const char* error;
        AdRequestStatus status;
    } cases[] = {
        {"No ads found for ad unit 1234", AdRequestStatus::NO_FILL},
        {"NO ADS FOUND", AdRequestStatus::NO_FILL},
        {"network said: no Ads For Ad Unit abc", AdRequestStatus::NO_FILL},
        {"nO aDs FoUnD.", AdRequestStatus::NO_FILL},
        {"Server error: the ad request for ad unit 1 failed", AdRequestStatus::ERROR},
        {"no ad found", AdRequestStatus::ERROR},
        {"", AdRequestStatus::ERROR},
    };
    for (const auto& c : cases) EXPECT_EQ(MoPubAdManager::StatusForLoadError(c.error), c.status) << c.error;
}

TEST(RequestIntervals, TheLastEntryServesPastTheEndAndNoWaitIsShorterThanASecond) {
    // The index is held to the last entry, then the value is raised to at least 1: index 7 of {1,
    // 15, 30} gives 30, while -3 and an empty list both give 1.
    const struct {
        std::vector<int32_t> list;
        size_t index;
        int32_t seconds;
    } cases[] = {
        {{1, 15, 30}, 0, 1}, {{1, 15, 30}, 1, 15}, {{1, 15, 30}, 2, 30}, {{1, 15, 30}, 7, 30},
        {{5}, 2, 5},         {{0}, 0, 1},          {{-3, 20}, 0, 1},     {{}, 0, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MoPubAdManager::WaitSecondsAt(c.list, c.index), c.seconds) << "index " << c.index;
}

TEST(SecondNetworkResults, ASkippedRewardedVideoClosesWithoutItsReward) {
    using engine::sdk::ShowResult;
    // Only a finished rewarded video pays out; a failure is an error for both kinds.
    const struct {
        ShowResult shown;
        AdResult interstitial, rewarded;
    } cases[] = {{ShowResult::Finished, AdResult::CLOSE, AdResult::REWARD},
                 {ShowResult::Skipped, AdResult::CLOSE, AdResult::CLOSE},
                 {ShowResult::Failed, AdResult::ERROR, AdResult::ERROR}};
    for (const auto& c : cases) {
        EXPECT_EQ(UnityAdsManager::InterstitialResult(c.shown), c.interstitial);
        EXPECT_EQ(UnityAdsManager::RewardedResult(c.shown), c.rewarded);
    }
}

TEST(Rewards, AreValidWithALabelAndAPositiveAmountAndReadAsQuotedText) {
    // The extra parentheses keep the macro from splitting its argument at the comma inside the
    // braces.
    EXPECT_TRUE((Reward{"Coins", 10}.IsValid()));
    EXPECT_FALSE((Reward{"", 10}.IsValid()));
    EXPECT_FALSE((Reward{"Coins", 0}.IsValid()));
    EXPECT_EQ((Reward{"Coins", 10}.ToString()), "\"10 Coins\"");
}

}  // namespace
}  // namespace Kettlebird::Bridgeloom
