/*
 * Copies an unlocked skin's card onto the announcement screen, and clears it again.
 * SetSkinUnlockScreen is a coroutine: it sets the background and title before its first wait, then
 * dresses the figure once the skeleton exists. The skin is held by reference across those waits,
 * so it must live until the routine ends.
 */
#include "screens/SkinUnlockPanel.h"

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "progress/SkinController.h"
#include "screens/SkinFigure.h"

namespace thumpyard {

engine::Routine SkinUnlockPanel::SetSkinUnlockScreen(SkinController& unlockedSkin) {
    // Recorded ahead of the waits, so DressedSkin already names the new skin while the figure is
    // still loading.
    dressedSkin = &unlockedSkin;
    // The card's background and title, whole: a second announcement replaces the first.
    if (unlockedSkinBackgroundImage && unlockedSkin.background) {
        unlockedSkinBackgroundImage->color = unlockedSkin.background->color;
        unlockedSkinBackgroundImage->shapes = unlockedSkin.background->shapes;
        // ResetSkinUnlockScreen switches this object off, so each announcement has to switch it on
        // again.
        unlockedSkinBackgroundImage->GetObject().SetActive(true);
    }
    if (unlockedSkinNameText && unlockedSkin.nameText) {
        unlockedSkinNameText->text = unlockedSkin.nameText->text;
        unlockedSkinNameText->color = unlockedSkin.nameText->color;
    }
    if (engine::SkeletonGraphic* figure = unlockedSkinAnimation) {
        // DressFigure and PlayIdle do nothing on a figure without a skeleton, so calling them
        // earlier would lose the skin.
        co_await engine::WaitUntil([figure] { return figure->HasSkeleton(); });
        DressFigure(*figure, unlockedSkin.bodySkinName, TintsOf(unlockedSkin));
        PlayIdle(*figure, true);
    }
    co_await engine::NextFrame();
}

void SkinUnlockPanel::ResetSkinUnlockScreen() {
    dressedSkin = nullptr;
    if (unlockedSkinBackgroundImage) unlockedSkinBackgroundImage->GetObject().SetActive(false);
    if (unlockedSkinNameText) {
        unlockedSkinNameText->text.clear();
        unlockedSkinNameText->color = engine::Color::White();
    }
    if (unlockedSkinAnimation && unlockedSkinAnimation->HasSkeleton()) {
        unlockedSkinAnimation->SetSkin("default");
        unlockedSkinAnimation->SetToSetupPose();
    }
}

}  // namespace thumpyard
