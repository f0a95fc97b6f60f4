#pragma once
// The event service with typed parameters and user properties. Nothing reaches it until its
// dependency check has come back "available"; until then, and for the whole run after a failed
// check, its calls are dropped silently.

#include <atomic>
#include <string>
#include <string_view>

#include "bridgeloom/analytics/IAnalyticManager.h"

namespace Kettlebird::Bridgeloom::Production {

class FirebaseAnalyticsHandler {
public:
    static constexpr const char* PARAMETER_TYPE_ERROR =
        "FirebaseAnalyticsHandler - SendEvent with Value - Parameter type must be string, float, double, int, long";
    static constexpr const char* VALUE_PARAMETER_TYPE_WARNING = "Parameter type must be string or float.";
    static constexpr const char* VALUE_PARAMETER = "Value";

    explicit FirebaseAnalyticsHandler(engine::sdk::IFirebaseAnalyticsSdk& sdk) : sdk(sdk) {}

    // Starts the dependency check; `IsInitialized` once it has found everything available.
    void Initialize();
    bool IsInitialized() const { return _initialized.load(); }

    // Each is true when the call reached the service.
    bool SendEvent(std::string_view eventName);
    // Every entry must be text, a float, a double, an int or a long: one that is not stops the
    // whole event, with an error in the log.
    bool SendEvent(std::string_view label, const AnalyticParameters& parameters);
    // Text and floats only, each other entry left out with a warning; then "Value".
    bool SendEvent(std::string_view label, const AnalyticParameters& parameters, float value);
    bool SetUserProperty(std::string_view name, std::string_view value);

private:
    engine::sdk::IFirebaseAnalyticsSdk& sdk;
    // A plain event's name, in a buffer kept for the next: sending one does not allocate.
    std::string name;
    // The check may complete on another thread on a phone: the flag it writes is atomic.
    std::atomic<bool> _initialized{false};
};

}  // namespace Kettlebird::Bridgeloom::Production
