#pragma once
#include "screens/Panel.h"

namespace engine {
class Image;
class Object;
class SkeletonGraphic;
class Text;
}  // namespace engine

namespace thumpyard {

class SkinController;

// Announces one newly unlocked skin: its background, its title and a figure wearing it.
class SkinUnlockPanel : public Panel {
public:
    engine::Image* unlockedSkinBackgroundImage = nullptr;
    engine::Text* unlockedSkinNameText = nullptr;
    engine::SkeletonGraphic* unlockedSkinAnimation = nullptr;
    engine::Object* twitterButton = nullptr;
    engine::Object* instagramButton = nullptr;

    // Dresses the screen for one skin; finishes a frame after the figure is dressed.
    engine::Routine SetSkinUnlockScreen(SkinController& unlockedSkin);
    void ResetSkinUnlockScreen();

    // The skin the screen was last dressed for, or null.
    const SkinController* DressedSkin() const { return dressedSkin; }

private:
    const SkinController* dressedSkin = nullptr;
};

}  // namespace thumpyard
