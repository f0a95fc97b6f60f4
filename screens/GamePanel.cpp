/*
 * Runs the moving parts of the match HUD on a layout whose starting positions are recorded once,
 * at the first enable. The banners and the thumbnail run as tween sequences, the button slide and
 * the capture as routines, and the flash from Update. The banners and the capture have resets that
 * write absolute values, and starting one of them again first stops its last run, so an animation
 * cut short leaves no trace. A capture goes through framing, waiting and unframing to the flash
 * and the thumbnail, and ends in ResetScreenshotEffect.
 */
#include "screens/GamePanel.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/CaptureScreenshot.h"
#include "screens/SetPanelBounds.h"

namespace thumpyard {

using engine::Vector2;

namespace {

// The screenshot is a centred square-ish area 4/5 of the screen high; the boards move inside it.
constexpr float SHOT_WIDTH_OF_HEIGHT = 4.0f / 5.0f;
constexpr float FLASH_PEAK = 0.45f;
constexpr float BOARD_GAP = 40.0f;  // between the boards in the picture

engine::TweenSystem* Tweens(engine::Scene& scene) { return scene.GetSystem<engine::TweenSystem>(); }

}  // namespace

// The number keeps at most six significant digits: 1.3333334 reads "Combo x1.33333", and a million
// turns to exponent form, "Combo x1e+06".
std::string GamePanel::ComboText(float comboValue) {
    char number[32];
    // %g drops a zero fraction, so whole combos show as whole numbers.
    std::snprintf(number, sizeof number, "%g", static_cast<double>(comboValue));
    return std::string("Combo x") + number;
}

// Positions are taken before the resets, because ResetScreenshotEffect puts the boards back to
// them when a capture was under way.
void GamePanel::OnEnable() {
    if (!positionsTaken) TakeLayoutPositions();
    // A banner animation left running when the HUD was hidden must not touch the fresh one.
    comboSequence.Kill();
    gameOverSequence.Kill();
    ResetComboIndicator();
    ResetGameOverIndicator();
    ResetScreenshotEffect();
}

// Must run once only: it writes the safe-area inset into the button's own position, so a second
// run would add the inset again, and could record boards that a capture had moved.
void GamePanel::TakeLayoutPositions() {
    positionsTaken = true;
    const Vector2 size = canvas ? canvas->Size() : Vector2{engine::Canvas::REFERENCE_WIDTH, engine::Canvas::REFERENCE_HEIGHT};
    if (takeScreenshotButton) {
        takeScreenshotButtonFirstPosition = takeScreenshotButton->anchoredPosition;
        takeScreenshotButtonFirstPosition.x += SetPanelBounds::GetSafeAreaX();
        takeScreenshotButtonEndPosition = takeScreenshotButtonFirstPosition;
        takeScreenshotButtonEndPosition.x -= SCREENSHOT_BUTTON_TRAVEL;
    }
    if (leaderBoard) leaderboardFirstPosition = leaderBoard->anchoredPosition;
    if (playerBoard) playerboardFirstPosition = playerBoard->anchoredPosition;
    const float shotWidth = size.y * SHOT_WIDTH_OF_HEIGHT;
    // The picture is centred, so half the leftover width is its left edge, and 40 and 53 add a
    // margin of half their size. On a 1600 by 1000 canvas the picture is 800 wide and starts at
    // 400, which puts the boards at 420 and 426.5.
    leaderboardScreenshotPosition = {(size.x - shotWidth + 40.0f) * 0.5f, leaderboardFirstPosition.y};
    playerboardScreenshotPosition = {(size.x - shotWidth + 53.0f) * 0.5f, playerboardFirstPosition.y};
    // The thumbnail frame is the picture's area, the screen's height.
    if (tempScreenshotParent) tempScreenshotParent->sizeDelta = {shotWidth, size.y};
    if (takeScreenshotButton) takeScreenshotButton->anchoredPosition = takeScreenshotButtonFirstPosition;
}

// Unscaled time keeps the flash going at its own pace when game time is slowed or stopped.
void GamePanel::Update() { UpdateFlash(GetScene().time.unscaledDeltaTime); }

void GamePanel::InitializeJoystick() {
    if (!joystick) return;
    joystick->ResetAxes();
    joystick->ReCenterBase();
}

// Leaves the banner hidden, small, level and opaque. A fade cut short leaves alpha part way, so
// alpha goes back to 1 while the rest of the colour is kept. Kill a running sequence before
// calling this, or its tweens will write over these values.
void GamePanel::ResetBanner(engine::Text* banner, float fontSize, engine::Color& remembered) {
    if (!banner) return;
    banner->GetObject().SetActive(false);
    banner->fontSize = fontSize;
    if (auto* rt = banner->GetObject().GetComponent<engine::RectTransform>()) rt->localRotation = 0.0f;
    remembered = banner->color.WithAlpha(1.0f);
    banner->color = remembered;
}

void GamePanel::ResetComboIndicator() { ResetBanner(comboIndicatorText, comboTextFirstFontSize, tempComboTextColor); }

// This also brings the controls back, so GameOverIndicatorAnim has to hide them after the call,
// not before it.
void GamePanel::ResetGameOverIndicator() {
    ResetBanner(gameOverIndicatorText, gameOverTextFirstFontSize, tempGameOverTextColor);
    if (gameOverKillerText) gameOverKillerText->GetObject().SetActive(false);
    if (controls) controls->SetActive(true);
    if (gameOverShade) {
        gameOverShade->color.a = 0.0f;
        gameOverShade->GetObject().SetActive(false);
    }
}

void GamePanel::ComboIndicatorAnim(float comboValue) {
    comboSequence.Kill();
    ResetComboIndicator();
    engine::TweenSystem* tweens = Tweens(GetScene());
    if (!comboIndicatorText || !tweens) return;
    engine::Text* banner = comboIndicatorText;
    auto* rt = banner->GetObject().GetComponent<engine::RectTransform>();
    banner->text = ComboText(comboValue);
    banner->GetObject().SetActive(true);

    engine::Random& random = GetScene().random;
    // The tilt is between 5 and 10 to either side, so the banner never ends its growth close to
    // level.
    zAngle = random.Range(0, 9) > 4 ? random.Range(5.0f, 10.0f) : random.Range(-10.0f, -5.0f);
    // Growth and fade together fill the combo window: 3.0 less 0.35 leaves 2.65 seconds to fade. A
    // growth longer than the window gives 0 rather than a negative duration.
    const float fadeTime = std::max(0.0f, comboTimer - comboAnimStartTime);

    auto grow = tweens->To([banner] { return banner->fontSize; }, [banner](float v) { banner->fontSize = v; },
                           COMBO_FONT_SIZE, comboAnimStartTime);
    auto tilt = tweens->To([rt] { return rt ? rt->localRotation : 0.0f; },
                           [rt](float v) { if (rt) rt->localRotation = v; }, zAngle, comboAnimStartTime);
    auto fade = tweens->To([banner] { return banner->color.a; }, [banner](float v) { banner->color.a = v; }, 0.0f,
                           fadeTime);
    auto untilt = tweens->To([rt] { return rt ? rt->localRotation : 0.0f; },
                             [rt](float v) { if (rt) rt->localRotation = v; }, 0.0f, fadeTime);
    for (engine::Tween* t : {&grow, &tilt, &fade, &untilt}) t->SetEase(engine::Ease::Linear);
    comboSequence = tweens->CreateSequence();
    // Join runs a tween alongside the one before it: growth with tilt, then fade with the return
    // to level. The callback hides the banner and makes it opaque again for the next combo.
    comboSequence.Append(grow).Join(tilt).Append(fade).Join(untilt).AppendCallback([this] { ResetComboIndicator(); });
}

// The killer's line is set before the banner and tween checks, so it shows even when the animation
// can't run. Unlike the combo sequence, this one has no closing callback: the banner, shade and
// hidden controls stay until ResetGameOverIndicator.
void GamePanel::GameOverIndicatorAnim(const std::string& killedBy) {
    gameOverSequence.Kill();
    ResetGameOverIndicator();
    engine::TweenSystem* tweens = Tweens(GetScene());
    if (gameOverKillerText && !killedBy.empty()) {
        gameOverKillerText->text = killedBy;
        gameOverKillerText->GetObject().SetActive(true);
    }
    if (!gameOverIndicatorText || !tweens) return;
    engine::Text* banner = gameOverIndicatorText;
    banner->GetObject().SetActive(true);
    // Nothing left to press: the controls go, and the arena dims behind the banner.
    if (controls) controls->SetActive(false);
    auto grow = tweens->To([banner] { return banner->fontSize; }, [banner](float v) { banner->fontSize = v; },
                           GAME_OVER_FONT_SIZE, comboAnimStartTime);
    grow.SetEase(engine::Ease::Linear);
    gameOverSequence = tweens->CreateSequence();
    gameOverSequence.Append(grow);
    if (gameOverShade) {
        engine::Image* shade = gameOverShade;
        shade->GetObject().SetActive(true);
        gameOverSequence.Join(tweens->To([shade] { return shade->color.a; }, [shade](float a) { shade->color.a = a; },
                                         GAME_OVER_SHADE, comboAnimStartTime));
    }
}

// Stopping the old slide keeps two routines from pulling the button opposite ways. The new slide
// sets off from wherever the button stands; on an inactive panel the button is left there.
void GamePanel::takeScreenshotButtonMover(bool isOpening) {
    StopRoutine(moverRoutine);
    if (!takeScreenshotButton || !GetObject().ActiveInHierarchy()) return;
    moverRoutine = StartRoutine(MoveScreenshotButton(isOpening));
}

// Speed is fixed, not duration: the full 200 units at 375 per second take about 0.53 seconds, and
// a slide begun half way takes half of that. Opening moves left, closing moves right.
engine::Routine GamePanel::MoveScreenshotButton(bool isOpening) {
    engine::RectTransform* button = takeScreenshotButton;
    while (true) {
        const float step = SCREENSHOT_BUTTON_SPEED * GetScene().time.deltaTime;
        Vector2& p = button->anchoredPosition;
        if (isOpening) {
            p.x -= step;
            if (p.x <= takeScreenshotButtonEndPosition.x) {
                // The last step can overshoot, so the button snaps to the exact end.
                p = takeScreenshotButtonEndPosition;
                co_return;
            }
        } else {
            p.x += step;
            if (p.x >= takeScreenshotButtonFirstPosition.x) {
                p = takeScreenshotButtonFirstPosition;
                co_return;
            }
        }
        co_await engine::NextFrame();
    }
}

// Starts from clear even if an earlier flash is still fading; UpdateFlash carries it on from here.
void GamePanel::StartScreenshotFlash() {
    if (!screenshotFlashImage) return;
    screenshotFlashImage->color = engine::Color::White().WithAlpha(0.0f);
    screenshotFlashImage->GetObject().SetActive(true);
    isFlashIncreasing = true;
    isFlashing = true;
}

void GamePanel::TempScreenshotTaker() {
    StopRoutine(screenshotRoutine);
    if (!GetObject().ActiveInHierarchy()) return;
    screenshotRoutine = StartRoutine(ScreenshotEffect());
}

engine::Routine GamePanel::ScreenshotEffect() {
    // Set before anything is moved, since ResetScreenshotEffect unframes the boards only while
    // this is true.
    takingScreenshot = true;
    thumbnailSequence.Kill();
    if (takeScreenshotButtonComponent) takeScreenshotButtonComponent->interactable = false;
    // The capture reads the next frame: it shows what this sets up.
    co_await engine::EndOfFrame();
    FrameForScreenshot(true);
    // The boards stay framed until the capture reports that it is done. With no CaptureScreenshot
    // instance the wait ends at once, and the check further down closes the effect.
    co_await engine::WaitUntil([] { return !CaptureScreenshot::Instance || CaptureScreenshot::Instance->IsDone(); });
    FrameForScreenshot(false);
    // The flash follows the picture, so that the picture holds none of it.
    StartScreenshotFlash();
    const CaptureScreenshot* capture = CaptureScreenshot::Instance;
    // Without a picture, or a place to show it, the flash still plays but the effect ends here and
    // the button can be pressed again.
    if (!capture || !capture->ScreenshotTexture() || !tempScreenshotParent || !screenshotTempImage) {
        ResetScreenshotEffect();
        co_return;
    }
    screenshotTempImage->SetImage(capture->ScreenshotTexture());
    FlyThumbnail();
}

void GamePanel::FrameForScreenshot(bool framed) {
    // A board anchored at the right keeps to the picture's right edge.
    auto place = [](engine::RectTransform* board, Vector2 shot, Vector2 first, bool framed) {
        if (!board) return;
        // The offset counts from the board's anchor, so a right-hand board takes it negated: 426.5
        // becomes -426.5.
        board->anchoredPosition = framed ? Vector2{board->anchorMin.x > 0.5f ? -shot.x : shot.x, shot.y} : first;
    };
    // A local copy, so stacking leaves the stored position alone. With a picture 800 wide, boards
    // of 400 and 380 plus the gap of 40 make 820, so they stack.
    Vector2 playerShot = playerboardScreenshotPosition;
    // Boards too wide to sit side by side in the picture stack up, the player's below.
    if (leaderBoard && playerBoard && canvas &&
        leaderBoard->sizeDelta.x + playerBoard->sizeDelta.x + BOARD_GAP > canvas->Size().y * SHOT_WIDTH_OF_HEIGHT)
        playerShot.y = leaderboardFirstPosition.y - leaderBoard->sizeDelta.y - BOARD_GAP;
    place(leaderBoard, leaderboardScreenshotPosition, leaderboardFirstPosition, framed);
    place(playerBoard, playerShot, playerboardFirstPosition, framed);
    if (screenshotTitleObject) screenshotTitleObject->SetActive(framed);
    if (controls) controls->SetActive(!framed);
}

// From here to the closing reset takes 1.9 seconds: 0.2 waiting, 0.2 shrinking, 1.0 resting and
// 0.5 flying off. Callers must have checked tempScreenshotParent, which is used unchecked.
void GamePanel::FlyThumbnail() {
    engine::TweenSystem* tweens = Tweens(GetScene());
    engine::RectTransform* frame = tempScreenshotParent;
    const Vector2 size = canvas ? canvas->Size() : Vector2{engine::Canvas::REFERENCE_WIDTH, engine::Canvas::REFERENCE_HEIGHT};
    const float width = frame->sizeDelta.x;
    // Over the area it was taken from, then small in the middle, then off to the right.
    frame->anchoredPosition = {(size.x - width) * 0.5f, 0.0f};
    frame->localScale = {1.0f, 1.0f};
    frame->GetObject().SetActive(true);
    if (!tweens) {
        ResetScreenshotEffect();
        return;
    }
    auto scale = tweens->To([frame] { return frame->localScale; }, [frame](Vector2 v) { frame->localScale = v; },
                            Vector2{THUMBNAIL_SCALE, THUMBNAIL_SCALE}, THUMBNAIL_SHRINK);
    // The target x centres the shrunken frame: on a canvas 1600 wide, a frame of 800 shrinks to
    // 160 and goes to 800 - 80 = 720.
    auto move = tweens->To([frame] { return frame->anchoredPosition; },
                           [frame](Vector2 v) { frame->anchoredPosition = v; },
                           Vector2{size.x * 0.5f - width * THUMBNAIL_SCALE * 0.5f, size.y * 0.333f}, THUMBNAIL_SHRINK);
    auto away = tweens->To([frame] { return frame->anchoredPosition.x; },
                           [frame](float x) { frame->anchoredPosition.x = x; }, size.x, THUMBNAIL_FLIGHT);
    thumbnailSequence = tweens->CreateSequence();
    thumbnailSequence.AppendInterval(THUMBNAIL_WAIT)
        .Append(scale)
        .Join(move)
        .AppendInterval(THUMBNAIL_REST)
        .Append(away)
        .AppendCallback([this] { ResetScreenshotEffect(); });
}

// Serves as the normal end, the early exit and the fresh start on enable, so it has to work from
// any stage of the effect.
void GamePanel::ResetScreenshotEffect() {
    thumbnailSequence.Kill();
    // The flag is read before it is cleared. With no capture under way the boards and the controls
    // are not touched.
    if (takingScreenshot) FrameForScreenshot(false);
    takingScreenshot = false;
    if (tempScreenshotParent) {
        tempScreenshotParent->GetObject().SetActive(false);
        tempScreenshotParent->localScale = {1.0f, 1.0f};
        tempScreenshotParent->anchoredPosition = {0.0f, 0.0f};
    }
    if (screenshotTempImage) screenshotTempImage->SetImage(nullptr);
    if (takeScreenshotButtonComponent) takeScreenshotButtonComponent->interactable = true;
}

// The rise to 0.45 at 4 per second takes about 0.11 seconds; the fall runs at a quarter of that
// speed, 1 per second, and takes 0.45.
void GamePanel::UpdateFlash(float dt) {
    if (!isFlashing || !screenshotFlashImage) return;
    float& alpha = screenshotFlashImage->color.a;
    if (isFlashIncreasing) {
        alpha += flashSpeed * dt;
        if (alpha >= FLASH_PEAK) {
            alpha = FLASH_PEAK;
            isFlashIncreasing = false;
        }
        return;
    }
    alpha -= flashSpeed * 0.25f * dt;
    if (alpha <= 0.0f) {
        alpha = 0.0f;
        screenshotFlashImage->GetObject().SetActive(false);
        isFlashing = false;
    }
}

// Grows the button from 220 to 264 for 0.15 seconds. The way back is to the default size, not to
// the size found here, so repeated calls cannot leave it enlarged.
void GamePanel::ExpandAttackButtonForTutorial() {
    if (!attackButtonRectTransform) return;
    attackButtonRectTransform->sizeDelta = attackButtonRectTransform->sizeDelta * gameButtonTutorialSizeDelta;
    StartRoutine(RestoreButtonSizes(true));
}

// This button grows by scale instead of size, so whatever is drawn inside it grows too.
void GamePanel::ExpandSkillButtonForTutorial() {
    if (!skillButtonRectTransform) return;
    skillButtonRectTransform->localScale = skillButtonRectTransform->localScale * gameButtonTutorialSizeDelta;
    StartRoutine(RestoreButtonSizes(false));
}

// Relies on the callers' null checks: the chosen button's pointer is used unchecked after the
// wait.
engine::Routine GamePanel::RestoreButtonSizes(bool attack) {
    co_await engine::WaitSeconds(tutorialButtonsWSF);
    if (attack) {
        attackButtonRectTransform->sizeDelta = attackButtonDefaultSize;
    } else {
        skillButtonRectTransform->localScale = skillButtonDefaultScale;
        skillButtonRectTransform->sizeDelta = skillButtonDefaultSize;
    }
}

}  // namespace thumpyard
