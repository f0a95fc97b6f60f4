/*
 * Feeds frame times into the frame rate counter and reads back its rate, average and worst frame.
 * The figures change only when a window of frames is complete, so the tests fill a window almost
 * to its end, look, and then add the frame that closes it.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/FrameRate.h"

namespace engine {
namespace {

struct Case {
    const char* what;
    double frameSeconds;
    int frames;
    double fps;
    double worstMs;
};

// The figures come from whole half seconds of frames.
TEST(FrameRate, CountsTheFramesOfEachHalfSecond) {
    // The first three counts make up half a second, such as 72 frames of 1/144 s; the last is tied
    // to WINDOW_FRAMES.
    const Case cases[] = {
        {"a 60 Hz display", 1.0 / 60.0, 30, 60.0, 1000.0 / 60.0},
        {"a 144 Hz display", 1.0 / 144.0, 72, 144.0, 1000.0 / 144.0},
        {"a slow machine", 0.05, 10, 20.0, 50.0},
        {"headless, far faster than a display", 0.0005, FrameRate::WINDOW_FRAMES, 2000.0, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FrameRate rate;
        for (int i = 0; i < c.frames - 1; ++i) rate.Add(c.frameSeconds);
        EXPECT_EQ(rate.Fps(), 0.0) << "nothing to say before half a second has passed";
        // Slightly longer, so that rounding in the sum cannot leave the window just short of its
        // end.
        rate.Add(c.frameSeconds * 1.0001);
        EXPECT_NEAR(rate.Fps(), c.fps, c.fps * 0.001);
        EXPECT_NEAR(rate.AverageMs(), 1000.0 / c.fps, 0.01);
        EXPECT_NEAR(rate.WorstMs(), c.worstMs, 0.01);
    }
}

TEST(FrameRate, AHitchShowsAsTheWorstFrameOfItsHalfSecondOnly) {
    FrameRate rate;
    for (int i = 0; i < 20; ++i) rate.Add(1.0 / 60.0);
    rate.Add(0.2);  // one frame of 200 ms ends the half second
    EXPECT_NEAR(rate.WorstMs(), 200.0, 0.01);
    // That is 21 frames in 0.533 s, about 39.4 a second.
    EXPECT_NEAR(rate.Fps(), 21 / (20 / 60.0 + 0.2), 0.01);
    for (int i = 0; i < 31; ++i) rate.Add(1.0 / 60.0);
    EXPECT_NEAR(rate.WorstMs(), 1000.0 / 60.0, 0.01) << "the next half second forgets it";
    EXPECT_NEAR(rate.Fps(), 60.0, 0.01);
}

TEST(FrameRate, FramesOfNoTimeAreLeftOut) {
    FrameRate rate;
    for (const double bad : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) rate.Add(bad);
    for (int i = 0; i < 29; ++i) rate.Add(1.0 / 60.0);
    EXPECT_EQ(rate.Fps(), 0.0) << "only the 29 real frames count, short of half a second";
    rate.Add(1.0 / 60.0);
    // One frame to spare, again for rounding.
    rate.Add(1.0 / 60.0);
    EXPECT_NEAR(rate.Fps(), 60.0, 0.01);
}

}  // namespace
}  // namespace engine
