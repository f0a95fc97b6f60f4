/*
 * Keeps playback as a fractional frame position: Update advances it, HandleEnd wraps or stops it,
 * and Draw shows the whole frame that Frame() derives from it. The controls change only this
 * position and two flags. The clip is asked for its length anew each time, so it may be swapped
 * during playback.
 */
#include "engine/ui/VideoPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/render/Painter.h"

namespace engine {

void VideoPlayer::Play() {
    if (reachedEnd_) position_ = 0.0;
    reachedEnd_ = false;
    playing_ = true;
}

void VideoPlayer::Pause() { playing_ = false; }

void VideoPlayer::Stop() {
    playing_ = false;
    reachedEnd_ = false;
    position_ = 0.0;
}

void VideoPlayer::SetFrame(long frame) {
    const long last = FrameCount() - 1;
    position_ = last > 0 ? static_cast<double>(std::clamp(frame, 0L, last)) : 0.0;
    // Clearing the flag lets Play go on from the frame sought instead of rewinding.
    reachedEnd_ = false;
}

long VideoPlayer::FrameCount() const { return clip ? std::max(clip->FrameCount(), 0L) : 0; }

long VideoPlayer::Frame() const {
    const long last = FrameCount() - 1;
    if (last <= 0) return 0;
    // Position 2.99995 already shows frame 3. The clamp also covers a position left over from a
    // longer clip.
    return std::clamp(static_cast<long>(std::floor(position_ + FRAME_EPSILON)), 0L, last);
}

void VideoPlayer::Update() {
    if (!playing_) return;
    const long frameCount = FrameCount();
    const float rate = clip ? clip->FrameRate() : 0.0f;
    // playing_ stays set, so playback starts from frame 0 once a usable clip is there.
    if (frameCount == 0 || rate <= 0.0f) {
        position_ = 0.0;
        return;
    }
    position_ += static_cast<double>(GetScene().time.unscaledDeltaTime) * static_cast<double>(rate);
    HandleEnd(frameCount);
}

// With 10 frames, a looping position of 23.5 wraps to 3.5. One of 9.99995 counts as the end, and
// max keeps its wrapped value from falling below 0.
void VideoPlayer::HandleEnd(long frameCount) {
    const double end = static_cast<double>(frameCount);
    if (position_ + FRAME_EPSILON < end) return;
    if (isLooping) {
        // A long frame may cover more than one loop.
        position_ = std::max(std::fmod(position_ + FRAME_EPSILON, end) - FRAME_EPSILON, 0.0);
        return;
    }
    // Rests on the last frame's index, as end itself is one past it.
    position_ = end - 1.0;
    playing_ = false;
    reachedEnd_ = true;
}

void VideoPlayer::Draw(Painter& painter, const Rect& rect, const Affine2& layoutToCanvas) {
    if (FrameCount() == 0) return;
    // Whatever the clip draws stays inside the player.
    painter.PushClip(rect, layoutToCanvas);
    clip->DrawFrame(painter, rect, layoutToCanvas, Frame());
    painter.PopClip();
}

}  // namespace engine
