#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/sdk/ads/AdBehaviour.h"
#include "engine/sdk/ads/ConsentCard.h"
#include "engine/sdk/games/GamesBehaviour.h"

namespace thumpyard {

// What the player or a script asked for on the command line.
struct CommandLine {
    bool headless = false;
    uint64_t seed = 0;
    bool seedGiven = false;
    float seconds = 0.0f;  // simulated seconds to run; 0 = until quit (window only)
    bool secondsGiven = false;
    bool autostart = false;
    bool autopilot = false;
    bool report = false;
    std::string screenshotPath;
    int width = 1280;
    int height = 720;
    bool sizeGiven = false;
    std::string uiScriptPath;  // timed pointer and key actions to replay
    std::string dataDir;
    bool dumpSave = false;
    engine::sdk::AdBehaviour ads;  // --ads fill=F,latency=S,watch=full|skip|error
    bool offline = false;          // --offline: the game sees no network
    // --consent accept|decline|ask: how the consent card is answered (unset: asked in the
    // window, accepted headless).
    std::optional<engine::sdk::ConsentAnswer> consent;
    // --games signin=accept|decline|fail|ask,latency=S: the desktop games service (sign-in
    // unset: asked in the window, accepted headless).
    engine::sdk::GamesBehaviour games;
    bool gamesSignInGiven = false;
    std::string crossPromotionUrl;  // --crosspromo-url: the cross-promotion server instead of the setting's
    std::string settingsUrl;        // --settings-url: where remote settings are fetched from instead
    bool help = false;
    bool version = false;

    static constexpr float DEFAULT_HEADLESS_SECONDS = 60.0f;
    // The longest run: a week of simulated time, far beyond any soak test.
    static constexpr float MAX_SECONDS = 7 * 24 * 3600.0f;
};

struct CommandLineResult {
    std::optional<CommandLine> options;  // empty on error
    std::string error;                   // one line, for stderr
};

// Numbers are strict: decimal digits only (a fraction and an exponent for --seconds), no
// sign, no spaces, no hexadecimal, each within its bounds.
CommandLineResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace thumpyard
