#pragma once
// How the ad managers tell the other services about ads: analytics events to the three analytics
// services, and an attribution event each time a network is about to show an ad. A failure to
// send is written to the log and the ad goes on.

#include <string>
#include <string_view>

#include "bridgeloom/ads/AdTypes.h"

namespace Kettlebird::Bridgeloom {

class AdEventReporter {
public:
    // `networkLabel` ends every event name of a network; the facade's events carry none.
    explicit AdEventReporter(std::string networkLabel = {}) : label(std::move(networkLabel)) {}

    // {base}_{outcome}_{network}, or {base}_{network} without an outcome. The name is put
    // together on the stack: sending an ad event does not allocate.
    void SendAdEvent(AdAnalyticEvents base, std::string_view outcome = {}) const;
    void SendAnalyticEvent(std::string_view eventName) const;
    // The attribution events of a show about to start, with the network's label.
    void SendInterstitialAttribution() const;
    void SendRewardedAttribution() const;

    const std::string& Label() const { return label; }

private:
    void SendAttribution(bool rewarded) const;

    std::string label;
};

}  // namespace Kettlebird::Bridgeloom
