#pragma once
#include <cstdint>

namespace engine {

// The frame clock. Game time is scaled by `timeScale`; real time is not.
struct Time {
    float deltaTime = 0.0f;          // scaled seconds since the last frame
    float unscaledDeltaTime = 0.0f;  // real seconds since the last frame
    double time = 0.0;               // scaled seconds since the scene started
    double unscaledTime = 0.0;       // real seconds since the scene started
    float timeScale = 1.0f;
    float fixedDeltaTime = 1.0f / 60.0f;
    uint64_t frameCount = 0;

    // Advances the clock by one frame of `realDelta` seconds.
    void Advance(float realDelta) {
        unscaledDeltaTime = realDelta;
        deltaTime = realDelta * timeScale;
        time += deltaTime;
        unscaledTime += realDelta;
        ++frameCount;
    }
};

}  // namespace engine
