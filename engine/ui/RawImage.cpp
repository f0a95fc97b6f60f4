/*
 * Draws a shared image stretched over the rect, or nothing without an image or area.
 */
#include "engine/ui/RawImage.h"

#include <utility>

#include "engine/render/Painter.h"

namespace engine {

void RawImage::SetImage(std::shared_ptr<const PixelImage> image) { image_ = std::move(image); }

void RawImage::Draw(Painter& painter, const Rect& rect, const Affine2& layoutToCanvas) {
    if (!image_ || rect.width <= 0.0f || rect.height <= 0.0f) return;
    // Sends (0,0) to the rect's bottom-left corner and (1,1) to its top-right.
    const Affine2 unitToLayout{rect.width, 0.0f, 0.0f, rect.height, rect.x, rect.y};
    painter.DrawImage(image_, layoutToCanvas * unitToLayout, uvRect, color);
}

}  // namespace engine
