#pragma once
#include "engine/core/Component.h"

namespace thumpyard {

// Plays match after match without a person: presses Play at once, closes the first-time
// tutorial when it opens, and presses Play again 3 s after each match has ended. In the window
// the Enter key does what a Play press would while no match runs.
class AutoStart : public engine::Component {
public:
    bool enabled = false;  // --autostart
    bool enterKeyPlays = true;

    static constexpr float RESTART_DELAY = 3.0f;
    // How long an unattended run looks at a skin announcement before closing it.
    static constexpr float ANNOUNCEMENT_SECONDS = 1.0f;

    void Update() override;

    int MatchesStarted() const { return matchesStarted; }

private:
    static bool FirstTutorialOpen();
    void PressPlay();

    bool wasPlaying = false;
    bool firstPressDone = false;
    float idleSeconds = 0.0f;
    int matchesStarted = 0;
};

}  // namespace thumpyard
