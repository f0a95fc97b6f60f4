#pragma once
// The messages of the cross-promotion protocol. Member names are the wire names and members
// are written in the order declared here: the studio's server reads them as they are.
//
// A request travels as {"data":"<Base64 AES text of the inner JSON>"}, the cipher keyed by the
// game's API secret (KettlebirdSecurity); 200 answers come back the same way. Error answers
// (status 400 and up) are plain JSON.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Kettlebird::Bridgeloom {

// "meta" of every message: the device, the app and the moment of sending.
struct CrossPromotionActionMeta {
    std::string udid;
    std::string platform;
    std::string advertising_id;
    std::string bundle_id;
    int32_t session_id = 0;
    std::string sdk_version;
    std::string os_version;
    std::string device;
    std::string connection_type;  // "none", "carrier" or "wifi"
    std::string app_version;
    int32_t app_build = 0;
    std::string engine_version;
    int64_t client_ts = 0;  // milliseconds since 1970-01-01 00:00:00 UTC
};

struct CrossPromotionActionPlacement {
    std::string placement_type = "CENTER_LEFT";
};

struct CrossPromotionActionStrategy {
    std::string id, version;
};

struct CrossPromotionActionCampaign {
    std::string id, version;
};

struct CrossPromotionActionData {
    std::string req_id;
    CrossPromotionActionStrategy strategy;
    CrossPromotionActionCampaign campaign;
};

struct CrossPromotionRequestAction {
    std::string type = "REQUEST";
    CrossPromotionActionMeta meta;
    CrossPromotionActionPlacement placement;
};

struct CrossPromotionClickAction {
    std::string type = "CLICK";
    CrossPromotionActionMeta meta;
    CrossPromotionActionData data;
};

struct CrossPromotionResponse {
    std::string status, req_id;
};

struct CrossPromotionResponseProject {
    std::string store_url, bundle_id;
};

struct CrossPromotionResponseCampaign {
    std::string id, version, image_url;
};

struct CrossPromotionResponseStrategy {
    std::string id, version;
};

struct CrossPromotionFillResponse {
    std::string status, req_id;
    CrossPromotionResponseProject project;
    CrossPromotionResponseCampaign campaign;
    CrossPromotionResponseStrategy strategy;
};

struct CrossPromotionErrorResponse {
    std::string status, req_id, code, message;
};

namespace CrossPromotionWire {

// The request's inner JSON, compact (no whitespace).
std::string RequestJson(const CrossPromotionRequestAction& action);
// The click's inner JSON, indented, one member per line.
std::string ClickJson(const CrossPromotionClickAction& action);
// {"data":"<cipherText>"}, written as text.
std::string Envelope(std::string_view cipherText);
// The "data" text of an envelope; nullopt when `body` is no such object.
std::optional<std::string> OpenEnvelope(std::string_view body);

// Answers: nullopt when the text is not a JSON object or a listed member is not a string.
// Members missing from the text are left empty; members not listed are ignored.
std::optional<CrossPromotionResponse> ReadResponse(std::string_view json);
std::optional<CrossPromotionFillResponse> ReadFillResponse(std::string_view json);
std::optional<CrossPromotionErrorResponse> ReadErrorResponse(std::string_view json);

}  // namespace CrossPromotionWire
}  // namespace Kettlebird::Bridgeloom
