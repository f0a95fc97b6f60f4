#pragma once
// Takes the game's pictures to share: the arena as the screen shows it, or the picture of a
// newly unlocked skin drawn off screen. One capture at a time; a new one replaces the last
// picture (and a capture still waiting for its frame).

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/SingleInstance.h"
#include "engine/render/Capture.h"

namespace engine {
class Canvas;
}

namespace thumpyard {

class CaptureScreenshot : public engine::Component, public engine::SingleInstance<CaptureScreenshot> {
public:
    enum class ScreenshotType { SCREEN = 0, UNLOCKED_SKIN = 1 };

    // The skin picture's size in pixels: the 4:5 of a screenshot of a 1080-pixel-high screen.
    static constexpr int SKIN_PICTURE_WIDTH = 864;
    static constexpr int SKIN_PICTURE_HEIGHT = 1080;
    // How long the component settles after it is made before it takes a picture.
    static constexpr float SETTLE_SECONDS = 0.1f;

    // The off-screen canvas the skin picture is drawn from (set on the layout).
    engine::Canvas* skinUnlockedScreenshotTexture = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Forgets the last picture and captures a new one at the end of this frame: the next frame
    // drawn (SCREEN), or the skin picture's canvas drawn off screen (UNLOCKED_SKIN).
    void TakeScreenshot(ScreenshotType screenshotType);
    // The last picture (opaque RGB in RGBA pixels), or null.
    const std::shared_ptr<const engine::PixelImage>& ScreenshotTexture() const { return screenshotTexture; }
    void ClearScreenshots();

    bool IsStarted() const { return isStarted; }
    // False while a capture is pending.
    bool IsDone() const { return isDone; }

    // The part of a W x H screen a screenshot keeps: the centred area with the proportions 4:5,
    // its whole height, w = H / 5 x 4 truncated, read from x = (W - w) x 0.5; a screen narrower
    // than that (a portrait window) gives its whole width.
    struct Area {
        int x = 0;
        int width = 0;
        int height = 0;
    };
    static Area ScreenArea(int screenWidth, int screenHeight);
    // That area of `frame`, made opaque.
    static engine::PixelImage Cut(const engine::PixelImage& frame, const Area& area);

private:
    engine::Routine Settle();
    engine::Routine Capture(ScreenshotType screenshotType);

    std::shared_ptr<const engine::PixelImage> screenshotTexture;
    bool isStarted = false;
    bool isDone = true;
    engine::RoutineHandle captureRoutine{};
};

}  // namespace thumpyard
