#pragma once
// The layer's analytics interface: initialisation, the consent switch, events to a list of
// services, design events with a value, parameterised events, custom dimensions and user
// properties chosen by the bucket rule, and the pause hook.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

#include "engine/sdk/analytics/AnalyticsSdks.h"

namespace Kettlebird::Bridgeloom {

// The analytics services by index.
enum class AnalyticPlatform { GameAnalytics = 0, Firebase = 1, Facebook = 2 };
inline constexpr int ANALYTIC_PLATFORM_COUNT = 3;
const char* AnalyticPlatformName(AnalyticPlatform platform);

// An event's parameters in their order, each value of its own runtime type.
using AnalyticParameters = engine::sdk::AnyParameters;

// A dimension table: labels with their thresholds, in ascending threshold order.
struct AnalyticDimensionEntry {
    const char* label;
    int32_t threshold;
};
using AnalyticDimension = std::span<const AnalyticDimensionEntry>;
// A value list: thresholds in ascending order, each its own result.
using AnalyticValueList = std::span<const int32_t>;

// What reached each service and what was dropped on the way, since the run began.
struct AnalyticStatistics {
    struct Service {
        int events = 0;   // calls the service received
        int dropped = 0;  // calls meant for it that did not reach it
    };
    std::array<Service, ANALYTIC_PLATFORM_COUNT> services{};
    Service& operator[](AnalyticPlatform p) { return services[static_cast<size_t>(p)]; }
    const Service& operator[](AnalyticPlatform p) const { return services[static_cast<size_t>(p)]; }
};

class IAnalyticManager {
public:
    virtual ~IAnalyticManager() = default;

    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
    virtual void EnableAnalytics() = 0;
    virtual void DisableAnalytics() = 0;
    virtual bool IsEnabled() const = 0;
    // `eventName` without a value to each listed service, in list order.
    virtual void SendEvent(std::string_view eventName, std::initializer_list<AnalyticPlatform> platforms) = 0;
    // A design event with a value.
    virtual void SendEvent(std::string_view eventName, float value) = 0;
    // A parameterised event to the event service, then to the app-event service.
    virtual void SendEvent(std::string_view label, const AnalyticParameters& parameters) = 0;
    virtual void SendEvent(std::string_view label, const AnalyticParameters& parameters, float value) = 0;
    // The event service's user property `label` = the bucket label of `value`.
    virtual void SetCustomDimension(std::string_view label, int value, AnalyticDimension dimension) = 0;
    virtual void SetCustomDimension01(int value, AnalyticDimension dimension) = 0;
    virtual void SetCustomDimension02(int value, AnalyticDimension dimension) = 0;
    virtual void SetCustomDimension03(int value, AnalyticDimension dimension) = 0;
    // The user property = the bucket threshold of `value`, in decimal.
    virtual void SetUserProperty(std::string_view propertyLabel, int value, AnalyticValueList valueList) = 0;
    virtual void SetUserProperty(std::string_view propertyLabel, std::string_view value) = 0;
    virtual void OnApplicationPause(bool paused) = 0;

    // Whether calls reach the service now, and what reached it so far.
    virtual bool IsServiceActive(AnalyticPlatform platform) const = 0;
    virtual const AnalyticStatistics& Statistics() const = 0;
};

}  // namespace Kettlebird::Bridgeloom
