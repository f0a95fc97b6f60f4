#pragma once
// Replays a UI script through engine::Input, the same calls the SDL back end makes for a
// person's pointer and keys, so that the window and headless runs see scripted input exactly
// as they would see real input.

#include <string_view>
#include <vector>

#include "input/UiScript.h"
#include "engine/core/Input.h"
#include "engine/core/Math.h"

namespace engine {
class Scene;
}

namespace thumpyard {

class ScriptPlayer {
public:
    explicit ScriptPlayer(UiScript script);

    // Plays into `input` (whose frame has begun) the releases owed from the previous frame,
    // the progress of running drags and every action due by `frameTime`, the run's clock in
    // seconds once this frame has stepped. `viewportPixels` is the size the frame is drawn
    // at; reference points are scaled to it.
    void Apply(double frameTime, engine::Vector2 viewportPixels, engine::Input& input);

    // Files this frame's picture is to be written to, after drawing and before presenting.
    // Valid until the next Apply.
    const std::vector<std::string_view>& ShotsDue() const { return shots_; }
    // The background stays this frame asks for, in seconds. Valid until the next Apply.
    const std::vector<double>& BackgroundStaysDue() const { return stays_; }
    // Plays them on `scene` before it steps: for each, the application goes to the background
    // (the pause handlers run), that many seconds pass on the device's clocks, and it comes back.
    void PlayBackgroundStays(engine::Scene& scene) const;

    const UiScript& Script() const { return script_; }

private:
    void ReleaseOwed(engine::Input& input);
    void AdvanceDrags(double frameTime, engine::Vector2 viewportPixels, engine::Input& input);
    void Play(const ScriptAction& action, engine::Vector2 viewportPixels, engine::Input& input);

    UiScript script_;
    size_t next_ = 0;  // the first action not yet played
    // What was pressed on the previous frame and is released on this one: a click takes two
    // frames, as a real one does.
    std::vector<engine::Key> keysOwed_;
    bool buttonOwed_ = false;
    std::vector<const ScriptAction*> drags_;  // pressed, not yet released
    std::vector<std::string_view> shots_;
    std::vector<double> stays_;
};

}  // namespace thumpyard
