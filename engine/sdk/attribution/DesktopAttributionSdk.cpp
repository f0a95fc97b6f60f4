#include "engine/sdk/attribution/DesktopAttributionSdk.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine::sdk {

namespace {

const char* EnvironmentName(AttributionEnvironment e) {
    return e == AttributionEnvironment::Production ? "production" : "sandbox";
}

nlohmann::ordered_json ToObject(const AttributionEvent::Parameters& parameters) {
    nlohmann::ordered_json o = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parameters) o[key] = value;
    return o;
}

}  // namespace

void DesktopAttributionSdk::Awake() { diary.Open(dataDir, "attribution"); }

void DesktopAttributionSdk::Note(const char* call, nlohmann::ordered_json details) {
    nlohmann::ordered_json line = {{"t", JsonLines::Rounded(GetScene().time.unscaledTime)}, {"call", call}};
    for (const auto& [key, value] : details.items()) line[key] = value;
    diary.Write(line);
}

void DesktopAttributionSdk::StartSdk(const AttributionConfig& config) {
    started = true;
    Note("start", {{"appToken", config.appToken}, {"environment", EnvironmentName(config.environment)}});
}

void DesktopAttributionSdk::TrackEvent(const AttributionEvent& event) {
    if (!started) {
        Log::Warning("attribution: an event was tracked before the SDK started; it is dropped");
        return;
    }
    nlohmann::ordered_json details = {{"token", event.eventToken}};
    if (event.revenue) {
        details["revenue"] = event.revenue->first;
        details["currency"] = event.revenue->second;
    }
    if (!event.callbackParameters.empty()) details["callback"] = ToObject(event.callbackParameters);
    if (!event.partnerParameters.empty()) details["partner"] = ToObject(event.partnerParameters);
    if (!event.transactionId.empty()) details["transactionId"] = event.transactionId;
    if (!event.callbackId.empty()) details["callbackId"] = event.callbackId;
    Note("track", details);
}

}  // namespace engine::sdk
