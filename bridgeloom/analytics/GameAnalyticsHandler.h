#pragma once
// The design-event service: events with or without a value, and three custom dimensions.

#include <string>
#include <string_view>

#include "engine/sdk/analytics/AnalyticsSdks.h"

namespace Kettlebird::Bridgeloom::Production {

class GameAnalyticsHandler {
public:
    explicit GameAnalyticsHandler(engine::sdk::IGameAnalyticsSdk& sdk) : sdk(sdk) {}

    void Initialize() { sdk.Initialize(); }
    void SendEvent(std::string_view eventName) { sdk.NewDesignEvent(Named(eventName), std::nullopt); }
    void SendEvent(std::string_view eventName, float value) { sdk.NewDesignEvent(Named(eventName), value); }
    // slot 1, 2 or 3.
    void SetCustomDimension(int slot, std::string_view label) { sdk.SetCustomDimension(slot, std::string(label)); }

private:
    // The event's name in a buffer kept for the next, so that sending one does not allocate.
    const std::string& Named(std::string_view eventName) { return name.assign(eventName); }

    engine::sdk::IGameAnalyticsSdk& sdk;
    std::string name;
};

}  // namespace Kettlebird::Bridgeloom::Production
