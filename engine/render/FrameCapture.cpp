/*
 * Holds at most one pending request and one finished picture. A new request discards both, Deliver
 * turns the request into a picture, and TakePicture hands that over and empties the slot.
 */
#include "engine/render/FrameCapture.h"

#include <utility>

#include "engine/render/Painter.h"

namespace engine {

void FrameCapture::RequestFrame() {
    picture_.reset();
    pending_ = Request{Source::Frame, 0, 0, {}};
}

void FrameCapture::RequestOffScreen(int width, int height, Drawing draw) {
    picture_.reset();
    if (width <= 0 || height <= 0 || !draw) {
        // A refused request also drops the one before it.
        pending_.reset();
        return;
    }
    pending_ = Request{Source::OffScreen, width, height, std::move(draw)};
}

void FrameCapture::Cancel() {
    pending_.reset();
    picture_.reset();
}

void FrameCapture::DrawPending(Painter& painter) const {
    if (!pending_ || pending_->source != Source::OffScreen) return;
    painter.Clear(Color::Clear());
    pending_->draw(painter);
}

void FrameCapture::Deliver(PixelImage picture) {
    if (!pending_) return;
    pending_.reset();
    picture_ = std::move(picture);
    ++served_;
}

std::optional<PixelImage> FrameCapture::TakePicture() {
    std::optional<PixelImage> taken = std::move(picture_);
    // A moved-from optional still holds a value, so without this reset HasPicture would stay true.
    picture_.reset();
    return taken;
}

}  // namespace engine
