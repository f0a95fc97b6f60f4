#pragma once
// Something a VideoPlayer shows: a fixed number of frames at a fixed rate, each drawn on
// demand into the player's rect. A clip may be pre-rendered pictures or a little scene that
// is posed for the frame asked; either way frame N must look the same every time it is drawn,
// so that a looping player shows the same loop again and again.

#include "engine/core/Math.h"
#include "engine/render/Shape.h"

namespace engine {

class Painter;

class VideoClip {
public:
    VideoClip() = default;
    VideoClip(const VideoClip&) = delete;
    VideoClip& operator=(const VideoClip&) = delete;
    virtual ~VideoClip();

    // Frames in the clip; 0 for an empty clip, which a player never draws.
    virtual long FrameCount() const = 0;
    // Frames per second of playback time.
    virtual float FrameRate() const { return 30.0f; }
    // Draws frame `frame` (0 <= frame < FrameCount()) into `rect`, a layout rect that
    // `layoutToCanvas` maps into the painter's current drawing space (see Graphic::Draw).
    virtual void DrawFrame(Painter& painter, const Rect& rect, const Affine2& layoutToCanvas, long frame) = 0;
};

}  // namespace engine
