#pragma once
// How the desktop ad network behaves: how often a load fills, how long an answer takes and how
// an unattended ad card ends. `--ads fill=F,latency=S,watch=full|skip|error` sets it; the
// defaults feel like a real network on a good connection.

#include <optional>
#include <string>
#include <string_view>

namespace engine::sdk {

// How a shown ad ends when nobody is there to close it (headless runs), and whether shows work.
enum class AdWatch {
    Full,   // watched to the end, then closed: rewarded ads pay
    Skip,   // closed as soon as it may be (an interstitial's close button, a rewarded ad's back key)
    Error,  // every show fails to play, in the window too
};

struct AdBehaviour {
    float fillRate = 0.9f;        // share of loads that bring an ad, 0..1
    float latencySeconds = 1.5f;  // from a load (or the start-up) to its answer
    // Of the loads that bring no ad, the share that fail with an error rather than "no ads".
    float errorShare = 0.25f;
    AdWatch watch = AdWatch::Full;
    bool autoClose = false;         // headless: cards close themselves as `watch` says
    float expirySeconds = 3600.0f;  // a loaded ad that is not shown is withdrawn after this

    // Card timings, seconds of real time.
    static constexpr float INTERSTITIAL_SECONDS = 5.0f;
    static constexpr float INTERSTITIAL_CLOSE_AFTER = 3.0f;  // the close button appears then
    static constexpr float REWARDED_SECONDS = 15.0f;         // watched to here, it pays
    static constexpr float SKIP_AFTER = 3.0f;                // an unattended skip leaves then
};

const char* AdWatchName(AdWatch watch);

// Reads "fill=F,latency=S,watch=W" (any of the three, in any order) over `base`; nullopt with
// `error` set on a bad part: fill from 0 to 1, latency from 0 up, watch full, skip or error.
std::optional<AdBehaviour> ParseAdBehaviour(std::string_view text, const AdBehaviour& base, std::string* error);

}  // namespace engine::sdk
