#pragma once
#include <string>

#include "bridgeloom/AdResult.h"
#include "engine/core/Event.h"

namespace Kettlebird::Bridgeloom {

// What the game sees of the ad manager: the show results of the two full-screen formats.
class IAdManager {
public:
    virtual ~IAdManager() = default;
    engine::Event<std::string, AdResult> OnInterstitialShowEvent;
    engine::Event<std::string, std::string, AdResult> OnRewardedVideoShowEvent;
};

}  // namespace Kettlebird::Bridgeloom
