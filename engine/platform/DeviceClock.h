#pragma once
// The device's two clocks as the service layer reads them: the wall clock (dates, which a
// player can set) and the steady clock (durations, which nothing but time moves). A stay in the
// background moves both on at once (PassTime), so that a desktop run can be sent away for a
// minute without waiting a minute.

#include <chrono>
#include <functional>

namespace engine {

class DeviceClock {
public:
    using WallClock = std::chrono::system_clock;
    using SteadyClock = std::chrono::steady_clock;

    DeviceClock() = delete;

    static WallClock::time_point WallNow();
    static SteadyClock::time_point SteadyNow();

    // Both clocks read `seconds` later from now on.
    static void PassTime(double seconds);

    // Where the clocks read from; an empty function is the system's clock. Clears the time
    // passed. For tests, which move their own clocks.
    static void SetSources(std::function<WallClock::time_point()> wall,
                           std::function<SteadyClock::time_point()> steady);
};

}  // namespace engine
