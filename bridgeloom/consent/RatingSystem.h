#pragma once
// The rating service: where the player goes to rate the game, the store page of the game's
// own application identifier, opened with the platform's link opener (on the desktop the
// store's web page in the browser).

#include <string>
#include <utility>

#include "bridgeloom/BridgeloomConfig.h"
#include "engine/platform/UrlOpener.h"

namespace Kettlebird::Bridgeloom::Production {

class RatingSystem {
public:
    RatingSystem(Records::RatingSystemConfig config, std::string applicationIdentifier)
        : ratingSystemConfig(std::move(config)), applicationIdentifier(std::move(applicationIdentifier)) {}

    // "market://details?id=" and the application identifier.
    std::string RatePageAddress() const { return "market://details?id=" + applicationIdentifier; }
    // Both open the game's page in the store; false when the opener refused it.
    bool Rate() const { return OpenRatePage(); }
    bool OpenRatePage() const { return engine::UrlOpener::Open(RatePageAddress()); }

private:
    Records::RatingSystemConfig ratingSystemConfig;  // its appleAppID serves the other platform only
    std::string applicationIdentifier;
};

}  // namespace Kettlebird::Bridgeloom::Production
