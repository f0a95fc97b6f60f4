#pragma once
// The design-event service: events with or without a value, and three custom dimensions.

#include <string_view>

#include "engine/sdk/analytics/AnalyticsSdks.h"

namespace Kettlebird::Bridgeloom::Production {

class GameAnalyticsHandler {
public:
    explicit GameAnalyticsHandler(engine::sdk::IGameAnalyticsSdk& sdk) : sdk(sdk) {}

    void Initialize() { sdk.Initialize(); }
    void SendEvent(std::string_view eventName) { sdk.NewDesignEvent(std::string(eventName), std::nullopt); }
    void SendEvent(std::string_view eventName, float value) { sdk.NewDesignEvent(std::string(eventName), value); }
    // slot 1, 2 or 3.
    void SetCustomDimension(int slot, std::string_view label) { sdk.SetCustomDimension(slot, std::string(label)); }

private:
    engine::sdk::IGameAnalyticsSdk& sdk;
};

}  // namespace Kettlebird::Bridgeloom::Production
