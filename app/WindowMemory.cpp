/*
 * Picks the window's opening size and mode from the command line, the preferences or a fallback,
 * then keeps the preferences in step as the window changes. Choose runs before the window exists;
 * an instance then starts from the placement that was opened, and Track feeds it later states.
 */
#include "app/WindowMemory.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"

namespace thumpyard {

namespace {

// The bounds are inclusive: 320x240 passes, 319x800 doesn't.
bool Sensible(int width, int height) {
    return width >= WindowMemory::MIN_WIDTH && height >= WindowMemory::MIN_HEIGHT && width <= WindowMemory::MAX_SIDE &&
           height <= WindowMemory::MAX_SIDE;
}

}  // namespace

WindowPlacement WindowMemory::Choose(const engine::Preferences& prefs, const std::optional<WindowPlacement>& given,
                                     WindowPlacement fallback) {
    // The given size isn't checked against the bounds, and its fullscreen flag is dropped.
    if (given) return {given->width, given->height, false};
    WindowPlacement chosen = fallback;
    chosen.fullscreen = prefs.GetInt(FULLSCREEN_KEY, 0) != 0;
    // With neither key stored there is nothing to warn about. If just one is, the other reads as 0
    // and the size is refused.
    if (!prefs.HasKey(WIDTH_KEY) && !prefs.HasKey(HEIGHT_KEY)) return chosen;
    // A key of another type reads as 0, which fails the check like any other bad value.
    const int width = prefs.GetInt(WIDTH_KEY, 0);
    const int height = prefs.GetInt(HEIGHT_KEY, 0);
    if (Sensible(width, height)) {
        chosen.width = width;
        chosen.height = height;
    } else {
        engine::Log::Warning("window: ignoring the stored size " + std::to_string(width) + "x" +
                             std::to_string(height) + ", opening at " + std::to_string(fallback.width) + "x" +
                             std::to_string(fallback.height));
    }
    return chosen;
}

WindowMemory::WindowMemory(engine::Preferences& prefs, WindowPlacement opened) : prefs_(prefs), remembered_(opened) {
    Store();
}

// Going from a 1280x720 window to full screen at 1920x1080 stores 1280x720 with the flag set.
void WindowMemory::Track(int width, int height, bool fullscreen) {
    WindowPlacement now = remembered_;
    now.fullscreen = fullscreen;
    if (!fullscreen && Sensible(width, height)) {
        now.width = width;
        now.height = height;
    }
    if (now == remembered_) return;
    remembered_ = now;
    Store();
}

void WindowMemory::Store() const {
    prefs_.SetInt(WIDTH_KEY, remembered_.width);
    prefs_.SetInt(HEIGHT_KEY, remembered_.height);
    prefs_.SetInt(FULLSCREEN_KEY, remembered_.fullscreen ? 1 : 0);
}

}  // namespace thumpyard
