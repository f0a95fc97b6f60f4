/*
 * Each time the panel is enabled it hands the capture component's picture to the raw image;
 * without a component or a picture the image keeps what it had.
 */
#include "screens/ScreenshotPanel.h"

#include "engine/core/Object.h"
#include "engine/ui/RawImage.h"
#include "screens/CaptureScreenshot.h"

namespace thumpyard {

void ScreenshotPanel::OnEnable() {
    if (CaptureScreenshot* capture = CaptureScreenshot::Instance)
        if (capture->ScreenshotTexture()) ShowPicture(capture->ScreenshotTexture());
}

void ScreenshotPanel::ShowPicture(std::shared_ptr<const engine::PixelImage> picture) {
    if (screenshotRawImage) screenshotRawImage->SetImage(std::move(picture));
}

}  // namespace thumpyard
