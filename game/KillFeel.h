#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine { class Transform; }

namespace thumpyard {

// What a kill of the player's feels like: the game holds its breath for a moment (a hit-pause:
// game time runs at a crawl for a few real frames) and the camera shakes and settles. Both run
// on the real clock and the shake draws no random number, so a seeded headless run stays the
// same from run to run.
class KillFeel : public engine::Component {
public:
    static constexpr float PAUSE_SECONDS = 0.08f;  // real seconds of the hit-pause
    static constexpr float PAUSE_TIME_SCALE = 0.05f;
    static constexpr float SHAKE_SECONDS = 0.3f;
    static constexpr float SHAKE_AMPLITUDE = 0.35f;  // world units at the start, easing to none

    engine::Transform* shaken = nullptr;  // the game camera, under the rig that follows

    void OnKill();
    void Update() override;
    void OnDisable() override;

    bool IsPausing() const { return pauseLeft > 0.0f; }
    bool IsShaking() const { return shakeLeft > 0.0f; }
    // Where the shake puts the camera, `elapsed` real seconds into it, from its resting place.
    static engine::Vector2 ShakeOffset(float elapsed);

private:
    void EndPause();
    void EndShake();

    float pauseLeft = 0.0f;
    float shakeLeft = 0.0f;
    float timeScaleBefore = 1.0f;
    engine::Vector3 restingPlace{};
};

}  // namespace thumpyard
