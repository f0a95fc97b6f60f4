#pragma once
// The social network's app-event service. Its events are dropped, with a warning, while its
// SDK is not initialised.

#include <optional>
#include <string>
#include <string_view>

#include "bridgeloom/analytics/IAnalyticManager.h"

namespace Kettlebird::Bridgeloom::Production {

class FacebookAnalyticsHandler {
public:
    static constexpr const char* NOT_INITIALIZED_WARNING = "Facebook Analytics not initialized";
    static constexpr const char* INIT_FAILED_WARNING = "Failed to Initialize the Facebook SDK";

    explicit FacebookAnalyticsHandler(engine::sdk::IFacebookSdk& sdk) : sdk(sdk) {}

    // Reports an app activation when the SDK is up; otherwise starts it, and reports the
    // activation once it is.
    void Initialize();
    bool IsInitialized() const { return sdk.IsInitialized(); }
    // The full parameter map, whatever its types; true when the event reached the service.
    bool SendEvent(std::string_view eventName, std::optional<float> valueToSum, const AnalyticParameters& parameters);

private:
    engine::sdk::IFacebookSdk& sdk;
    // The event's name, in a buffer kept for the next: sending one does not allocate.
    std::string name;
};

}  // namespace Kettlebird::Bridgeloom::Production
