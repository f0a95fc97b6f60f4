/*
 * Reads both clocks through replaceable sources and adds one shared offset to each. WallNow and
 * SteadyNow take the time from the injected function, or from the system clock when there is none,
 * and pass it through Later. PassTime grows the offset, which SetSources puts back to zero.
 */
#include "engine/platform/DeviceClock.h"

#include <utility>

namespace engine {

namespace {

struct Sources {
    std::function<DeviceClock::WallClock::time_point()> wall;
    std::function<DeviceClock::SteadyClock::time_point()> steady;
    std::chrono::duration<double> passed{0.0};
};

Sources& Current() {
    static Sources sources;
    return sources;
}

template <class Clock>
typename Clock::time_point Later(typename Clock::time_point at) {
    // The offset is a double in seconds and is cut to whole ticks of the clock here.
    return at + std::chrono::duration_cast<typename Clock::duration>(Current().passed);
}

}  // namespace

DeviceClock::WallClock::time_point DeviceClock::WallNow() {
    const Sources& s = Current();
    return Later<WallClock>(s.wall ? s.wall() : WallClock::now());
}

DeviceClock::SteadyClock::time_point DeviceClock::SteadyNow() {
    const Sources& s = Current();
    return Later<SteadyClock>(s.steady ? s.steady() : SteadyClock::now());
}

void DeviceClock::PassTime(double seconds) { Current().passed += std::chrono::duration<double>(seconds); }

void DeviceClock::SetSources(std::function<WallClock::time_point()> wall,
                             std::function<SteadyClock::time_point()> steady) {
    Current() = {std::move(wall), std::move(steady), std::chrono::duration<double>(0.0)};
}

}  // namespace engine
