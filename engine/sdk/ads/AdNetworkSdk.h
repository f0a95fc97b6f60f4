#pragma once
// What the game's second ad network manager asks of its SDK: a network that loads one
// interstitial and one rewarded placement by itself and shows a ready one with a result.

#include <functional>
#include <string>

#include "engine/core/Event.h"

namespace engine::sdk {

enum class PlacementState { NotAvailable, Disabled, Waiting, NoFill, Ready };
enum class ShowResult { Failed, Skipped, Finished };

class IAdNetworkSdk {
public:
    virtual ~IAdNetworkSdk() = default;

    virtual bool IsSupported() const = 0;
    virtual bool IsInitialized() const = 0;
    // Throws on a game id the network refuses.
    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool IsReady(const std::string& placementId) const = 0;
    // Whether the placement's content is an ad that can be shown now.
    virtual bool HasShowableContent(const std::string& placementId) const = 0;
    // Shows the placement's ad; `finished` is called once, on a later frame.
    virtual void Show(const std::string& placementId, std::function<void(ShowResult)> finished) = 0;

    Event<std::string, PlacementState, PlacementState> OnPlacementStateChanged;  // placement, old, new
};

}  // namespace engine::sdk
