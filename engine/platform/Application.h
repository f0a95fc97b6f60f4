#pragma once
// Process-level settings and requests that game code reaches without holding the app:
// the frame-rate cap, vsync and the request to quit. One thread reads and writes them, except
// Quit, which a signal handler may call.

#include <string_view>

namespace engine {

class Application {
public:
    Application() = delete;

    // Frames per second the window back end caps to where the display does not pace its
    // frames (no vertical sync on offer); 0 or less means uncapped. Headless runs ignore it
    // (fixed 1/60 s frames, as fast as the CPU goes).
    static inline int targetFrameRate = 60;
    // The game's own wish for vertical sync (0 = none; n = every n-th blank), as a phone takes
    // it. The desktop window presents in step with the display whenever it offers that, a cap
    // without tearing, and falls back to targetFrameRate.
    static inline int vSyncCount = 0;

    // Asks the main loop to end after the current frame.
    static void Quit();
    static bool IsQuitRequested();
    // Clears a quit request, so that tests can run the loop again.
    static void ResetQuit();

    static std::string_view Platform() { return "desktop"; }
};

}  // namespace engine
