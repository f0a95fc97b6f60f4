#pragma once
// Frames per second as a player reads them: frames are counted over half a second of real time
// (or 120 frames, when they come faster than that, as headless) and the figure changes once per
// such span, beside the longest frame of it (a hitch shows there even when the average looks
// fine).

namespace engine {

class FrameRate {
public:
    static constexpr double WINDOW_SECONDS = 0.5;
    static constexpr int WINDOW_FRAMES = 120;

    // One frame took `seconds` of real time (from the start of one frame to the next).
    void Add(double seconds);
    // The last span's figures; 0 before the first span has passed.
    double Fps() const { return fps_; }
    double AverageMs() const { return fps_ > 0.0 ? 1000.0 / fps_ : 0.0; }
    double WorstMs() const { return worstMs_; }

private:
    int frames_ = 0;
    double elapsed_ = 0.0;
    double longest_ = 0.0;
    double fps_ = 0.0;
    double worstMs_ = 0.0;
};

}  // namespace engine
