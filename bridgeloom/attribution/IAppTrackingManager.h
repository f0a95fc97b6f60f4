#pragma once
#include <string>

#include "bridgeloom/BridgeloomConfig.h"
#include "bridgeloom/attribution/AppTrackingEvent.h"

namespace Kettlebird::Bridgeloom {

// The layer's attribution interface: reports events that an install-attribution service
// credits to the campaign that brought the player.
class IAppTrackingManager {
public:
    virtual ~IAppTrackingManager() = default;

    virtual void Initialize(const Records::AppTrackingManagerConfig& appTrackingManagerConfig) = 0;
    virtual void TrackEvent(const AppTrackingEvent& trackingEvent) = 0;
    virtual std::string GetInterstitialEventId() const = 0;
    virtual std::string GetRewardedEventId() const = 0;
};

}  // namespace Kettlebird::Bridgeloom
