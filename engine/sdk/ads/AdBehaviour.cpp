/*
 * Turns a settings text into an AdBehaviour: ApplySettingsList cuts it at the commas and hands
 * each part to ApplyPart, which changes a working copy of the base. The first bad part ends the
 * parse and that copy is dropped, so the caller's base stays as it was.
 */
#include "engine/sdk/ads/AdBehaviour.h"

#include <charconv>
#include <cmath>

#include "engine/sdk/SettingsList.h"

namespace engine::sdk {

namespace {

bool ParseNumber(std::string_view text, float& out) {
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text must be used up, so "0.5s" fails; from_chars also reads "inf" and "nan",
    // which isfinite turns away.
    return ec == std::errc{} && end == text.data() + text.size() && std::isfinite(out);
}

std::optional<AdWatch> WatchFromName(std::string_view name) {
    // Compares through AdWatchName, so that the names are spelled in one place.
    for (const AdWatch w : {AdWatch::Full, AdWatch::Skip, AdWatch::Error})
        if (name == AdWatchName(w)) return w;
    return std::nullopt;
}

// Applies one "name=value"; the reason it cannot, or empty.
std::string ApplyPart(std::string_view part, AdBehaviour& b) {
    const size_t eq = part.find('=');
    const std::string_view name = part.substr(0, eq);
    // Without '=' the value is empty, so "fill" alone gets the same message as a bad number.
    const std::string_view value = eq == std::string_view::npos ? std::string_view{} : part.substr(eq + 1);
    if (name == "fill") {
        if (!ParseNumber(value, b.fillRate) || b.fillRate < 0.0f || b.fillRate > 1.0f)
            return "fill needs a number from 0 to 1";
    } else if (name == "latency") {
        if (!ParseNumber(value, b.latencySeconds) || b.latencySeconds < 0.0f) return "latency needs seconds from 0 up";
    } else if (name == "watch") {
        const std::optional<AdWatch> w = WatchFromName(value);
        if (!w) return "watch needs full, skip or error";
        b.watch = *w;
    } else {
        return "unknown setting '" + std::string(name) + "' (fill, latency, watch)";
    }
    return {};
}

}  // namespace

const char* AdWatchName(AdWatch watch) {
    switch (watch) {
        case AdWatch::Full: return "full";
        case AdWatch::Skip: return "skip";
        case AdWatch::Error: return "error";
    }
    return "full";
}

std::optional<AdBehaviour> ParseAdBehaviour(std::string_view text, const AdBehaviour& base, std::string* error) {
    return ApplySettingsList(text, base, ApplyPart, error);
}

}  // namespace engine::sdk
