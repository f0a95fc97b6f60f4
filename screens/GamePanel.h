#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "screens/Panel.h"

namespace engine {
class Button;
class Canvas;
class Image;
class Joystick;
class Object;
class RawImage;
class RectTransform;
class Text;
}  // namespace engine

namespace thumpyard {

// The match HUD: the joystick, the attack and sprint buttons, the boards, the screenshot
// button that slides in during a match, and the combo and game-over banners.
class GamePanel : public Panel {
public:
    // ---- Layout ----
    engine::Object* controls = nullptr;      // the stick and the buttons, hidden at game over
    engine::Image* gameOverShade = nullptr;  // dims the arena behind the game-over banner
    engine::Joystick* joystick = nullptr;
    engine::Button* attackButton = nullptr;
    engine::Object* skillButtonObject = nullptr;
    engine::Button* takeScreenshotButtonComponent = nullptr;
    engine::RectTransform* takeScreenshotButton = nullptr;
    engine::RectTransform* attackButtonRectTransform = nullptr;
    engine::RectTransform* skillButtonRectTransform = nullptr;
    engine::RectTransform* leaderBoard = nullptr;
    engine::RectTransform* playerBoard = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::Object* screenshotTitleObject = nullptr;
    engine::Image* screenshotFlashImage = nullptr;
    engine::RectTransform* tempScreenshotParent = nullptr;
    engine::RawImage* screenshotTempImage = nullptr;  // the thumbnail's picture
    engine::Text* comboIndicatorText = nullptr;
    engine::Text* gameOverIndicatorText = nullptr;
    engine::Text* gameOverKillerText = nullptr;  // "Killed by '...'" under the banner

    // ---- Tuning, set on the layout ----
    float comboAnimStartTime = 0.35f;
    float comboTimer = 3.0f;  // seconds a combo stays open (the fighters' combo window)
    engine::Vector2 attackButtonDefaultSize{220.0f, 220.0f};
    engine::Vector2 skillButtonDefaultSize{170.0f, 170.0f};
    engine::Vector2 skillButtonDefaultScale{1.0f, 1.0f};

    static constexpr float gameButtonTutorialSizeDelta = 1.2f;
    static constexpr float tutorialButtonsWSF = 0.15f;
    static constexpr float flashSpeed = 4.0f;
    static constexpr float comboTextFirstFontSize = 10.0f;
    static constexpr float gameOverTextFirstFontSize = 10.0f;
    static constexpr float COMBO_FONT_SIZE = 100.0f;
    static constexpr float GAME_OVER_FONT_SIZE = 150.0f;
    static constexpr float GAME_OVER_SHADE = 0.5f;  // alpha of the shade at its darkest
    // Canvas units per second of the screenshot button's slide.
    static constexpr float SCREENSHOT_BUTTON_SPEED = 375.0f;
    static constexpr float SCREENSHOT_BUTTON_TRAVEL = 200.0f;

    void OnEnable() override;
    void Update() override;

    void InitializeJoystick();
    void ComboIndicatorAnim(float comboValue);
    // The banner, with `killedBy` under it when given.
    void GameOverIndicatorAnim(const std::string& killedBy = "");
    void ResetComboIndicator();
    void ResetGameOverIndicator();
    // Slides the screenshot button in (true) or out (false); a new slide replaces the last.
    void takeScreenshotButtonMover(bool isOpening);
    void ExpandAttackButtonForTutorial();
    void ExpandSkillButtonForTutorial();
    // Starts the flash of a capture.
    void StartScreenshotFlash();
    // The on-screen part of taking a screenshot: the captured frame shows the boards framed in
    // the picture's area with the title and no controls; then the flash, and the thumbnail
    // shrinks and flies off the screen.
    void TempScreenshotTaker();
    // Seconds the thumbnail waits, shrinks, rests and flies off.
    static constexpr float THUMBNAIL_WAIT = 0.2f;
    static constexpr float THUMBNAIL_SHRINK = 0.2f;
    static constexpr float THUMBNAIL_SCALE = 0.2f;
    static constexpr float THUMBNAIL_REST = 1.0f;
    static constexpr float THUMBNAIL_FLIGHT = 0.5f;

    // "Combo x" and the value in its shortest form: 3 reads "Combo x3", 2.5 "Combo x2.5".
    static std::string ComboText(float comboValue);

    engine::Vector2 TakeScreenshotButtonFirstPosition() const { return takeScreenshotButtonFirstPosition; }
    engine::Vector2 TakeScreenshotButtonEndPosition() const { return takeScreenshotButtonEndPosition; }
    bool IsFlashing() const { return isFlashing; }
    // The capture effect is between its start and the thumbnail's flight off the screen.
    bool IsTakingScreenshot() const { return takingScreenshot; }

private:
    void TakeLayoutPositions();
    void ResetBanner(engine::Text* banner, float fontSize, engine::Color& remembered);
    void UpdateFlash(float dt);
    engine::Routine MoveScreenshotButton(bool isOpening);
    engine::Routine RestoreButtonSizes(bool attack);
    engine::Routine ScreenshotEffect();
    // Puts the boards, the title and the controls as the captured frame shows them (true) or
    // back (false).
    void FrameForScreenshot(bool framed);
    void FlyThumbnail();
    // Ends the capture effect at once: everything as it was before it.
    void ResetScreenshotEffect();

    bool positionsTaken = false;
    engine::Vector2 takeScreenshotButtonFirstPosition{}, takeScreenshotButtonEndPosition{};
    engine::Vector2 leaderboardFirstPosition{}, playerboardFirstPosition{};
    engine::Vector2 leaderboardScreenshotPosition{}, playerboardScreenshotPosition{};
    bool isFlashIncreasing = false;
    bool isFlashing = false;
    float zAngle = 0.0f;
    engine::Sequence comboSequence;
    engine::Sequence gameOverSequence;
    engine::Color tempComboTextColor{};
    engine::Color tempGameOverTextColor{};
    engine::RoutineHandle moverRoutine{};
    engine::RoutineHandle screenshotRoutine{};
    engine::Sequence thumbnailSequence;
    bool takingScreenshot = false;
};

}  // namespace thumpyard
