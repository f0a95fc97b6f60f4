#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/DeviceFacts.h"
#include "engine/sdk/ads/AdBehaviour.h"
#include "engine/sdk/ads/ConsentCard.h"
#include "engine/sdk/games/GamesBehaviour.h"

namespace engine {
class Font;
class Scene;
}  // namespace engine

namespace thumpyard {

struct ServiceOptions {
    uint64_t seed = 1;             // the ad network's draws follow the run's seed
    std::string dataDir;           // where the SDK diaries and the published remote settings live
    std::string assetsRoot;        // services.json is read from its config folder
    engine::sdk::AdBehaviour ads;  // --ads
    std::optional<engine::NetworkReachability> reachability;  // forced (--offline); else the machine's
    std::shared_ptr<engine::Font> font;
    std::string crossPromotionUrl;  // replaces the records' server address when not empty
    std::string settingsUrl;        // replaces the records' settings address when not empty
    bool headless = true;           // web requests end within their frame; nothing is opened
    engine::sdk::ConsentAnswer consent = engine::sdk::ConsentAnswer::Ask;  // --consent
    engine::sdk::GamesBehaviour games;                                     // --games
};

// The service layer's objects, before the game's: the web requests, the SDK stand-ins (the
// desktop ad network, analytics, attribution, games service and push service) and the remote
// settings on one object, then the hub on them, then the game's ad door and the store and
// social page links. Throws engine::ConfigError when config/services.json is missing or wrong.
void BuildServices(engine::Scene& scene, const ServiceOptions& options);

}  // namespace thumpyard
