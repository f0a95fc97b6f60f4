// The main of every test program: tests run without a display or a sound device and find the
// game's data in the source tree, unless the environment says otherwise.
#include <cstdlib>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("THUMPYARD_ASSETS", THUMPYARD_TEST_ASSETS, 0);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
