/*
 * Routes each call through Gate, which lets it pass only while the manager is initialised and
 * enabled, and otherwise books a drop for every service the call was meant for. Past the gate, the
 * handler's result decides whether Count books an event or a drop, since a service may still be
 * starting. Bucketed calls first turn the number into a table entry and send that in place of the
 * raw value.
 */
#include "bridgeloom/analytics/AnalyticManager.h"

#include <string>

#include "bridgeloom/analytics/BucketRule.h"

namespace Kettlebird::Bridgeloom {

const char* AnalyticPlatformName(AnalyticPlatform platform) {
    switch (platform) {
        case AnalyticPlatform::GameAnalytics: return "GameAnalytics";
        case AnalyticPlatform::Firebase: return "Firebase";
        case AnalyticPlatform::Facebook: return "Facebook";
    }
    // Reached only by a value outside the enumerators.
    return "GameAnalytics";
}

}  // namespace Kettlebird::Bridgeloom

namespace Kettlebird::Bridgeloom::Production {

namespace {

using P = AnalyticPlatform;

// With thresholds 0, 10 and 50, a value of 12 first exceeds no further than index 1, giving the
// second label; -1 lies below the first threshold and gives nullptr, as does an empty table.
const char* LabelOf(int value, AnalyticDimension dimension) {
    const auto i = BucketIndex(value, dimension, [](const AnalyticDimensionEntry& e) { return e.threshold; });
    return i ? dimension[*i].label : nullptr;
}

}  // namespace

// The handlers keep references to the SDKs, which must outlive this manager; the Sdks struct
// itself is not kept.
AnalyticManager::AnalyticManager(const Sdks& sdks)
    : gameAnalyticsHandler(sdks.gameAnalytics),
      firebaseAnalyticsHandler(sdks.firebase),
      facebookAnalyticsHandler(sdks.facebook) {}

void AnalyticManager::Initialize() {
    gameAnalyticsHandler.Initialize();
    facebookAnalyticsHandler.Initialize();
    firebaseAnalyticsHandler.Initialize();
    // The two services that answer later are not waited for.
    isInitialized = true;
}

bool AnalyticManager::IsServiceActive(AnalyticPlatform platform) const {
    if (!Active()) return false;
    switch (platform) {
        // This handler exposes no state to ask, so being active is enough.
        case P::GameAnalytics: return true;
        case P::Firebase: return firebaseAnalyticsHandler.IsInitialized();
        case P::Facebook: return facebookAnalyticsHandler.IsInitialized();
    }
    return false;
}

void AnalyticManager::Count(AnalyticPlatform platform, bool reached) {
    AnalyticStatistics::Service& s = statistics[platform];
    // The conditional yields a reference to one of the two counters, so the increment changes the
    // stored field.
    ++(reached ? s.events : s.dropped);
}

// On false the drops are already counted, so callers just return. A service listed twice is
// counted twice.
bool AnalyticManager::Gate(std::initializer_list<AnalyticPlatform> meantFor) {
    if (Active()) return true;
    for (const AnalyticPlatform p : meantFor) Count(p, false);
    return false;
}

void AnalyticManager::SendEvent(std::string_view eventName, std::initializer_list<AnalyticPlatform> platforms) {
    if (!Gate(platforms)) return;
    for (const AnalyticPlatform p : platforms) {
        switch (p) {
            case P::Facebook: Count(p, facebookAnalyticsHandler.SendEvent(eventName, std::nullopt, {})); break;
            case P::Firebase: Count(p, firebaseAnalyticsHandler.SendEvent(eventName)); break;
            case P::GameAnalytics:
                // Returns nothing, so passing the gate counts as reached.
                gameAnalyticsHandler.SendEvent(eventName);
                Count(p, true);
                break;
        }
    }
}

void AnalyticManager::SendEvent(std::string_view eventName, float value) {
    if (!Gate({P::GameAnalytics})) return;
    gameAnalyticsHandler.SendEvent(eventName, value);
    Count(P::GameAnalytics, true);
}

void AnalyticManager::SendEvent(std::string_view label, const AnalyticParameters& parameters) {
    if (!Gate({P::Firebase, P::Facebook})) return;
    // The two sends are independent: when Firebase refuses a parameter type, that is its drop
    // alone, and Facebook still gets the full map.
    Count(P::Firebase, firebaseAnalyticsHandler.SendEvent(label, parameters));
    Count(P::Facebook, facebookAnalyticsHandler.SendEvent(label, std::nullopt, parameters));
}

void AnalyticManager::SendEvent(std::string_view label, const AnalyticParameters& parameters, float value) {
    if (!Gate({P::Firebase, P::Facebook})) return;
    Count(P::Firebase, firebaseAnalyticsHandler.SendEvent(label, parameters, value));
    Count(P::Facebook, facebookAnalyticsHandler.SendEvent(label, value, parameters));
}

void AnalyticManager::SetCustomDimension(std::string_view label, int value, AnalyticDimension dimension) {
    if (!Gate({P::Firebase})) return;
    // A value without a bucket sends nothing and changes neither counter. While inactive, the gate
    // counts a drop before the bucket is looked up.
    if (const char* bucket = LabelOf(value, dimension))
        Count(P::Firebase, firebaseAnalyticsHandler.SetUserProperty(label, bucket));
}

void AnalyticManager::SetSlot(int slot, int value, AnalyticDimension dimension) {
    if (!Gate({P::GameAnalytics})) return;
    if (const char* bucket = LabelOf(value, dimension)) {
        gameAnalyticsHandler.SetCustomDimension(slot, bucket);
        Count(P::GameAnalytics, true);
    }
}

void AnalyticManager::SetUserProperty(std::string_view propertyLabel, int value, AnalyticValueList valueList) {
    if (!Gate({P::Firebase})) return;
    // The threshold itself is what gets sent: with the list 1, 5, 10 a value of 7 becomes "5", 10
    // or more becomes "10", and 0 sends nothing.
    const auto i = BucketIndex(value, valueList, [](int32_t t) { return t; });
    if (i) Count(P::Firebase, firebaseAnalyticsHandler.SetUserProperty(propertyLabel, std::to_string(valueList[*i])));
}

void AnalyticManager::SetUserProperty(std::string_view propertyLabel, std::string_view value) {
    if (!Gate({P::Firebase})) return;
    Count(P::Firebase, firebaseAnalyticsHandler.SetUserProperty(propertyLabel, value));
}

void AnalyticManager::OnApplicationPause(bool paused) {
    // A start that failed earlier thus gets another try on each resume, but only while analytics
    // is enabled.
    if (Active() && !paused) facebookAnalyticsHandler.Initialize();
}

}  // namespace Kettlebird::Bridgeloom::Production
