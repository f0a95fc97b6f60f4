/*
 * Starts the SDK or reports an activation, and forwards events once it is up. SendEvent's result
 * feeds the manager's counters.
 */
#include "bridgeloom/analytics/FacebookAnalyticsHandler.h"

#include "engine/core/Log.h"

namespace Kettlebird::Bridgeloom::Production {

void FacebookAnalyticsHandler::Initialize() {
    if (sdk.IsInitialized()) {
        sdk.ActivateApp();
        return;
    }
    sdk.Init([this] {
        // Asked again because the callback also has to deal with a start that failed; it uses
        // this, so the handler must still exist.
        if (sdk.IsInitialized())
            sdk.ActivateApp();
        else
            engine::Log::Warning(INIT_FAILED_WARNING);
    });
}

bool FacebookAnalyticsHandler::SendEvent(std::string_view eventName, std::optional<float> valueToSum,
                                         const AnalyticParameters& parameters) {
    if (!sdk.IsInitialized()) {
        engine::Log::Warning(NOT_INITIALIZED_WARNING);
        return false;
    }
    sdk.LogAppEvent(name.assign(eventName), valueToSum, parameters);
    return true;
}

}  // namespace Kettlebird::Bridgeloom::Production
