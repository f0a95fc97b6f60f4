/*
 * Joins ad event names and hands them to the analytics manager, and fills attribution events for
 * the app tracking manager. Both managers are looked up in Bridgeloom at each send, and when one
 * is not set its events are silently dropped.
 */
#include "bridgeloom/ads/AdEventReporter.h"

#include <exception>

#include "bridgeloom/Bridgeloom.h"
#include "engine/core/Log.h"

namespace Kettlebird::Bridgeloom {

void AdEventReporter::SendAdEvent(AdAnalyticEvents base, std::string_view outcome) const {
    const std::string_view parts[] = {AdAnalyticEventName(base), outcome, label};
    // Allows one separator per non-empty part, one more than gets written: AD_INT_START_FAIL alone
    // gives a length of 18 for 17 characters.
    size_t length = 0;
    for (const std::string_view part : parts) length += part.empty() ? 0 : part.size() + 1;
    char shortName[128];
    std::string longName;  // for a name the stack buffer cannot take
    char* name = shortName;
    if (length > sizeof shortName) {
        longName.resize(length);
        name = longName.data();
    }
    size_t at = 0;
    for (const std::string_view part : parts) {
        if (part.empty()) continue;
        // The underscore goes before every written part but the first, so an empty outcome leaves
        // no double underscore.
        if (at) name[at++] = '_';
        part.copy(name + at, part.size());
        at += part.size();
    }
    // The view points into this call's own buffer and is valid only until the call returns.
    SendAnalyticEvent(std::string_view(name, at));
}

void AdEventReporter::SendAnalyticEvent(std::string_view eventName) const {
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
