#pragma once
// The window opens as the player left it: its size (in window coordinates, which differ from
// drawable pixels on high-density screens) and whether it was full screen, kept in the
// preference store. A size given on the command line wins over what was stored.

#include <optional>

namespace engine {
class Preferences;
}

namespace thumpyard {

struct WindowPlacement {
    int width = 0;
    int height = 0;
    bool fullscreen = false;

    bool operator==(const WindowPlacement&) const = default;
};

class WindowMemory {
public:
    static constexpr const char* WIDTH_KEY = "WindowWidth";
    static constexpr const char* HEIGHT_KEY = "WindowHeight";
    static constexpr const char* FULLSCREEN_KEY = "WindowFullscreen";
    // A stored size outside these bounds (a damaged store, a screen long gone) is ignored.
    static constexpr int MIN_WIDTH = 320;
    static constexpr int MIN_HEIGHT = 240;
    static constexpr int MAX_SIDE = 16384;

    // How the window opens: `given` (windowed) when the command line named a size, else the
    // stored placement when it is sensible (logged when it is not), else `fallback` windowed.
    static WindowPlacement Choose(const engine::Preferences& prefs, const std::optional<WindowPlacement>& given,
                                  WindowPlacement fallback);

    // Starts from the placement the window opened with.
    WindowMemory(engine::Preferences& prefs, WindowPlacement opened);

    // Stores the window's state when it changed. While full screen the size is the screen's,
    // not the player's choice, so the last windowed size is kept for the next launch.
    void Track(int width, int height, bool fullscreen);

    const WindowPlacement& Remembered() const { return remembered_; }

private:
    void Store() const;

    engine::Preferences& prefs_;
    WindowPlacement remembered_;
};

}  // namespace thumpyard
