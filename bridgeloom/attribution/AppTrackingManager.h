/*
 * Implements the attribution interface over an SDK reference that the owner supplies, keeping a
 * copy of the configuration from which the event identifiers are answered.
 */
#pragma once
#include "bridgeloom/attribution/IAppTrackingManager.h"

namespace engine::sdk {
class IAttributionSdk;
}

namespace Kettlebird::Bridgeloom::Production {

// Attribution through the attribution SDK, started once with the app's token.
class AppTrackingManager : public IAppTrackingManager {
public:
    explicit AppTrackingManager(engine::sdk::IAttributionSdk& sdk) : sdk(sdk) {}

    void Initialize(const Records::AppTrackingManagerConfig& config) override;
    void TrackEvent(const AppTrackingEvent& trackingEvent) override;
    // Reads the stored copy, so Initialize has to run before the configured identifier is returned
    // here.
    std::string GetInterstitialEventId() const override { return appTrackingManagerConfig.interstitialEventId; }
    std::string GetRewardedEventId() const override { return appTrackingManagerConfig.rewardedEventId; }

    bool IsInitialized() const { return isInitilized; }

private:
    // Not owned: the SDK must outlive this object.
    engine::sdk::IAttributionSdk& sdk;
    bool isInitilized = false;
    Records::AppTrackingManagerConfig appTrackingManagerConfig;
};

}  // namespace Kettlebird::Bridgeloom::Production
