/*
 * Starts the attribution SDK on the first Initialize and translates each tracking event into the
 * SDK's own event type. TrackEvent builds that event field by field and hands it over at once;
 * nothing is queued here.
 */
#include "bridgeloom/attribution/AppTrackingManager.h"

#include "engine/core/Log.h"
#include "engine/sdk/attribution/AttributionSdk.h"

namespace Kettlebird::Bridgeloom::Production {

namespace {

// key, value, key, value ... as pairs; a key without its value is dropped.
engine::sdk::AttributionEvent::Parameters Pairs(const std::optional<std::vector<std::string>>& list) {
    engine::sdk::AttributionEvent::Parameters pairs;
    // Comparing i + 1 with the size avoids size - 1, which would wrap around on an empty list. The
    // list "a", "1", "b" gives the one pair a=1; a repeated key stays as a second pair.
    if (list)
        for (size_t i = 0; i + 1 < list->size(); i += 2) pairs.emplace_back((*list)[i], (*list)[i + 1]);
    return pairs;
}

}  // namespace

void AppTrackingManager::Initialize(const Records::AppTrackingManagerConfig& config) {
    if (isInitilized) {
        engine::Log::Info("AppTrackingManager already initialized");
        return;
    }
    appTrackingManagerConfig = config;
    sdk.StartSdk(
        {config.appToken, engine::sdk::AttributionEnvironment::Production, engine::sdk::AttributionLogLevel::Suppress});
    isInitilized = true;
}

void AppTrackingManager::TrackEvent(const AppTrackingEvent& trackingEvent) {
    engine::sdk::AttributionEvent event;
    event.eventToken = trackingEvent.EventToken();
    // An amount without a currency, or a currency without an amount, sends the event with no
    // revenue.
    if (!trackingEvent.Currency().empty() && trackingEvent.Revenue())
        event.revenue = std::make_pair(*trackingEvent.Revenue(), trackingEvent.Currency());
    event.callbackParameters = Pairs(trackingEvent.CallbackList());
    event.partnerParameters = Pairs(trackingEvent.PartnerList());
    event.transactionId = trackingEvent.TransactionId();
    event.callbackId = trackingEvent.CallbackId();
    sdk.TrackEvent(event);
}

}  // namespace Kettlebird::Bridgeloom::Production
