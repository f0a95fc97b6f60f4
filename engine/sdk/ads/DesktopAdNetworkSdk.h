#pragma once
// The second network's SDK face of the desktop ad network. Like the network it stands in for,
// it keeps its placements loaded by itself once initialised: each placement loads through the
// server, retries RETRY_SECONDS after an empty answer, waits while the device is offline, and
// loads again after every show. Which placements a game id has (its dashboard) is set by the
// program before the network starts.

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/sdk/ads/AdNetworkSdk.h"
#include "engine/sdk/ads/DesktopAdServer.h"

namespace engine::sdk {

class DesktopAdNetworkSdk : public IAdNetworkSdk, private LoadListener {
public:
    static constexpr float RETRY_SECONDS = 30.0f;
    static constexpr float OFFLINE_POLL_SECONDS = 1.0f;

    struct Placement {
        std::string id;
        bool rewarded = false;
    };

    explicit DesktopAdNetworkSdk(DesktopAdServer& server) : server(server) {}

    // The placements of the game's dashboard.
    void SetPlacements(std::vector<Placement> placements);

    bool IsSupported() const override { return true; }
    bool IsInitialized() const override { return initialized; }
    void Initialize(const std::string& gameId, bool testMode) override;
    bool IsReady(const std::string& placementId) const override;
    bool HasShowableContent(const std::string& placementId) const override { return IsReady(placementId); }
    void Show(const std::string& placementId, std::function<void(ShowResult)> finished) override;

private:
    struct State {
        bool rewarded = false;
        PlacementState state = PlacementState::NotAvailable;
    };

    void Load(const std::string& placementId);
    // Loads again after `delay`. The timed load names the placement by its entry in `names`,
    // so it captures no copy of the name.
    void LoadLater(float delay, const std::string& placementId);
    void Answered(AdFormat format, const std::string& unit, const LoadAnswer& answer) override;
    void Expired(AdFormat format, const std::string& unit) override;
    void SetState(const std::string& placementId, PlacementState next);
    AdFormat FormatOf(const State& s) const;

    DesktopAdServer& server;
    std::map<std::string, State> placements;
    // Every placement name a timed load has named, kept once and never dropped (a deque keeps
    // them where they are as names are added).
    std::deque<std::string> names;
    bool initialized = false;
    bool initializationStarted = false;
};

}  // namespace engine::sdk
