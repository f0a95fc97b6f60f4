// The desktop ad network's card as a player in the window meets it (nothing closes by itself):
// its close rules, the reward for watching to the end, and a match that waits beneath it.

#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "game/Human.h"
#include "screens/DeadPanel.h"
#include "screens/UIManager.h"

namespace thumpyard::test {
namespace {

using BL::AdResult;

// With autoClose off the card stays up until a test closes it, so these tests end it by key or
// click; waiting with CardGone alone would run to its limit. The other ad settings matter only for
// getting an ad loaded.
HeadlessGameOptions InTheWindow() {
    HeadlessGameOptions options = HeadlessGameOptions().Ads("fill=1,latency=0.5");
    options.ads.autoClose = false;
    return options;
}

// Needs the card's object to exist with its "close" child. The child is found while inactive too,
// which lets the tests check that the button is still hidden.
engine::Object& CloseButton(HeadlessGame& game) { return *game.AdServer().Card().GetObject().FindChild("close"); }

std::vector<std::string> CardTexts(HeadlessGame& game) {
    std::vector<engine::Text*> texts;
    game.AdServer().Card().GetObject().GetComponentsInChildren<engine::Text>(texts, false);
    std::vector<std::string> shown;
    for (const engine::Text* t : texts) shown.push_back(t->text);
    return shown;
}

// The handlers capture this, so an instance must stay where it was built, and it must be made
// after the game, once AdManager exists. Members are destroyed in reverse order, so subscriptions
// goes before the vectors its handlers write to.
struct Results {
    std::vector<AdResult> interstitial, rewarded;
    engine::Subscriptions subscriptions;
    Results() {
        subscriptions.Add(BL::Bridgeloom::AdManager->OnInterstitialShowEvent,
                          [this](const std::string&, AdResult r) { interstitial.push_back(r); });
        subscriptions.Add(BL::Bridgeloom::AdManager->OnRewardedVideoShowEvent,
                          [this](const std::string&, const std::string&, AdResult r) { rewarded.push_back(r); });
    }
};

TEST(AdCard, AnInterstitialCanBeClosedOnceItsCloseButtonShows) {
    HeadlessGame game(InTheWindow());
    ASSERT_TRUE(InterstitialReady(game));
    const Results results;
    BL_AdUtility::ShowInterstitialAd();
    game.Frames(1);
    const std::vector<std::string> texts = CardTexts(game);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Advertisement"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "5"), texts.end()) << "the countdown";
    EXPECT_FALSE(CloseButton(game).ActiveSelf());
    // This wait and the 0.3 s one below bracket the close delay: the button is still hidden about
    // 2.8 s after the show and visible by roughly 3.1 s.
    game.Seconds(2.8f);
    EXPECT_FALSE(CloseButton(game).ActiveSelf());
    game.TapKey(engine::Key::Escape);  // the back key does nothing yet
    EXPECT_TRUE(game.AdServer().Card().IsShowing());
    game.Seconds(0.3f);
    ASSERT_TRUE(CloseButton(game).ActiveSelf()) << "after a few seconds";
    game.Click(CloseButton(game));
    EXPECT_FALSE(game.AdServer().Card().IsShowing());
    game.Frames(1);
    // Comparing the whole vector also fails if the result arrives twice.
    EXPECT_EQ(results.interstitial, std::vector<AdResult>{AdResult::CLOSE});
}

TEST(AdCard, ARewardedCardClosesAtTheEndOfItsCountdownAndPaysOnlyThen) {
    const struct {
        const char* name;
        float leaveAfter;  // seconds before Esc
        AdResult result;
    } cases[] = {{"left early with the back key", 5.0f, AdResult::CLOSE},
                 {"watched to the end", 15.2f, AdResult::REWARD}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new game for each case keeps one run's card and results out of the next.
        HeadlessGame game(InTheWindow());
        ASSERT_TRUE(RewardedReady(game));
        const Results results;
        BL_AdUtility::ShowRewardedAd("shop");
        game.Seconds(c.leaveAfter);
        EXPECT_EQ(CloseButton(game).ActiveSelf(), c.result == AdResult::REWARD) << "the close button waits for the end";
        // Esc closes a rewarded card even while its button is hidden, unlike an interstitial in
        // its first seconds. The same key ends both cases, so only the time watched decides
        // between CLOSE at 5 s and REWARD at 15.2 s.
        game.TapKey(engine::Key::Escape);
        EXPECT_FALSE(game.AdServer().Card().IsShowing());
        game.Frames(1);
        EXPECT_EQ(results.rewarded, std::vector<AdResult>{c.result});
    }
}

TEST(AdCard, TheMatchBeneathWaitsAndHearsNoneOfTheCardsInput) {
    HeadlessGame game(InTheWindow());
    game.StartMatch();
    ASSERT_TRUE(InterstitialReady(game));
    const engine::Vector3 before = game.Player().GetTransform().Position();
    // playerDieTime serves as the match clock here: it must stand still under the card and grow
    // again afterwards.
    const double survived = game.Director().playerDieTime;
    BL_AdUtility::ShowInterstitialAd();
    game.Scene().input.SetAxisRaw("Horizontal", 1.0f);
    game.Seconds(2.0f);
    game.TapKey(engine::Key::Space);
    game.ClickAt({640, 360});
    EXPECT_EQ(game.Player().GetTransform().Position(), before);
    EXPECT_EQ(game.Director().playerDieTime, survived);
    EXPECT_FALSE(game.Director().IsBackButtonPressed());
    game.TapKey(engine::Key::Escape);
    EXPECT_FALSE(game.Director().IsBackButtonPressed()) << "the back key belongs to the card";
    // About 2 s have passed, too early for Esc to close the card. Another 1.5 s makes about 3.5 s,
    // past the delay of roughly 3 s, so the button is there to click.
    game.Seconds(1.5f);
    game.Click(CloseButton(game));
    game.Seconds(1.0f);
    EXPECT_GT(game.Director().playerDieTime, survived) << "the match goes on once the card is gone";
}

}  // namespace
}  // namespace thumpyard::test
