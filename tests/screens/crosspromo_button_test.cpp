// The cross-promotion button on the first menu, with the development server's campaign: hidden
// until the picture arrives, the slide, the pulse, a new session, a tap, and a screen opened
// again.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "bridgeloom/Bridgeloom.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/DeviceFacts.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/RawImage.h"
#include "screens/CrossPromotionButton.h"
#include "support/DevServerProcess.h"
#include "support/HeadlessGame.h"

namespace thumpyard {
namespace {

using test::DevServerProcess;

// Throws instead of returning null. The fixture below binds its reference through this function,
// so a menu without the button ends the test while the fixture is being built, with a readable
// message, and not at a null dereference later.
CrossPromotionButton& MenuButton(HeadlessGame& game) {
    engine::Object* o = game.Scene().Find("crossPromotionButton");
    if (!o || !o->GetComponent<CrossPromotionButton>()) throw std::runtime_error("no cross-promotion button shown");
    return *o->GetComponent<CrossPromotionButton>();
}

// The override is set by a static call and not on a particular game, so it can be flipped while a
// game is running.
void GoOnline() { engine::DeviceFacts::SetReachabilityOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork); }

// The game on its first menu, offline at first so that the test sees the button before the campaign.
struct MenuWithCampaign {
    // The order of these members matters. The server has to exist before the game, which takes its
    // address in the constructor, and the game before the button, which is looked up in its scene.
    // Destruction runs the other way, so the game is gone before the server stops.
    DevServerProcess server;
    HeadlessGame game{HeadlessGameOptions().CrossPromotion(server.Url()).Offline()};
    CrossPromotionButton& button = MenuButton(game);

    // Online, and frames until the picture has been handed to the button.
    void Arrive() {
        GoOnline();
        // Gives up after ten frames without failing. If the picture did not come, the expectations
        // after the call are what report it.
        for (int i = 0; i < 10 && !Kettlebird::Bridgeloom::Bridgeloom::CrossPromotionManager->IsAdShowed(); ++i)
            game.Frames(1);
    }
};

TEST(CrossPromotionButton, WaitsOffScreenAndSlidesInWhenThePictureArrives) {
    MenuWithCampaign menu;
    CrossPromotionButton& b = menu.button;
    EXPECT_EQ(b.Position(), b.StartPosition());
    EXPECT_LT(b.StartPosition().x, -220.0f) << "wholly off the left edge";
    EXPECT_FALSE(b.AppIcon()->Image());
    menu.game.Seconds(2.0f);
    EXPECT_EQ(b.Position(), b.StartPosition()) << "no campaign, no button";

    menu.Arrive();
    EXPECT_EQ(b.AppIcon()->Image(), Kettlebird::Bridgeloom::Bridgeloom::CrossPromotionManager->Result()->texture);
    // A quarter second catches the slide under way. The further 0.4 s below make 0.65 s in total,
    // by which time the button must have stopped exactly on its end position.
    menu.game.Seconds(0.25f);
    EXPECT_GT(b.Position().x, b.StartPosition().x);
    EXPECT_LT(b.Position().x, b.EndPosition().x);
    EXPECT_EQ(b.Position().y, b.StartPosition().y);
    menu.game.Seconds(0.4f);
    EXPECT_EQ(b.Position(), (engine::Vector2{CrossPromotionButton::SHOWN_X, b.StartPosition().y}));
}

TEST(CrossPromotionButton, PulsesAfterTenSecondsAndComesBackToScaleOneExactly) {
    MenuWithCampaign menu;
    menu.Arrive();
    float largest = 1.0f;
    // At 60 frames a second this is 570 frames, or 9.5 s, so the loop stops half a second short of
    // the pulse. The next loop runs to 10.5 s and covers it. Sampling after each frame is needed
    // because the peak is brief.
    for (int frame = 0; frame < 60 * 10 - 30; ++frame) {
        menu.game.Frames(1);
        largest = std::max(largest, menu.button.IconScale());
    }
    EXPECT_EQ(largest, 1.0f) << "at rest for ten seconds";
    for (int frame = 0; frame < 60; ++frame) {
        menu.game.Frames(1);
        largest = std::max(largest, menu.button.IconScale());
    }
    EXPECT_FLOAT_EQ(largest, CrossPromotionButton::PULSE_SCALE);
    menu.game.Seconds(0.2f);
    // An exact comparison on purpose: a pulse that stopped a fraction short of one would leave the
    // icon slightly scaled.
    EXPECT_EQ(menu.button.IconScale(), 1.0f);
}

TEST(CrossPromotionButton, ANewSessionHidesItAtOnceAndTheNextPictureSlidesItInAgain) {
    MenuWithCampaign menu;
    menu.Arrive();
    menu.game.Seconds(1.0f);
    const auto first = menu.button.AppIcon()->Image();
    // Back after a minute with no network: a new session, and no campaign yet.
    engine::DeviceFacts::SetReachabilityOverride(engine::NetworkReachability::NotReachable);
    // Script times are on the game's own clock, not relative to this call, hence the current time
    // is added to both the event and the end of the run.
    menu.game.PlayScript("at " + std::to_string(menu.game.Scene().time.unscaledTime + 0.1) + " background 60",
                         static_cast<float>(menu.game.Scene().time.unscaledTime) + 0.3f);
    EXPECT_EQ(menu.button.Position(), menu.button.StartPosition());
    EXPECT_EQ(menu.button.AppIcon()->Image(), first) << "the old picture stays until a new one comes";
    menu.game.Seconds(11.0f);
    EXPECT_EQ(menu.button.IconScale(), 1.0f) << "no pulse while hidden";

    // Arrive stops as soon as the manager says the ad was shown. That state must therefore have
    // been cleared by the new session, or the loop would end at once and the old picture would
    // still be there.
    menu.Arrive();
    EXPECT_NE(menu.button.AppIcon()->Image(), first);
    menu.game.Seconds(0.6f);
    EXPECT_EQ(menu.button.Position(), menu.button.EndPosition());
}

TEST(CrossPromotionButton, ATapReportsTheClickThenOpensTheStorePage) {
    MenuWithCampaign menu;
    menu.Arrive();
    menu.game.Seconds(0.6f);
    menu.game.Click(menu.button.GetObject());
    menu.game.Frames(3);
    EXPECT_EQ(menu.server.Requests("CLICK").size(), 1u);
    // Opened pages are recorded in a file in the game's data directory, one to a line, so a
    // failing second read proves that a single page was opened.
    std::ifstream opened(menu.game.DataDir() + "/" + engine::UrlOpener::RECORD_FILE_NAME);
    std::string line, more;
    ASSERT_TRUE(std::getline(opened, line));
    EXPECT_NE(line.find("market://details?id=com.kettlebird.molemayhem"), std::string::npos);
    EXPECT_FALSE(std::getline(opened, more)) << "one page opened";
}

TEST(CrossPromotionButton, BackOnItsScreenWithTheCampaignShownItStandsThereAtOnce) {
    MenuWithCampaign menu;
    menu.Arrive();
    menu.game.Seconds(0.6f);
    engine::Object& panel = *menu.button.GetObject().Parent();
    // Switching the parent and not the button itself is what closing and reopening a screen does.
    // The session goes on, so the campaign still counts as shown.
    panel.SetActive(false);
    panel.SetActive(true);
    EXPECT_EQ(menu.button.Position(), menu.button.EndPosition()) << "no slide the second time";
    // The ten seconds count from the reopening. Counted from the arrival this would be 10.8 s,
    // when the pulse is already over.
    menu.game.Seconds(10.2f);
    EXPECT_GT(menu.button.IconScale(), 1.0f) << "and it pulses";
}

}  // namespace
}  // namespace thumpyard
