/*
 * Keeps a set of ad placements filled from the shared server and plays them on request. Initialize
 * starts the first loads after the server's latency; from then on an empty answer, an expiry or a
 * finished show leads to the next load, so callers just ask IsReady and call Show. Readiness and
 * change events both rest on the state kept per placement, and the placements must be set before
 * those first loads begin.
 */
#include "engine/sdk/ads/DesktopAdNetworkSdk.h"

#include <stdexcept>

#include "engine/platform/DeviceFacts.h"
#include "engine/sdk/ads/DesktopAdServer.h"

namespace engine::sdk {

namespace {
constexpr const char* SDK = "network";
}

void DesktopAdNetworkSdk::SetPlacements(std::vector<Placement> given) {
    placements.clear();
    for (const Placement& p : given) placements[p.id] = {p.rewarded, PlacementState::NotAvailable};
}

void DesktopAdNetworkSdk::Initialize(const std::string& gameId, bool testMode) {
    if (gameId.empty()) throw std::invalid_argument("the network needs a game id");
    // Repeat calls are ignored from the first call on, not just once the latency has passed.
    if (initializationStarted) return;
    initializationStarted = true;
    server.Line(SDK, "initialize").Field("gameId", gameId).Field("testMode", testMode);
    server.Noted();
    server.After(server.behaviour.latencySeconds, [this] {
        initialized = true;
        server.Note(SDK, "initialized");
        for (const auto& [id, state] : placements) Load(id);
    });
}

bool DesktopAdNetworkSdk::IsReady(const std::string& placementId) const {
    const auto it = placements.find(placementId);
    return initialized && it != placements.end() && it->second.state == PlacementState::Ready;
}

AdFormat DesktopAdNetworkSdk::FormatOf(const State& s) const {
    return s.rewarded ? AdFormat::Rewarded : AdFormat::Interstitial;
}

void DesktopAdNetworkSdk::Load(const std::string& placementId) {
    if (DeviceFacts::InternetReachability() == NetworkReachability::NotReachable) {
        LoadLater(OFFLINE_POLL_SECONDS, placementId);
        return;
    }
    SetState(placementId, PlacementState::Waiting);
    server.Load(SDK, placementId, FormatOf(placements[placementId]), *this);
}

void DesktopAdNetworkSdk::LoadLater(float delay, const std::string& placementId) {
    const std::string* id = nullptr;
    for (const std::string& name : names)
        if (name == placementId) id = &name;
    if (!id) id = &names.emplace_back(placementId);
    server.After(delay, [this, id] { Load(*id); });
}

void DesktopAdNetworkSdk::Answered(AdFormat /*format*/, const std::string& unit, const LoadAnswer& a) {
    SetState(unit, a.filled ? PlacementState::Ready : PlacementState::NoFill);
    if (!a.filled) LoadLater(RETRY_SECONDS, unit);
}

void DesktopAdNetworkSdk::Expired(AdFormat /*format*/, const std::string& unit) { Load(unit); }

void DesktopAdNetworkSdk::SetState(const std::string& placementId, PlacementState next) {
    State& s = placements[placementId];
    const PlacementState old = s.state;
    // Stored before the event, so a listener that asks IsReady sees the new state. Setting the
    // same state again is silent: Show sets Waiting, and the Load that follows it raises no second
    // event.
    s.state = next;
    if (old != next) OnPlacementStateChanged.Invoke(placementId, old, next);
}

void DesktopAdNetworkSdk::Show(const std::string& placementId, std::function<void(ShowResult)> finished) {
    const auto it = placements.find(placementId);
    const bool ready = IsReady(placementId);
    // A failed show leaves the placement's state alone, and the caller hears of it from the
    // server's Update, not from inside this call.
    if (!ready || server.IsShowFailing()) {
        server.Line(SDK, "showFailed")
            .Field("error", ready ? "the ad could not be played" : "not ready")
            .Field("unit", placementId);
        server.Noted();
        server.After(0.0f, [finished = std::move(finished)] { finished(ShowResult::Failed); });
        return;
    }
    SetState(placementId, PlacementState::Waiting);
    server.ShowCard(SDK, placementId, FormatOf(it->second),
                    {nullptr, nullptr, [this, placementId, finished = std::move(finished)](bool watched) {
                         // The caller gets its result before the next load starts, while the
                         // placement is still Waiting.
                         finished(watched ? ShowResult::Finished : ShowResult::Skipped);
                         Load(placementId);
                     }});
}

}  // namespace engine::sdk
