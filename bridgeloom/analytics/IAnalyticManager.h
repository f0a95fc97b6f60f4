#pragma once
// The layer's analytics interface, as far as the hub and the ad managers use it today:
// initialisation, the consent switch, plain events to a list of services and the pause hook.
// The parameterised events, dimensions and user properties join it with the analytics
// services themselves.

#include <initializer_list>
#include <string_view>

namespace Kettlebird::Bridgeloom {

// The analytics services by index.
enum class AnalyticPlatform { GameAnalytics = 0, Firebase = 1, Facebook = 2 };

class IAnalyticManager {
public:
    virtual ~IAnalyticManager() = default;

    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
    virtual void EnableAnalytics() = 0;
    virtual void DisableAnalytics() = 0;
    virtual bool IsEnabled() const = 0;
    // Sends `eventName` without a value to each listed service, in list order.
    virtual void SendEvent(std::string_view eventName, std::initializer_list<AnalyticPlatform> platforms) = 0;
    virtual void OnApplicationPause(bool paused) = 0;
};

}  // namespace Kettlebird::Bridgeloom
