#pragma once
// A picture from pixels, such as a captured screenshot, stretched over its rect and tinted by
// `color`. The painter uploads the pixels into a texture the first time it draws an image and
// reuses that texture while the image is shown: setting a new image is the only way to change
// the picture (the pixels of an image that is shown are not read again).

#include <memory>

#include "engine/ui/Graphic.h"

namespace engine {

struct PixelImage;

class RawImage : public Graphic {
public:
    // The part of the image shown, in 0..1 of it, x, y = its bottom-left corner. A negative
    // width or height mirrors the picture; corners outside 0..1 are clamped to its edges.
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};

    void SetImage(std::shared_ptr<const PixelImage> image);
    const std::shared_ptr<const PixelImage>& Image() const { return image_; }

    void Draw(Painter& painter, const Rect& rect, const Affine2& layoutToCanvas) override;

private:
    std::shared_ptr<const PixelImage> image_;
};

}  // namespace engine
