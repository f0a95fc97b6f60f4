#include "engine/sdk/ads/DesktopAdServer.h"

#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/sdk/ads/DesktopAdNetworkSdk.h"
#include "engine/sdk/ads/DesktopMediationSdk.h"

namespace engine::sdk {

const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return "rewarded";
        case AdFormat::Banner: return "banner";
    }
    return "interstitial";
}

DesktopAdServer::DesktopAdServer()
    : mediation(std::make_unique<DesktopMediationSdk>(*this)),
      adNetwork(std::make_unique<DesktopAdNetworkSdk>(*this)) {}

DesktopAdServer::~DesktopAdServer() = default;

void DesktopAdServer::Awake() {
    random.Seed(seed);
    diary.Open(dataDir, "ads");
    Object& cardRoot = GetScene().CreateObject("AdCard", &GetObject(), false);
    card = &cardRoot.AddComponent<AdCard>();
    card->Build(cardRoot, font);
    Object& consentRoot = GetScene().CreateObject("ConsentCard", &GetObject(), false);
    consentCard = &consentRoot.AddComponent<ConsentCard>();
    consentCard->Build(consentRoot, font, consentLook);
    Note("server", "start",
         {{"fill", JsonLines::Rounded(behaviour.fillRate)},
          {"latency", JsonLines::Rounded(behaviour.latencySeconds)},
          {"watch", AdWatchName(behaviour.watch)},
          {"autoClose", behaviour.autoClose},
          {"consent", ConsentAnswerName(consentAnswer)},
          {"seed", seed}});
}

void DesktopAdServer::Update() {
    const double now = Now();
    while (!tasks.empty() && tasks.begin()->first <= now) {
        std::function<void()> task = std::move(tasks.begin()->second);
        tasks.erase(tasks.begin());
        task();
    }
}

double DesktopAdServer::Now() const { return GetScene().time.unscaledTime; }

void DesktopAdServer::After(float delay, std::function<void()> task) { tasks.emplace(Now() + delay, std::move(task)); }

void DesktopAdServer::Note(const char* sdk, const char* call, nlohmann::json details) {
    nlohmann::ordered_json line = {{"t", JsonLines::Rounded(Now())}, {"sdk", sdk}, {"call", call}};
    for (const auto& [key, value] : details.items()) line[key] = value;
    diary.Write(line);
}

LoadAnswer DesktopAdServer::Draw(const std::string& unit) {
    if (behaviour.fillRate >= 1.0f || random.Value() < behaviour.fillRate) return {true, {}};
    if (random.Value() < behaviour.errorShare)
        return {false, "Server error: the ad request for ad unit " + unit + " failed"};
    return {false, "No ads found for ad unit " + unit};
}

void DesktopAdServer::Load(const char* sdk, const std::string& unit, AdFormat format,
                           std::function<void(const LoadAnswer&)> answered, std::function<void()> expired) {
    Note(sdk, "load", {{"unit", unit}, {"format", AdFormatName(format)}});
    After(behaviour.latencySeconds, [this, sdk, unit, answered = std::move(answered), expired = std::move(expired)] {
        const LoadAnswer answer = Draw(unit);
        Note(sdk, "answer",
             answer.filled ? nlohmann::json{{"unit", unit}, {"result", "filled"}}
                           : nlohmann::json{{"unit", unit}, {"result", "failed"}, {"error", answer.error}});
        if (answer.filled) Hold(sdk, unit, expired);
        answered(answer);
    });
}

void DesktopAdServer::Hold(const char* sdk, const std::string& unit, std::function<void()> expired) {
    const uint64_t which = ++loads;
    held[unit] = which;
    After(behaviour.expirySeconds, [this, sdk, unit, which, expired = std::move(expired)] {
        const auto it = held.find(unit);
        if (it == held.end() || it->second != which) return;  // shown or replaced since
        held.erase(it);
        Note(sdk, "expire", {{"unit", unit}});
        expired();
    });
}

void DesktopAdServer::ShowCard(const char* sdk, const std::string& unit, AdFormat format, CardEvents events) {
    held.erase(unit);
    Note(sdk, "show", {{"unit", unit}, {"format", AdFormatName(format)}});
    CardEvents noted;
    noted.clicked = [this, sdk, unit, clicked = std::move(events.clicked)] {
        Note(sdk, "click", {{"unit", unit}});
        if (clicked) clicked();
    };
    noted.rewarded = [this, sdk, unit, rewarded = std::move(events.rewarded)] {
        Note(sdk, "reward", {{"unit", unit}});
        if (rewarded) rewarded();
    };
    noted.closed = [this, sdk, unit, closed = std::move(events.closed)](bool watched) {
        Note(sdk, "close", {{"unit", unit}, {"watched", watched}});
        if (closed) closed(watched);
    };
    card->Show(format == AdFormat::Rewarded ? CardKind::Rewarded : CardKind::Interstitial, unit, behaviour,
               std::move(noted));
}

}  // namespace engine::sdk
