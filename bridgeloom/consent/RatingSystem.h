#pragma once
// The rating service: where the player goes to rate the game, the store page of the game's
// own application identifier. Opening it (Rate, OpenRatePage) arrives with the rating prompt
// and the desktop's link opener.

#include <string>
#include <utility>

#include "bridgeloom/BridgeloomConfig.h"

namespace Kettlebird::Bridgeloom::Production {

class RatingSystem {
public:
    RatingSystem(Records::RatingSystemConfig config, std::string applicationIdentifier)
        : ratingSystemConfig(std::move(config)), applicationIdentifier(std::move(applicationIdentifier)) {}

    // "market://details?id=" and the application identifier.
    std::string RatePageAddress() const { return "market://details?id=" + applicationIdentifier; }

private:
    Records::RatingSystemConfig ratingSystemConfig;  // its appleAppID serves the other platform only
    std::string applicationIdentifier;
};

}  // namespace Kettlebird::Bridgeloom::Production
