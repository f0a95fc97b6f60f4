#pragma once
// The picture of a newly unlocked skin, made for sharing: the skin's background, title and a
// figure wearing it, on a canvas of its own that is drawn only off screen (864 x 1080 pixels).

#include "engine/core/Component.h"

namespace engine {
class Image;
class SkeletonGraphic;
class Text;
}  // namespace engine

namespace thumpyard {

class SkinController;

class UnlockedSkinPicture : public engine::Component {
public:
    engine::Image* unlockedSkinScreenshotBackground = nullptr;
    engine::Text* unlockedSkinScreenshotSkinName = nullptr;
    engine::SkeletonGraphic* unlockedSkinScreenshotSkin = nullptr;

    // Dresses the picture for `unlockedSkin` and captures it (its object must be active): waits
    // for the figure's skeleton, puts the skin on in its setup pose and colours, copies the
    // card's background and title, waits two frames, captures, and waits two frames more.
    engine::Routine PrepareUnlockedSkinScreenshot(SkinController& unlockedSkin);
};

}  // namespace thumpyard
