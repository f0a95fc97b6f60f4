/*
 * Turns cross-promotion messages into JSON text and reads the server's answers back. Outgoing
 * actions are built as ordered JSON, so members leave in the order written here; the resulting
 * text is meant to be encrypted elsewhere and then wrapped by Envelope. Incoming bodies take the
 * reverse path: OpenEnvelope yields the cipher text, and once that is decrypted a Read function
 * fills a struct. The readers share ObjectOf, Take and Member, which report malformed input
 * through return values instead of exceptions.
 */
#include "bridgeloom/crosspromo/CrossPromotionMessages.h"

#include <nlohmann/json.hpp>

namespace Kettlebird::Bridgeloom::CrossPromotionWire {

namespace {

using Json = nlohmann::ordered_json;

// The order of these pairs is the order on the wire, because ordered_json keeps insertion order
// where plain nlohmann::json would sort the keys.
Json MetaJson(const CrossPromotionActionMeta& m) {
    return {{"udid", m.udid},
            {"platform", m.platform},
            {"advertising_id", m.advertising_id},
            {"bundle_id", m.bundle_id},
            {"session_id", m.session_id},
            {"sdk_version", m.sdk_version},
            {"os_version", m.os_version},
            {"device", m.device},
            {"connection_type", m.connection_type},
            {"app_version", m.app_version},
            {"app_build", m.app_build},
            {"engine_version", m.engine_version},
            {"client_ts", m.client_ts}};
}

Json IdAndVersion(const std::string& id, const std::string& version) { return {{"id", id}, {"version", version}}; }

// Device texts come from the machine: a byte that is not UTF-8 goes out as U+FFFD.
std::string Dump(const Json& json, int indent) {
    // With the library's default strict handler, dump would throw on a byte that is not UTF-8. A
    // negative indent gives one line; zero or more breaks lines.
    return json.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

// A JSON object's text, or a null value when it is none.
nlohmann::json ObjectOf(std::string_view text) {
    // The false turns parse exceptions off: broken or empty text yields a discarded value, which
    // is no object and so ends as null below.
    nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    return value.is_object() ? value : nlohmann::json();
}

// Reads the string `key` of `from` into `into`; false when it is there but no string.
bool Take(const nlohmann::json& from, const char* key, std::string& into) {
    // `from` must already be known to be an object: find on a null value returns end, which would
    // pass here as a missing member.
    const auto it = from.find(key);
    // A missing member and an explicit null are treated alike: `into` keeps what it held and the
    // read goes on.
    if (it == from.end() || it->is_null()) return true;
    if (!it->is_string()) return false;
    into = it->get<std::string>();
    return true;
}

// The object `key` of `from`, or an empty one when missing; nullopt when it is no object.
std::optional<nlohmann::json> Member(const nlohmann::json& from, const char* key) {
    const auto it = from.find(key);
    if (it == from.end() || it->is_null()) return nlohmann::json::object();
    if (!it->is_object()) return std::nullopt;
    return *it;
}

}  // namespace

std::string RequestJson(const CrossPromotionRequestAction& a) {
    const Json json = {{"type", a.type},
                       {"meta", MetaJson(a.meta)},
                       {"placement", {{"placement_type", a.placement.placement_type}}}};
    return Dump(json, -1);
}

std::string ClickJson(const CrossPromotionClickAction& a) {
    const CrossPromotionActionData& d = a.data;
    const Json json = {{"type", a.type},
                       {"meta", MetaJson(a.meta)},
                       {"data",
                        {{"req_id", d.req_id},
                         {"strategy", IdAndVersion(d.strategy.id, d.strategy.version)},
                         {"campaign", IdAndVersion(d.campaign.id, d.campaign.version)}}}};
    return Dump(json, 2);
}

std::string Envelope(std::string_view cipherText) {
    // The text is inserted without escaping, so it must hold no quote, backslash or control
    // character. Base64 text meets this: "QUJD" gives {"data":"QUJD"}.
    return std::string("{\"data\":\"").append(cipherText).append("\"}");
}

std::optional<std::string> OpenEnvelope(std::string_view body) {
    const nlohmann::json envelope = ObjectOf(body);
    if (!envelope.is_object()) return std::nullopt;
    // An empty "data" string is still returned as a value; nullopt is kept for a missing or
    // non-string member.
    const auto it = envelope.find("data");
    if (it == envelope.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

std::optional<CrossPromotionResponse> ReadResponse(std::string_view json) {
    const nlohmann::json o = ObjectOf(json);
    CrossPromotionResponse r;
    if (!o.is_object() || !Take(o, "status", r.status) || !Take(o, "req_id", r.req_id)) return std::nullopt;
    return r;
}

std::optional<CrossPromotionFillResponse> ReadFillResponse(std::string_view json) {
    const nlohmann::json o = ObjectOf(json);
    if (!o.is_object()) return std::nullopt;
    // A missing section becomes an empty object, so its fields stay empty, while a section of
    // another type, such as "project": 3, rejects the whole answer.
    const auto project = Member(o, "project"), campaign = Member(o, "campaign"), strategy = Member(o, "strategy");
    if (!project || !campaign || !strategy) return std::nullopt;
    CrossPromotionFillResponse r;
    // The chain stops at the first member of the wrong type, and the partly filled record is then
    // dropped.
    const bool read = Take(o, "status", r.status) && Take(o, "req_id", r.req_id) &&
                      Take(*project, "store_url", r.project.store_url) &&
                      Take(*project, "bundle_id", r.project.bundle_id) && Take(*campaign, "id", r.campaign.id) &&
                      Take(*campaign, "version", r.campaign.version) &&
                      Take(*campaign, "image_url", r.campaign.image_url) && Take(*strategy, "id", r.strategy.id) &&
                      Take(*strategy, "version", r.strategy.version);
    return read ? std::optional(r) : std::nullopt;
}

std::optional<CrossPromotionErrorResponse> ReadErrorResponse(std::string_view json) {
    const nlohmann::json o = ObjectOf(json);
    CrossPromotionErrorResponse r;
    // A numeric code is refused too: {"code": 404} gives nullopt, {"code": "404"} is read.
    if (!o.is_object() || !Take(o, "status", r.status) || !Take(o, "req_id", r.req_id) || !Take(o, "code", r.code) ||
        !Take(o, "message", r.message))
        return std::nullopt;
    return r;
}

}  // namespace Kettlebird::Bridgeloom::CrossPromotionWire
