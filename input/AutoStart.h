#pragma once
#include "engine/core/Component.h"

namespace engine { class Button; }

namespace thumpyard {

class Panel;

// The button Enter (or a script) presses on the panel on top: the focused button when one has
// focus, else the panel's default button (Play, Close...). Null when there is none to press.
engine::Button* PressableDefaultButton(engine::Scene& scene);

// Enter presses the focused or default button, as a tap on it would; an input field being
// edited takes Enter for itself.
class MenuKeys : public engine::Component {
public:
    void Update() override;
};

// Plays match after match without a person, going through the screens as a player would:
// presses Play on the menu or dead panel at once, closes the first-time tutorial when it
// opens, closes skin announcements after a moment, and presses Play again 3 s after each
// match has ended.
class AutoStart : public engine::Component {
public:
    bool enabled = false;  // --autostart

    static constexpr float RESTART_DELAY = 3.0f;
    // How long an unattended run looks at a skin announcement or the tutorial before closing it.
    static constexpr float ANNOUNCEMENT_SECONDS = 1.0f;

    void Update() override;

    int MatchesStarted() const { return matchesStarted; }

private:
    bool wasPlaying = false;
    bool firstPressDone = false;
    float idleSeconds = 0.0f;
    float panelSeconds = 0.0f;
    int lastTopPanel = -1;
    int matchesStarted = 0;
};

}  // namespace thumpyard
