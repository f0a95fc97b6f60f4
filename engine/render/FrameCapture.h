#pragma once
// Pictures asked of the back end: the next frame as it is drawn on screen, or a drawing made
// away from the screen at a size of its own (a picture to share). One request at a time; the
// one who asked takes the picture once it is there.
//
// The back end serves a frame request with the pixels of the frame it has just drawn, before
// presenting it (a window's back buffer is undefined afterwards); a back end that drew nothing
// this frame (a headless run) draws the frame off screen to serve it. An off-screen request is
// drawn by its own function into a target of its size. Either way the picture is there at the
// end of the frame, before the frame's end-of-frame routines run.

#include <functional>
#include <optional>

#include "engine/core/Scene.h"
#include "engine/render/Capture.h"

namespace engine {

class Painter;

class FrameCapture : public SceneSystem {
public:
    enum class Source { Frame, OffScreen };
    using Drawing = std::function<void(Painter&)>;

    // Asks for the pixels of the next frame drawn, replacing a request not served yet.
    void RequestFrame();
    // Asks for what `draw` paints into a painter of `width` x `height` pixels, cleared to
    // transparent black first. Non-positive sizes are refused.
    void RequestOffScreen(int width, int height, Drawing draw);
    // Forgets a request not served yet and a picture not taken.
    void Cancel();

    // ---- The back end's side ----
    bool IsPending() const { return pending_.has_value(); }
    Source PendingSource() const { return pending_ ? pending_->source : Source::Frame; }
    int PendingWidth() const { return pending_ ? pending_->width : 0; }
    int PendingHeight() const { return pending_ ? pending_->height : 0; }
    // Paints an off-screen request into `painter`.
    void DrawPending(Painter& painter) const;
    // The picture of the pending request; the request is served.
    void Deliver(PixelImage picture);

    // ---- The asker's side ----
    bool HasPicture() const { return picture_.has_value(); }
    // The picture, once; nullopt while none is there.
    std::optional<PixelImage> TakePicture();
    // Requests served since the scene began.
    int Served() const { return served_; }

private:
    struct Request {
        Source source = Source::Frame;
        int width = 0;
        int height = 0;
        Drawing draw;
    };
    std::optional<Request> pending_;
    std::optional<PixelImage> picture_;
    int served_ = 0;
};

}  // namespace engine
