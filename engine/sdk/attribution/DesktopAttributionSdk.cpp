/*
 * Records an attribution SDK's start and tracked events in a single diary that Awake() opens. Both
 * calls begin a record through Line(), append their fields and close it with End(). StartSdk()
 * must come first, since TrackEvent() checks the flag it sets and writes nothing without it.
 */
#include "engine/sdk/attribution/DesktopAttributionSdk.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine::sdk {

namespace {

const char* EnvironmentName(AttributionEnvironment e) {
    return e == AttributionEnvironment::Production ? "production" : "sandbox";
}

// The parameters as an object: a key given twice keeps its first place and its last value.
void WriteObject(JsonWriter& line, const char* key, const AttributionEvent::Parameters& parameters) {
    line.Key(key).BeginObject();
    for (size_t i = 0; i < parameters.size(); ++i) {
        const std::string& name = parameters[i].first;
        const auto same = [&name](const auto& p) { return p.first == name; };
        // With a=1, b=2, a=3 the first pass writes a:3, the second b:2, and the third is skipped
        // because "a" occurs earlier. This avoids duplicate keys in the object.
        if (std::any_of(parameters.begin(), parameters.begin() + static_cast<std::ptrdiff_t>(i), same)) continue;
        // The search from the back always finds something, as entry i itself matches, so `last`
        // can be dereferenced.
        const auto last = std::find_if(parameters.rbegin(), parameters.rend(), same);
        line.Field(name, last->second);
    }
    line.EndObject();
}

}  // namespace

void DesktopAttributionSdk::Awake() { diary.Open(dataDir, "attribution"); }

JsonWriter& DesktopAttributionSdk::Line(const char* call) {
    return diary.Begin().Field("t", JsonLines::Rounded(GetScene().time.unscaledTime)).Field("call", call);
}

void DesktopAttributionSdk::StartSdk(const AttributionConfig& config) {
    started = true;
    Line("start").Field("appToken", config.appToken).Field("environment", EnvironmentName(config.environment));
    diary.End();
}

void DesktopAttributionSdk::TrackEvent(const AttributionEvent& event) {
    if (!started) {
        Log::Warning("attribution: an event was tracked before the SDK started; it is dropped");
        return;
    }
    JsonWriter& line = Line("track").Field("token", event.eventToken);
    // Amount and currency travel as a pair, so both appear or neither; a revenue of 0 is still
    // written.
    if (event.revenue) line.Field("revenue", event.revenue->first).Field("currency", event.revenue->second);
    if (!event.callbackParameters.empty()) WriteObject(line, "callback", event.callbackParameters);
    if (!event.partnerParameters.empty()) WriteObject(line, "partner", event.partnerParameters);
    if (!event.transactionId.empty()) line.Field("transactionId", event.transactionId);
    if (!event.callbackId.empty()) line.Field("callbackId", event.callbackId);
    diary.End();
}

}  // namespace engine::sdk
