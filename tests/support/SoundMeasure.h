#pragma once
// Measures of synthesised sounds for the tests: loudness, peak and pitch.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>

namespace thumpyard::test {

inline float Peak(std::span<const float> s) {
    float peak = 0.0f;
    for (const float x : s) peak = std::max(peak, std::fabs(x));
    return peak;
}

inline float Rms(std::span<const float> s) {
    if (s.empty()) return 0.0f;
    double sum = 0.0;
    for (const float x : s) sum += static_cast<double>(x) * x;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

// The fundamental of `s` between `minHz` and `maxHz`, from its autocorrelation: the shortest
// lag that correlates nearly as well as the best one (so that an octave below never wins),
// refined between samples by a parabola. 0 when `s` is too short for `minHz`.
inline float PitchHz(std::span<const float> s, int rate, float minHz, float maxHz) {
    const auto shortest = static_cast<size_t>(static_cast<float>(rate) / maxHz);
    const auto longest = static_cast<size_t>(static_cast<float>(rate) / minHz) + 1;
    if (s.size() < 2 * longest) return 0.0f;
    const size_t window = s.size() - longest;
    auto correlation = [&](size_t lag) {
        double sum = 0.0;
        for (size_t i = 0; i < window; ++i) sum += static_cast<double>(s[i]) * s[i + lag];
        return sum;
    };
    double best = 0.0;
    for (size_t lag = shortest; lag <= longest; ++lag) best = std::max(best, correlation(lag));
    size_t lag = shortest;
    while (lag < longest && !(correlation(lag) >= 0.9 * best && correlation(lag) >= correlation(lag + 1))) ++lag;
    const double before = correlation(lag - 1), at = correlation(lag), after = correlation(lag + 1);
    const double bend = before - 2.0 * at + after;
    const double shift = bend != 0.0 ? 0.5 * (before - after) / bend : 0.0;
    return static_cast<float>(rate / (static_cast<double>(lag) + shift));
}

}  // namespace thumpyard::test
