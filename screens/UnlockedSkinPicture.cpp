/*
 * Dresses a picture from an unlocked skin's card and then asks the capture component to take it.
 * All of this is one coroutine that keeps the skin by reference across its waits, so the skin must
 * outlive the routine.
 */
#include "screens/UnlockedSkinPicture.h"

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "progress/SkinController.h"
#include "screens/CaptureScreenshot.h"
#include "screens/SkinFigure.h"

namespace thumpyard {

engine::Routine UnlockedSkinPicture::PrepareUnlockedSkinScreenshot(SkinController& unlockedSkin) {
    if (engine::SkeletonGraphic* figure = unlockedSkinScreenshotSkin) {
        // DressFigure would return without effect if the skeleton were not there yet.
        co_await engine::WaitUntil([figure] { return figure->HasSkeleton(); });
        DressFigure(*figure, unlockedSkin.bodySkinName, TintsOf(unlockedSkin));
    }
    if (unlockedSkinScreenshotBackground && unlockedSkin.background) {
        unlockedSkinScreenshotBackground->color = unlockedSkin.background->color;
        unlockedSkinScreenshotBackground->shapes = unlockedSkin.background->shapes;
    }
    if (unlockedSkinScreenshotSkinName && unlockedSkin.nameText) {
        unlockedSkinScreenshotSkinName->text = unlockedSkin.nameText->text;
        unlockedSkinScreenshotSkinName->color = unlockedSkin.nameText->color;
    }
    // Gives the new skin, background and title frames in which to be drawn before the capture is
    // requested.
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    if (CaptureScreenshot::Instance) CaptureScreenshot::Instance->TakeScreenshot(CaptureScreenshot::ScreenshotType::UNLOCKED_SKIN);
    // A caller that awaits this routine leaves the picture unchanged for two more frames after the
    // request.
    co_await engine::NextFrame();
    co_await engine::NextFrame();
}

}  // namespace thumpyard
