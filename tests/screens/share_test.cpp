// Screenshots and sharing through the real scene: the arena picture of the HUD's button, the
// screenshot popup after the match, the share buttons with their lock and their messages, the
// share-the-game button, and the new skin's picture.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/PngImage.h"
#include "engine/render/FrameCapture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "game/GameManager.h"
#include "game/Human.h"
#include "progress/SkinController.h"
#include "screens/CaptureScreenshot.h"
#include "screens/GamePanel.h"
#include "screens/ScreenshotPanel.h"
#include "screens/UIManager.h"
#include "support/AnalyticsLog.h"
#include "support/HeadlessGame.h"

namespace thumpyard {
namespace {

using T = Panel::Type;
// The expected messages append this directly to their last character, with no space between.
constexpr const char* STORE_PAGE = "https://play.google.com/store/apps/details?id=com.kettlebird.thumpyard";
// TakeScreenshot is called with the number of the type, so the enumerator is converted once here.
constexpr int SCREEN = static_cast<int>(CaptureScreenshot::ScreenshotType::SCREEN);

// These helpers dereference the current instances without a check, so they may be called only
// while a HeadlessGame is alive.
UIManager& Ui() { return *UIManager::Instance; }
T Top() { return Ui().GetTopPanelOrPopupType(); }
CaptureScreenshot& Capture() { return *CaptureScreenshot::Instance; }

// Reads one JSON object per line, in the order written. A file that cannot be opened gives an
// empty list, just as no shares would, so the tests check the size before they index; a malformed
// line makes parse throw.
std::vector<nlohmann::json> Shares(HeadlessGame& game) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(game.DataDir() + "/sdk/share.jsonl");
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

long Count(const test::AnalyticsLog& log, const std::string& event) {
    return std::ranges::count(log.Events(), event);
}

// The picture of a PNG file.
engine::PixelImage Picture(const std::string& path) {
    // Binary mode keeps the bytes as they are on platforms that would otherwise translate line
    // endings.
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::optional<engine::PixelImage> image = engine::PngImage::Decode(bytes);
    if (!image) throw std::runtime_error("not a PNG: " + path);
    return *image;
}

// Counts the distinct colours in a sample of every 97th pixel, leaving alpha out. A 576 x 720
// picture gives 4276 samples, and as 97 divides neither 576 nor 864 they wander across the
// columns. A picture of a single colour counts as 1, so the tests ask for more than 3.
size_t Colours(const engine::PixelImage& image) {
    std::set<uint32_t> seen;
    for (size_t i = 0; i + 3 < image.rgba.size(); i += 4 * 97)
        seen.insert(image.rgba[i] | image.rgba[i + 1] << 8 | image.rgba[i + 2] << 16);
    return seen.size();
}

// A match that ends with the score the "cook" skin asks for: its unlock screen comes next.
SkinController& DieWithTheCooksScore(HeadlessGame& game) {
    GameManager& gm = game.Director();
    SkinController* cook = nullptr;
    for (SkinController* s : gm.skinsList)
        if (s->bodySkinName == "cook") cook = s;
    if (!cook) throw std::logic_error("the catalogue has no cook skin");
    game.StartMatch();
    game.ClearField();
    // The score has to be in place before Die ends the match with it.
    gm.playerScore = cook->scoreCount;
    game.Player().Die({0, 0, 0}, "Rex");
    return *cook;
}

// A match in which the player takes a screenshot and is then struck down; with no video
// loaded the screenshot popup comes up first.
void ScreenshotThenDeath(HeadlessGame& game) {
    game.StartMatch();
    game.ClearField();
    game.Seconds(0.2f);  // the capture component has settled long since
    game.Director().TakeScreenshot(SCREEN);
    game.Frames(4);
    // A failed ASSERT returns from this helper only and the calling test runs on, so each caller
    // checks for itself that the popup is on top.
    ASSERT_TRUE(Capture().ScreenshotTexture());
    game.Player().Die({0, 0, 0}, "Rex");
    game.Seconds(2.5f);
}

TEST(Screenshot, TheAreaIsTheCentredFourToFiveOfTheScreen) {
    // The width is a fifth of the height times four, and what is left over is split evenly: 1920 x
    // 1080 gives 864 wide at (1920 - 864) / 2 = 528. The width is truncated before it is centred;
    // centring 864.8 in the second case would give 527.6, and so 527.
    const struct {
        int width, height;
        int x, w;
    } cases[] = {
        {1920, 1080, 528, 864},  // the landscape screen the game is laid out for
        {1920, 1081, 528, 864},  // 1081 / 5 x 4 = 864.8, truncated
        {1280, 720, 352, 576},
        {2560, 1080, 848, 864},  // 21:9
        {720, 1280, 0, 720},     // portrait: narrower than 4:5, the whole width
        {864, 1080, 0, 864},
    };
    for (const auto& c : cases) {
        const CaptureScreenshot::Area area = CaptureScreenshot::ScreenArea(c.width, c.height);
        EXPECT_EQ(area.x, c.x) << c.width << "x" << c.height;
        EXPECT_EQ(area.width, c.w) << c.width << "x" << c.height;
        EXPECT_EQ(area.height, c.height) << c.width << "x" << c.height;
    }
}

TEST(Screenshot, TheCutKeepsTheAreasPixelsMadeOpaque) {
    // Each pixel carries its own column in red and its row in green, so a cut pixel tells where it
    // came from. Alpha is 0 throughout, so an opaque result can only come from the cut.
    engine::PixelImage frame;
    frame.width = 10;
    frame.height = 4;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            frame.rgba.insert(frame.rgba.end(), {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 7, 0});
    // 4 / 5 x 4 = 3.2 gives three columns, and (10 - 3) x 0.5 = 3.5 gives a start at 3, so the cut
    // holds columns 3, 4 and 5 of the frame.
    const CaptureScreenshot::Area area = CaptureScreenshot::ScreenArea(frame.width, frame.height);  // x 2, 3 wide
    const engine::PixelImage cut = CaptureScreenshot::Cut(frame, area);
    ASSERT_EQ(cut.width, 3);
    ASSERT_EQ(cut.height, 4);
    for (int y = 0; y < cut.height; ++y)
        for (int x = 0; x < cut.width; ++x) {
            const engine::Rgba8 p = cut.At(x, y);
            EXPECT_EQ(p.r, x + 3) << "from x = (10 - 3) x 0.5, truncated to 3";
            EXPECT_EQ(p.g, y);
            EXPECT_EQ(p.a, 255);
        }
}

TEST(Screenshot, TheCapturedFrameHasTheControlsPutAwayAndTheHudComesBackAfter) {
    HeadlessGame game;
    game.StartMatch();
    game.Seconds(0.2f);
    GamePanel& hud = *Ui().gamePanel;
    ASSERT_TRUE(hud.controls->ActiveSelf());
    game.Director().TakeScreenshot(SCREEN);
    // The flag goes up with the request itself, frames before there is a picture; IsDone is what
    // tells that the picture has been read.
    EXPECT_TRUE(game.Director().ScreenshotTaken());
    game.Frames(1);
    // The frame after the request is the one read: it shows the title and no controls.
    EXPECT_FALSE(hud.controls->ActiveSelf());
    EXPECT_TRUE(hud.screenshotTitleObject->ActiveSelf());
    EXPECT_FALSE(Capture().IsDone());
    game.Frames(2);
    ASSERT_TRUE(Capture().IsDone());
    const auto& picture = Capture().ScreenshotTexture();
    // The checks below dereference the picture, so the test has to stop here without one.
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 576) << "the 4:5 of a 1280x720 screen";
    EXPECT_EQ(picture->height, 720);
    EXPECT_GT(Colours(*picture), 3u) << "the arena, not an empty picture";
    EXPECT_TRUE(hud.controls->ActiveSelf());
    EXPECT_FALSE(hud.screenshotTitleObject->ActiveSelf());
    EXPECT_TRUE(hud.tempScreenshotParent->GetObject().ActiveSelf()) << "the thumbnail";
    // The button stays locked while the thumbnail is showing and is released once that has gone,
    // which 2.2 seconds are enough for.
    EXPECT_FALSE(hud.takeScreenshotButtonComponent->interactable);
    game.Seconds(2.2f);
    EXPECT_FALSE(hud.tempScreenshotParent->GetObject().ActiveSelf()) << "flown off";
    EXPECT_TRUE(hud.takeScreenshotButtonComponent->interactable);
}

TEST(Screenshot, TheMatchEndOffersThePictureOnThePopup) {
    // The log is declared before the game and so outlives it, here and in the other tests that use
    // one.
    test::AnalyticsLog log;
    HeadlessGame game;
    ScreenshotThenDeath(game);
    ASSERT_EQ(Top(), T::Screenshot);
    EXPECT_EQ(Ui().screenshotPanel->screenshotRawImage->Image(), Capture().ScreenshotTexture());
    EXPECT_EQ(Count(log, "UI_Popup_Screenshot"), 1);
    // A match without a screenshot ends on the death screen.
    game.Director().CloseScreenShotScreen();
    // Half a second covers the quarter-second delay of the close, so the next match end starts
    // from the death screen and not from the popup.
    game.Seconds(0.5f);
    ASSERT_EQ(Top(), T::Dead);
    game.EndMatch(0, 10, 5.0f, 0);
    EXPECT_EQ(Top(), T::Dead);
}

TEST(Screenshot, SharingFromThePopupLocksForASecondAndComesBackToThePopup) {
    test::AnalyticsLog log;
    HeadlessGame game;
    ScreenshotThenDeath(game);
    ASSERT_EQ(Top(), T::Screenshot);
    game.Director().ShareScreenShotTwitter();
    EXPECT_EQ(Top(), T::LockUI);
    EXPECT_TRUE(log.Has("UI_Button_ScreenshotPopup_Twitter"));
    // The lock is bracketed from both sides: still up at 0.9 seconds and gone by 1.1.
    game.Seconds(0.9f);
    EXPECT_EQ(Top(), T::LockUI);
    game.Seconds(0.2f);
    EXPECT_EQ(Top(), T::Screenshot);
    EXPECT_EQ(Count(log, "UI_Popup_Screenshot"), 2) << "its return is an opening too";

    const std::vector<nlohmann::json> shares = Shares(game);
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0]["call"], "ShareWithChooser");
    EXPECT_EQ(shares[0]["package"], "com.twitter.android");
    EXPECT_EQ(shares[0]["chooseText"], "Share...");
    EXPECT_EQ(shares[0]["message"], std::string("Hey! Look at that awesome screenshot from #thumpyardio !") + STORE_PAGE);
    // The share record holds the path of a PNG file. PNG is lossless, so the decoded bytes can be
    // compared exactly with the picture in memory.
    const engine::PixelImage shared = Picture(shares[0]["picture"]);
    EXPECT_EQ(shared.width, Capture().ScreenshotTexture()->width);
    EXPECT_EQ(shared.rgba, Capture().ScreenshotTexture()->rgba) << "the picture the player took";
}

TEST(Screenshot, CloseLeavesAfterAQuarterSecondOnceWhateverIsPressed) {
    HeadlessGame game;
    ScreenshotThenDeath(game);
    ASSERT_EQ(Top(), T::Screenshot);
    GameManager& gm = game.Director();
    gm.CloseScreenShotScreen();
    gm.CloseScreenShotScreen();  // a second press during the delay
    // The flag drops with the first press, while the popup itself stays up until the delay has run
    // out.
    EXPECT_FALSE(gm.ScreenshotTaken());
    game.Seconds(0.2f);
    EXPECT_EQ(Top(), T::Screenshot);
    game.Seconds(0.1f);
    EXPECT_EQ(Top(), T::Dead);
    EXPECT_FALSE(Capture().ScreenshotTexture()) << "the picture is gone";
    // A return queued by the second press would have shown within this second.
    game.Seconds(1.0f);
    EXPECT_EQ(Top(), T::Dead) << "the second press closed nothing more";
}

TEST(Screenshot, SharingTheGameSendsTheInvitationWithoutPictureOrLock) {
    test::AnalyticsLog log;
    HeadlessGame game;
    game.EndMatch(0, 10, 5.0f, 0);
    ASSERT_EQ(Top(), T::Dead);
    game.Director().ShareGame();
    // A share with a picture brings up the lock at once, so looking straight after the call is
    // enough to see that there is none here.
    EXPECT_EQ(Top(), T::Dead);
    EXPECT_TRUE(log.Has("UI_Button_MainMenu_ShareGameLink"));
    const std::vector<nlohmann::json> shares = Shares(game);
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0]["call"], "NativeShare");
    // The invitation is not aimed at one app: the package key is absent altogether, while the
    // picture key is present and null.
    EXPECT_FALSE(shares[0].contains("package"));
    EXPECT_TRUE(shares[0]["picture"].is_null());
    EXPECT_EQ(shares[0]["message"], std::string("Check out this game I have just found ! #thumpyardio") + STORE_PAGE);
}

// The new skin's picture fills its 864 x 1080 canvas with nothing cut: its title, figure, name
// and tag all lie inside, whatever units the canvas's fit rule gives a 4:5 viewport.
TEST(Screenshot, TheNewSkinsPictureHoldsEveryPartInside) {
    HeadlessGame game;
    // Despite its name this is a canvas: the picture is drawn from the objects beneath it, which
    // can be measured without drawing anything.
    const engine::Canvas* pictureCanvas = Capture().skinUnlockedScreenshotTexture;
    ASSERT_TRUE(pictureCanvas);
    const engine::Rect canvas = pictureCanvas->CanvasRect();
    const auto& top = pictureCanvas->GetObject().transform.Children();
    ASSERT_FALSE(top.empty());
    const engine::Object* content = &top[0]->GetObject();
    // The board is drawn scaled about its centre: its parts' rects, as laid out, scaled the same.
    const auto* board = content->GetComponent<engine::RectTransform>();
    const engine::Rect laid = board->WorldRect();
    const engine::Vector2 centre{laid.x + laid.width / 2, laid.y + laid.height / 2};
    const engine::Vector2 scale{board->localScale.x, board->localScale.y};
    int parts = 0;
    for (const engine::Transform* child : content->transform.Children()) {
        const engine::Rect at = child->GetObject().GetComponent<engine::RectTransform>()->WorldRect();
        // Each part moves towards or away from the board's centre by the board's scale. With the
        // centre at 400 and a scale of 0.5, a part at x = 200 that is 100 wide lands at 300 and is
        // 50 wide.
        const engine::Rect r{centre.x + (at.x - centre.x) * scale.x, centre.y + (at.y - centre.y) * scale.y,
                             at.width * scale.x, at.height * scale.y};
        constexpr float SLACK = 0.5f;
        EXPECT_TRUE(r.x >= -SLACK && r.y >= -SLACK && r.x + r.width <= canvas.width + SLACK &&
                    r.y + r.height <= canvas.height + SLACK)
            << child->GetObject().name << " leaves the picture";
        ++parts;
    }
    // Without a minimum the loop would also pass on a board with no parts at all.
    EXPECT_GE(parts, 4);
}

// In a window the new skin's picture is drawn by the window's own renderer, into a texture, in
// the frame that asks for it; the software drawing at the end of the frame is for headless runs.
TEST(Screenshot, InAWindowTheSkinsPictureIsDrawnWithTheWindowsRenderer) {
    HeadlessGame game;
    // The destructor cleans up even when an ASSERT leaves the test early. The renderer goes before
    // the window it belongs to, and either may be null if SDL could not create it.
    struct Window {
        SDL_Window* window = SDL_CreateWindow("picture", 0, 0, 640, 360, SDL_WINDOW_HIDDEN);
        SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
        ~Window() {
            if (renderer) SDL_DestroyRenderer(renderer);
            if (window) SDL_DestroyWindow(window);
        }
    } w;
    ASSERT_TRUE(w.renderer) << SDL_GetError();
    DieWithTheCooksScore(game);
    auto* frames = game.Scene().GetSystem<engine::FrameCapture>();
    // A pending capture alone is not enough, since one of the screen would also be pending; the
    // source tells them apart.
    const auto offScreenAsked = [frames] {
        return frames->IsPending() && frames->PendingSource() == engine::FrameCapture::Source::OffScreen;
    };
    // Steps one frame at a time and stops as soon as the request appears, so that it is still
    // unserved when the window's renderer is offered. The limit of 600 keeps a request that never
    // comes from hanging the test.
    for (int i = 0; i < 600 && !offScreenAsked(); ++i) game.Frames(1);
    ASSERT_TRUE(offScreenAsked()) << "the skin's screen asks for its picture";
    game.Session().CaptureDrawnFrame(w.renderer);
    EXPECT_FALSE(frames->IsPending()) << "served by the window's renderer, not left for the end of the frame";
    // The capture component gets a few frames to take over the picture that was just drawn.
    game.Frames(3);
    const auto& picture = Capture().ScreenshotTexture();
    ASSERT_TRUE(picture);
    // The window is only 640 x 360, so this size shows that the picture was drawn into a target of
    // its own and not read from the window.
    EXPECT_EQ(picture->width, 864);
    EXPECT_EQ(picture->height, 1080);
    EXPECT_GT(Colours(*picture), 3u) << "the skin's picture, not an empty one";
}

TEST(Screenshot, ANewSkinIsPicturedOffScreenAndItsShareComesBackToItsScreen) {
    test::AnalyticsLog log;
    HeadlessGame game;
    GameManager& gm = game.Director();
    // The skin's address is kept so that the unlocked skin can be compared by identity.
    const SkinController* cook = &DieWithTheCooksScore(game);
    game.Seconds(2.5f);
    ASSERT_EQ(Top(), T::SkinUnlock);
    // The picture is asked for once the screen is up and takes some frames to arrive.
    game.Frames(10);
    ASSERT_EQ(gm.lastUnlockedSkin, cook);
    const auto& picture = Capture().ScreenshotTexture();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 864);
    EXPECT_EQ(picture->height, 1080);
    EXPECT_GT(Colours(*picture), 3u) << "the skin's picture, not an empty one";

    gm.ShareSkinOnInstagram();
    // The event ends in the skin's header, not in the bodySkinName it was found by.
    EXPECT_TRUE(log.Has("UI_Button_UnlockedSkinPopup_Instagram_" + cook->header));
    EXPECT_EQ(Top(), T::LockUI);
    game.Seconds(1.1f);
    EXPECT_EQ(Top(), T::SkinUnlock);
    game.Seconds(1.0f);
    EXPECT_EQ(Top(), T::SkinUnlock) << "back from the share, the screen waits for its close";
    const std::vector<nlohmann::json> shares = Shares(game);
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0]["package"], "com.instagram.android");
    EXPECT_EQ(shares[0]["message"], std::string("Hey! Check out #thumpyardio ! I've got a new skin !") + STORE_PAGE);
    EXPECT_EQ(Picture(shares[0]["picture"]).width, 864);

    gm.CloseSkinUnlockedScreen();
    // No time is stepped between the close and this check: unlike the screenshot popup, this
    // screen closes at once.
    EXPECT_EQ(Top(), T::Dead);
    EXPECT_FALSE(Capture().ScreenshotTexture()) << "the last skin screen closed takes the picture with it";
}

}  // namespace
}  // namespace thumpyard
