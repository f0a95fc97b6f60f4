#include "bridgeloom/ads/AdEventReporter.h"

#include <exception>

#include "bridgeloom/Bridgeloom.h"
#include "engine/core/Log.h"

namespace Kettlebird::Bridgeloom {

void AdEventReporter::SendAdEvent(AdAnalyticEvents base, std::string_view outcome) const {
    std::string name = AdAnalyticEventName(base);
    if (!outcome.empty()) name.append("_").append(outcome);
    if (!label.empty()) name.append("_").append(label);
    SendAnalyticEvent(name);
}

void AdEventReporter::SendAnalyticEvent(const std::string& eventName) const {
    try {
        if (Bridgeloom::AnalyticManager)
            Bridgeloom::AnalyticManager->SendEvent(
                eventName, {AnalyticPlatform::GameAnalytics, AnalyticPlatform::Firebase, AnalyticPlatform::Facebook});
    } catch (const std::exception&) {
        engine::Log::Warning("Send Analytic exception - AdManager");
    }
}

void AdEventReporter::SendInterstitialAttribution() const { SendAttribution(false); }
void AdEventReporter::SendRewardedAttribution() const { SendAttribution(true); }

void AdEventReporter::SendAttribution(bool rewarded) const {
    try {
        IAppTrackingManager* tracking = Bridgeloom::AppTrackingManager.get();
        if (!tracking) return;
        AppTrackingEvent event(rewarded ? tracking->GetRewardedEventId() : tracking->GetInterstitialEventId());
        event.addCallbackParameter("mediation", label);
        event.addCallbackParameter("network", "na");
        event.addCallbackParameter("lineItem", "na");
        tracking->TrackEvent(event);
    } catch (const std::exception&) {
        engine::Log::Warning("Send App Tracking Analytic exception - AdManager");
    }
}

}  // namespace Kettlebird::Bridgeloom
