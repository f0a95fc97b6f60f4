// The social pages and the rating prompt on the real scene: what a press records and sends,
// the app link tried first and the web page a second later, the skins a follow unlocks, and
// the store page of the rating prompt.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "ServicesFixture.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/UrlOpener.h"
#include "game/GameManager.h"
#include "progress/SaveManager.h"
#include "progress/SkinController.h"
#include "progress/Utils.h"
#include "screens/DeadPanel.h"
#include "screens/UIManager.h"

namespace thumpyard::test {
namespace {

using Kettlebird::Utils;

// The addresses the game opened (a headless run records them instead of opening them).
std::vector<std::string> Opened(HeadlessGame& game) {
    // Each call rereads the whole record, so the list is cumulative: a later check in the same
    // test sees the earlier addresses too.
    std::vector<std::string> urls;
    for (const nlohmann::json& line : DiaryLines(game.DataDir() + "/" + engine::UrlOpener::RECORD_FILE_NAME))
        urls.push_back(line["url"].get<std::string>());
    return urls;
}

// The pointer to member chooses which flag is looked at, so one search serves any of the skin's
// bool fields. It gives the first match in list order, locked or not, and null when no skin has
// the flag; a caller must check before using it.
SkinController* FirstSkin(GameManager& gm, bool SkinController::*tied) {
    for (SkinController* s : gm.skinsList)
        if (s->*tied) return s;
    return nullptr;
}

TEST(SocialPages, FacebookOnTheSkinsScreenRecordsTheFollowAndUnlocksItsSkinLater) {
    HeadlessGame game;
    GameManager& gm = game.Director();
    SkinController* skin = FirstSkin(gm, &SkinController::isLikeFacebookSkin);
    ASSERT_TRUE(skin && skin->isLocked);
    // The press below is looked for among the sent events, so the test first waits, up to 5 s, for
    // analytics to report itself enabled.
    ASSERT_TRUE(RunUntil(
        game, [] { return BL::Bridgeloom::AnalyticManager->IsEnabled(); }, 5.0f));
    const SentAnalytics sent(game);
    // The argument tells which screen the press came from: with 0 the skins screen's event is
    // expected below and the main menu's is not.
    gm.LikeFacebook(0);
    EXPECT_TRUE(SaveManager::Instance->state.facebookLiked);
    EXPECT_EQ(SaveManager::Instance->state.socialButtonNextId, 1);
    game.Frames(1);
    EXPECT_TRUE(sent.Has("UI_Button_SkinScreen_Facebook"));
    EXPECT_FALSE(sent.Has("UI_Button_MainMenu_Facebook"));
    // With the single frame above this makes 67 frames, about 1.12 s, just short of the 1.2 s; the
    // 12 frames that follow bring it to about 1.32 s, just past it.
    game.Seconds(1.1f);
    EXPECT_NE(UIManager::Instance->GetTopPanelOrPopupType(), Panel::Type::SkinUnlock) << "not before 1.2 s";
    game.Seconds(0.2f);
    EXPECT_EQ(UIManager::Instance->GetTopPanelOrPopupType(), Panel::Type::SkinUnlock);
    // The panel is already on top while the skin may still be locked, so the unlock gets a wait of
    // its own.
    ASSERT_TRUE(RunUntil(
        game, [&] { return !skin->isLocked; }, 5.0f));
    EXPECT_EQ(Opened(game), std::vector<std::string>{Utils::Instance->links.facebookPageUrl});

    // Again, with no Facebook skin left: only the page opens.
    gm.CloseSkinUnlockedScreen();
    game.Seconds(1.5f);
    gm.LikeFacebook(0);
    // Long enough for both the panel's 1.2 s and the web page's second, so a missing panel means
    // none is coming, and the second address is already recorded.
    game.Seconds(2.0f);
    EXPECT_NE(UIManager::Instance->GetTopPanelOrPopupType(), Panel::Type::SkinUnlock);
    EXPECT_TRUE(gm.UnlockedSkinList().empty());
    EXPECT_EQ(Opened(game).size(), 2u);
}

TEST(SocialPages, TheSocialPropertyHasTheLettersOfThePagesFollowedInAFixedOrder) {
    HeadlessGame game;
    GameManager& gm = game.Director();
    // Twitter is followed before Facebook on purpose: letters in order of pressing would give "TF"
    // next, not "FT".
    gm.FollowTwitter(1);
    EXPECT_EQ(gm.SocialProperty(), "T");
    gm.LikeFacebook(1);
    EXPECT_EQ(gm.SocialProperty(), "FT");
    // Instagram comes before YouTube here, yet its letter is expected last.
    gm.FollowInstagram(1);
    gm.SubscribeToYoutube(1);
    EXPECT_EQ(gm.SocialProperty(), "FTYI");
}

TEST(SocialPages, WithEveryPageFollowedAMenuButtonStillOpensItsPageAndOffersAnother) {
    HeadlessGame game;
    SaveManager& save = *SaveManager::Instance;
    // The follows are written straight into the save, not pressed, so no page is opened by the
    // setup and the last check sees the address of the one press.
    save.LikeFacebook();
    save.FollowTwitter();
    save.SubscribeYoutube();
    save.FollowInstagram();
    DeadPanel& dead = *UIManager::Instance->deadPanel;
    // All four start hidden, so a button found active afterwards was shown by the press.
    for (engine::Object* b : {dead.facebookLikeButton, dead.twitterLikeButton, dead.youtubeButton, dead.instagramButton})
        b->SetActive(false);
    // No frame runs between this press and the checks: the YouTube page has to open at once,
    // without the wait for an app that the other networks have.
    game.Director().SubscribeToYoutube(1);
    int shown = 0;
    // An active button adds 1 to the sum. Which of the four is offered is left open; only the
    // number is fixed.
    for (engine::Object* b : {dead.facebookLikeButton, dead.twitterLikeButton, dead.youtubeButton, dead.instagramButton})
        shown += b->ActiveSelf();
    EXPECT_EQ(shown, 1) << "one of the four buttons is offered again";
    EXPECT_EQ(Opened(game), std::vector<std::string>{Utils::Instance->links.youtubeChannelUrl});
}

// The pages of the networks tried in their app first, with the app each is tried in.
struct AppFirst {
    const char* network;
    // A pointer to the operation, so the same test body can press for each network.
    void (Utils::*open)();
    // Functions instead of ready strings, because the links belong to the Utils of a running game
    // and each round of the loops below builds a new one.
    std::string (*app)(const Utils&);
    std::string (*page)(const Utils&);
};
// Facebook's app address ends in the page id itself, while the other two carry the handle as a
// query parameter.
const AppFirst APP_FIRST[] = {
    {"Facebook", &Utils::OpenFacebookPage,
     [](const Utils& u) { return u.links.facebookAppUrl + u.links.facebookPageId; },
     [](const Utils& u) { return u.links.facebookPageUrl; }},
    {"Twitter", &Utils::OpenTwitterPage,
     [](const Utils& u) { return u.links.twitterAppUrl + "?screen_name=" + u.links.twitterHandle; },
     [](const Utils& u) { return u.links.twitterPageUrl; }},
    {"Instagram", &Utils::OpenInstagramPage,
     [](const Utils& u) { return u.links.instagramAppUrl + "?username=" + u.links.instagramHandle; },
     [](const Utils& u) { return u.links.instagramPageUrl; }},
};

TEST(SocialPages, WithoutTheAppTheWebPageOpensASecondLaterAndASecondPressDoesNothing) {
    for (const AppFirst& c : APP_FIRST) {
        SCOPED_TRACE(c.network);
        // A new game for each network, so no record or half-finished attempt is carried over from
        // the one before.
        HeadlessGame game;
        Utils& utils = *Utils::Instance;
        std::vector<std::string> tried;
        // The hook notes the address and then passes it on to the desktop opener, so the answer
        // the game acts on is still the real one.
        utils.openAppLink = [&](std::string_view url) {
            tried.emplace_back(url);
            return Utils::OpenAppLinkOnDesktop(url);
        };
        (utils.*c.open)();
        game.Seconds(0.5f);
        (utils.*c.open)();  // still running: nothing more
        // Two presses but one entry: the second came at 0.5 s, inside the first attempt's wait,
        // and did not try the app again.
        EXPECT_EQ(tried, std::vector<std::string>{c.app(utils)});
        // The clock now stands at 0.9 s after the first press, and at 1.1 s after the next step,
        // one check on each side of the second.
        game.Seconds(0.4f);
        EXPECT_TRUE(Opened(game).empty()) << "the app has its second";
        game.Seconds(0.2f);
        EXPECT_EQ(Opened(game), std::vector<std::string>{c.page(utils)});
        EXPECT_FALSE(game.Scene().IsPaused());
    }
}

TEST(SocialPages, WhenTheAppTakesOverTheGameIsPausedAndTheWebPageStaysShut) {
    for (const AppFirst& c : APP_FIRST) {
        SCOPED_TRACE(c.network);
        HeadlessGame game;
        Utils& utils = *Utils::Instance;
        // An installed app: it comes to the front, and the game goes to the background.
        utils.openAppLink = [&](std::string_view) {
            // The pause falls inside the call itself, before the attempt has begun to wait.
            game.Scene().SetPaused(true);
            return true;
        };
        (utils.*c.open)();
        game.Seconds(0.5f);
        game.Scene().SetPaused(false);
        // By now 1.5 s have run since the press, more than the second after which the page opens
        // when no app answers.
        game.Seconds(1.0f);
        EXPECT_TRUE(Opened(game).empty());
    }
}

TEST(SocialPages, TwitterAndInstagramShareOnePauseFlag) {
    HeadlessGame game;
    Utils& utils = *Utils::Instance;
    // Twitter's attempt starts at 0 s and Instagram's at 0.3 s; the pause falls at 0.5 s, inside
    // both waits. Twitter's ends first, at about 1.0 s, and uses the flag up, so Instagram's,
    // ending at about 1.3 s, opens its page.
    utils.OpenTwitterPage();
    game.Seconds(0.3f);
    utils.OpenInstagramPage();
    game.Seconds(0.2f);
    // A pause while both wait counts for the first to end, which clears the shared flag.
    game.Scene().SetPaused(true);
    // No frame runs between pausing and resuming, so the attempts can learn of the pause only from
    // the flag it leaves behind.
    game.Scene().SetPaused(false);
    game.Seconds(1.5f);
    const std::vector<std::string> opened = Opened(game);
    EXPECT_EQ(opened, std::vector<std::string>{utils.links.instagramPageUrl})
        << "Twitter's attempt took the pause as its app; Instagram's found the flag cleared";
    EXPECT_FALSE(utils.twitterOppening || utils.instagramPageOpening);
}

TEST(RatingPrompt, NoBringsTheRateButtonBackAndALaterYesStoresTheRatingAndOpensTheStore) {
    HeadlessGame game;
    GameManager& gm = game.Director();
    DeadPanel& dead = *UIManager::Instance->deadPanel;
    gm.CloseRatePopup();
    EXPECT_TRUE(dead.rateButton->ActiveSelf());
    EXPECT_FALSE(dead.shareGameButton->ActiveSelf());
    // The default of 0 makes a key that was never stored and a stored 0 look alike here; either
    // counts as not rated.
    EXPECT_EQ(engine::Preferences::Current()->GetInt("GameRated", 0), 0);
    EXPECT_TRUE(Opened(game).empty());

    // The earlier refusal must not block this: the rating is stored, the button hidden and the
    // store opened within the call, with no frame run.
    gm.RateGame(true);
    EXPECT_EQ(engine::Preferences::Current()->GetInt("GameRated", 0), 1);
    EXPECT_FALSE(dead.rateButton->ActiveSelf());
    EXPECT_EQ(Opened(game), std::vector<std::string>{"market://details?id=com.kettlebird.thumpyard"});
    EXPECT_EQ(Utils::StorePageURLRate(), "market://details?id=com.kettlebird.thumpyard");
    // The prompt uses the store app's own scheme, while the general store link is an ordinary web
    // address for the same package.
    EXPECT_EQ(Utils::StorePageURL(), "https://play.google.com/store/apps/details?id=com.kettlebird.thumpyard");
}

}  // namespace
}  // namespace thumpyard::test
