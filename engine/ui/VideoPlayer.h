#pragma once
// Plays a VideoClip in its rect. While playing, the position advances by the scene's unscaled
// frame time at the clip's frame rate (menus play on while the game is paused): at 30 fps a
// 1/60 s frame moves it half a video frame. A looping player wraps to frame 0 at the end; one
// that does not loop stops on the last frame. An inactive player does not advance.
//
// The clip draws the current frame into the player's rect and is clipped to it. Without a
// clip, or with an empty one, the player draws nothing and stays at frame 0.

#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/VideoClip.h"

namespace engine {

class VideoPlayer : public Graphic {
public:
    // The clip draws its own colours: the inherited tint is not applied to it.
    std::shared_ptr<VideoClip> clip;
    bool isLooping = false;

    // Plays on from the current frame; a player that stopped at the end of its clip (not
    // looping) starts again from frame 0.
    void Play();
    void Pause();
    // Stops and rewinds to frame 0.
    void Stop();
    bool IsPlaying() const { return playing_; }

    // Seeks; clamped to the clip's frames.
    void SetFrame(long frame);
    // The frame shown now, 0 <= Frame() < FrameCount() (0 for an empty clip).
    long Frame() const;
    long FrameCount() const;

    void Update() override;
    void Draw(Painter& painter, const Rect& rect, const Affine2& layoutToCanvas) override;

private:
    // Float steps of a frame time land a hair short of a frame boundary now and then; within
    // this many frames of it the boundary counts as reached.
    static constexpr double FRAME_EPSILON = 1e-4;

    // Wraps or stops at the end of the clip.
    void HandleEnd(long frameCount);

    double position_ = 0.0;  // video frames since frame 0, fractional
    bool playing_ = false;
    bool reachedEnd_ = false;  // stopped by the end of a clip that does not loop
};

}  // namespace engine
