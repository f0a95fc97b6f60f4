#include "screens/CaptureScreenshot.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/render/FrameCapture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"

namespace thumpyard {

void CaptureScreenshot::Awake() {
    if (!ClaimInstance()) DestroySelf();
}

void CaptureScreenshot::Start() { StartRoutine(Settle()); }

void CaptureScreenshot::OnDestroy() { ReleaseInstance(); }

engine::Routine CaptureScreenshot::Settle() {
    co_await engine::WaitSeconds(SETTLE_SECONDS);
    isStarted = true;
}

void CaptureScreenshot::TakeScreenshot(ScreenshotType screenshotType) {
    StopRoutine(captureRoutine);
    screenshotTexture.reset();
    isDone = false;
    captureRoutine = StartRoutine(Capture(screenshotType));
}

void CaptureScreenshot::ClearScreenshots() {
    StopRoutine(captureRoutine);
    if (auto* frames = GetScene().GetSystem<engine::FrameCapture>()) frames->Cancel();
    screenshotTexture.reset();
    isDone = true;
}

CaptureScreenshot::Area CaptureScreenshot::ScreenArea(int screenWidth, int screenHeight) {
    Area area;
    area.height = std::max(0, screenHeight);
    area.width = static_cast<int>(static_cast<float>(screenHeight) / 5.0f * 4.0f);
    area.width = std::clamp(area.width, 0, std::max(0, screenWidth));
    area.x = static_cast<int>(static_cast<float>(screenWidth - area.width) * 0.5f);
    return area;
}

engine::PixelImage CaptureScreenshot::Cut(const engine::PixelImage& frame, const Area& area) {
    engine::PixelImage out;
    const int x = std::clamp(area.x, 0, frame.width);
    out.width = std::clamp(area.width, 0, frame.width - x);
    out.height = std::clamp(area.height, 0, frame.height);
    out.rgba.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4);
    // The area's bottom edge is the frame's; rows are stored from the top.
    const int top = frame.height - out.height;
    for (int row = 0; row < out.height; ++row) {
        const uint8_t* from = &frame.rgba[(static_cast<size_t>(top + row) * static_cast<size_t>(frame.width) +
                                           static_cast<size_t>(x)) * 4];
        uint8_t* to = &out.rgba[static_cast<size_t>(row) * static_cast<size_t>(out.width) * 4];
        std::copy(from, from + static_cast<size_t>(out.width) * 4, to);
    }
    for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    return out;
}

engine::Routine CaptureScreenshot::Capture(ScreenshotType screenshotType) {
    // A capture asked for before the component has settled waits for it.
    if (!isStarted) co_await engine::WaitUntil([this] { return isStarted; });
    // Asked at the end of this frame, the picture is of the next one, with whatever this frame
    // changed for it (the HUD puts its controls away for it).
    co_await engine::EndOfFrame();
    engine::Scene& scene = GetScene();
    auto* frames = scene.GetSystem<engine::FrameCapture>();
    // Without a way to draw there is no picture; the capture is over all the same, so that
    // nothing waits for it for ever.
    if (!frames) {
        isDone = true;
        co_return;
    }
    if (screenshotType == ScreenshotType::SCREEN) {
        frames->RequestFrame();
    } else {
        engine::Canvas* canvas = skinUnlockedScreenshotTexture;
        engine::UISystem* ui = scene.GetSystem<engine::UISystem>();
        if (!canvas || !ui) {
            isDone = true;
            co_return;
        }
        frames->RequestOffScreen(SKIN_PICTURE_WIDTH, SKIN_PICTURE_HEIGHT, [canvas, ui](engine::Painter& painter) {
            ui->DrawCanvas(painter, *canvas,
                           {static_cast<float>(SKIN_PICTURE_WIDTH), static_cast<float>(SKIN_PICTURE_HEIGHT)});
        });
    }
    co_await engine::WaitUntil([frames] { return frames->HasPicture(); });
    const std::optional<engine::PixelImage> picture = frames->TakePicture();
    isDone = true;
    if (!picture) co_return;
    const Area area = screenshotType == ScreenshotType::SCREEN ? ScreenArea(picture->width, picture->height)
                                                               : Area{0, picture->width, picture->height};
    screenshotTexture = std::make_shared<const engine::PixelImage>(Cut(*picture, area));
}

}  // namespace thumpyard
