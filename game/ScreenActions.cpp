/*
 * Builds the table that links action names to the game's operations. Most entries are wrapped by
 * OnDirector, which looks the director up when the action fires and hands it to a small lambda.
 * The last two, for privacy options and cross promotion, call their utilities directly and so run
 * even without a director. Several names share one operation and differ only in its argument, such
 * as the panel name for the two play actions or the origin for the social pages.
 */
#include "game/ScreenActions.h"

#include <utility>

#include "game/GameManager.h"
#include "game/Human.h"
#include "glue/BL_AdUtility.h"
#include "glue/BL_ConsentUtility.h"
#include "glue/BL_CrossPromotionUtility.h"
#include "screens/CaptureScreenshot.h"

namespace thumpyard {

namespace {

// Wraps an operation on the director into an action without parameters. The operation is moved
// into the returned closure, which therefore owns it and can outlive this call. The closure is not
// mutable, so the operation must be callable as const, as the plain lambdas below are.
template <class F>
layout::Actions::Action OnDirector(F operation) {
    return [operation = std::move(operation)] {
        // Looked up at each call rather than captured, so an action never holds on to a director
        // that has since been replaced; with none present the call does nothing.
        if (GameManager* gm = GameManager::Instance) operation(*gm);
    };
}

// The social pages count where they were followed from: the dead panel (1) or a skin's card (0).
constexpr int FROM_MENU = 1;
constexpr int FROM_CARD = 0;

}  // namespace

// Needs no director while it runs, since the closures fetch one only when fired, so the table can
// be built before the director exists.
layout::Actions ScreenActions() {
    layout::Actions actions;
    actions.Bind("savePlayerName", OnDirector([](GameManager& gm) { gm.SavePlayerName(); }))
        .Bind("playFromMenu", OnDirector([](GameManager& gm) { gm.ClickedPlayButton("FirstPanel"); }))
        .Bind("playAgain", OnDirector([](GameManager& gm) { gm.ClickedPlayButton("DeadPanel"); }))
        .Bind("randomSkin", OnDirector([](GameManager& gm) { gm.PlayWithRandomSkin(); }))
        .Bind("openSkins", OnDirector([](GameManager& gm) { gm.GetSkinsScene(); }))
        .Bind("closeSkins", OnDirector([](GameManager& gm) { gm.CloseSkinsScene(); }))
        .Bind("openTutorial", OnDirector([](GameManager& gm) { gm.GetTutorialScene(false); }))
        .Bind("closeTutorial", OnDirector([](GameManager& gm) { gm.CloseTutorial(); }))
        .Bind("showLeaderboard", OnDirector([](GameManager& gm) { gm.GetLeaderboard(); }))
        .Bind("rateGame", OnDirector([](GameManager& gm) { gm.RateGame(true); }))
        .Bind("rateFromPrompt", OnDirector([](GameManager& gm) { gm.RateGame(false); }))
        .Bind("closeRatePrompt", OnDirector([](GameManager& gm) { gm.CloseRatePopup(); }))
        .Bind("shareGame", OnDirector([](GameManager& gm) { gm.ShareGame(); }))
        .Bind("likeFacebook", OnDirector([](GameManager& gm) { gm.LikeFacebook(FROM_MENU); }))
        .Bind("followTwitter", OnDirector([](GameManager& gm) { gm.FollowTwitter(FROM_MENU); }))
        .Bind("subscribeYoutube", OnDirector([](GameManager& gm) { gm.SubscribeToYoutube(FROM_MENU); }))
        .Bind("followInstagram", OnDirector([](GameManager& gm) { gm.FollowInstagram(FROM_MENU); }))
        .Bind("likeFacebookOnCard", OnDirector([](GameManager& gm) { gm.LikeFacebook(FROM_CARD); }))
        .Bind("followTwitterOnCard", OnDirector([](GameManager& gm) { gm.FollowTwitter(FROM_CARD); }))
        .Bind("subscribeYoutubeOnCard", OnDirector([](GameManager& gm) { gm.SubscribeToYoutube(FROM_CARD); }))
        .Bind("followInstagramOnCard", OnDirector([](GameManager& gm) { gm.FollowInstagram(FROM_CARD); }))
        .Bind("closeNewSkin", OnDirector([](GameManager& gm) { gm.CloseSkinUnlockedScreen(); }))
        .Bind("shareNewSkinFacebook", OnDirector([](GameManager& gm) { gm.ShareSkinOnFacebook(); }))
        .Bind("shareNewSkinTwitter", OnDirector([](GameManager& gm) { gm.ShareSkinOnTwitter(); }))
        .Bind("shareNewSkinInstagram", OnDirector([](GameManager& gm) { gm.ShareSkinOnInstagram(); }))
        .Bind("closeScreenshot", OnDirector([](GameManager& gm) { gm.CloseScreenShotScreen(); }))
        .Bind("shareScreenshotFacebook", OnDirector([](GameManager& gm) { gm.ShareScreenShotFacebook(); }))
        .Bind("shareScreenshotTwitter", OnDirector([](GameManager& gm) { gm.ShareScreenShotTwitter(); }))
        .Bind("shareScreenshotInstagram", OnDirector([](GameManager& gm) { gm.ShareScreenShotInstagram(); }))
        .Bind("attack", OnDirector([](GameManager& gm) {
                  // A director may be present without a player, so this needs a check of its own
                  // beyond the one in OnDirector.
                  if (gm.player) gm.player->Attack(false);
              }))
        .Bind("sprint", OnDirector([](GameManager& gm) {
                  // As with the strike, pressing sprint without a player does nothing.
                  if (gm.player) gm.player->Sprint();
              }))
        .Bind("screenshot", OnDirector([](GameManager& gm) {
                  // The director takes the kind of screenshot as an int, hence the cast.
                  gm.TakeScreenshot(static_cast<int>(CaptureScreenshot::ScreenshotType::SCREEN));
              }))
        .Bind("watchReviveAd", OnDirector([](GameManager& gm) { gm.ShowIncentivizedAd(BL_AdUtility::Revive); }))
        .Bind("declineRevive", OnDirector([](GameManager& gm) { gm.CloseGetPreviousLevelPopup(); }))
        .Bind("privacyOptions", [] { BL_ConsentUtility::ShowConsentDialog(); })
        .Bind("openCrossPromotion", [] { BL_CrossPromotionUtility::ShowStorePage(); });
    return actions;
}

}  // namespace thumpyard
