#pragma once
#include <cstdint>

namespace engine {

// The one seeded random source of a scene (xoshiro128**). Same seed, same draws, on every
// machine: headless runs and tests depend on it.
class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }

    void Seed(uint64_t seed);
    uint32_t NextU32();
    // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive]: both ends can come up.
    float Range(float minInclusive, float maxInclusive);
    // Float in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }

private:
    uint32_t s_[4] = {};
};

}  // namespace engine
