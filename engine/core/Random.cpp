/*
 * Expands one 64-bit seed into four state words and maps the resulting stream of 32-bit draws onto
 * integer and float ranges. Both Range overloads advance the same state through NextU32, so the
 * order of calls decides which caller gets which value.
 */
#include "engine/core/Random.h"

namespace engine {

namespace {
uint64_t SplitMix64(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

void Random::Seed(uint64_t seed) {
    uint64_t st = seed;
    const uint64_t a = SplitMix64(st), b = SplitMix64(st);
    s_[0] = static_cast<uint32_t>(a);
    s_[1] = static_cast<uint32_t>(a >> 32);
    s_[2] = static_cast<uint32_t>(b);
    s_[3] = static_cast<uint32_t>(b >> 32);
}

uint32_t Random::NextU32() {
    const uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    const uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty range takes no draw, so the sequence does not advance.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first, because a range from a large negative to a large positive bound overflows
    // int.
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps every value equally likely.
    const uint32_t limit = UINT32_MAX - (UINT32_MAX % span);
    uint32_t v;
    // With a span of 10 the limit is 4294967290, so the top six values are drawn again.
    do { v = NextU32(); } while (v >= limit);
    return static_cast<int>(static_cast<int64_t>(minInclusive) + (v % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
    // 24 random bits over 2^24 - 1 steps: 0 and 1 are both reachable.
    const float unit = static_cast<float>(NextU32() >> 8) / 16777215.0f;
    return minInclusive + (maxInclusive - minInclusive) * unit;
}

}  // namespace engine
