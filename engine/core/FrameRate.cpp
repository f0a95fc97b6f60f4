#include "engine/core/FrameRate.h"

#include <algorithm>

namespace engine {

void FrameRate::Add(double seconds) {
    if (!(seconds > 0.0)) return;  // a frame of no time (or not a number) says nothing
    ++frames_;
    elapsed_ += seconds;
    longest_ = std::max(longest_, seconds);
    if (elapsed_ < WINDOW_SECONDS && frames_ < WINDOW_FRAMES) return;
    fps_ = frames_ / elapsed_;
    worstMs_ = longest_ * 1000.0;
    frames_ = 0;
    elapsed_ = 0.0;
    longest_ = 0.0;
}

}  // namespace engine
