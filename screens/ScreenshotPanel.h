#pragma once
// The screenshot popup after a match: the arena picture the player took, buttons to share it
// on three networks, and Close.

#include <memory>

#include "screens/Panel.h"

namespace engine {
class RawImage;
struct PixelImage;
}  // namespace engine

namespace thumpyard {

class ScreenshotPanel : public Panel {
public:
    engine::RawImage* screenshotRawImage = nullptr;

    // Shows the picture of the capture component, if it has one.
    void OnEnable() override;
    void ShowPicture(std::shared_ptr<const engine::PixelImage> picture);
};

}  // namespace thumpyard
