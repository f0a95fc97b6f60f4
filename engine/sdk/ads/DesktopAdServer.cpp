#include "engine/sdk/ads/DesktopAdServer.h"

#include <algorithm>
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
    Line("server", "start")
        .Field("autoClose", behaviour.autoClose)
        .Field("consent", ConsentAnswerName(consentAnswer))
        .Field("fill", JsonLines::Rounded(behaviour.fillRate))
        .Field("latency", JsonLines::Rounded(behaviour.latencySeconds))
        .Field("seed", seed)
        .Field("watch", AdWatchName(behaviour.watch));
    Noted();
}

void DesktopAdServer::Update() {
    const double now = Now();
    while (!tasks.empty() && tasks.front().due <= now) {
        std::function<void()> task = std::move(tasks.front().run);
        tasks.erase(tasks.begin());
        task();
    }
}

double DesktopAdServer::Now() const { return GetScene().time.unscaledTime; }

void DesktopAdServer::After(float delay, std::function<void()> task) {
    const double due = Now() + delay;
    if (tasks.capacity() == 0) tasks.reserve(TASK_RESERVE);
    // After those due at the same time: they were asked for first.
    const auto at = std::upper_bound(tasks.begin(), tasks.end(), due, [](double d, const Task& t) { return d < t.due; });
    tasks.insert(at, Task{due, std::move(task)});
}

uint64_t* DesktopAdServer::HeldSlot(const std::string& unit) {
    for (auto& [name, which] : held)
        if (name == unit) return &which;
    held.emplace_back(unit, 0);
    return &held.back().second;
}

const uint64_t* DesktopAdServer::FindHeld(const std::string& unit) const {
    for (const auto& [name, which] : held)
        if (name == unit) return &which;
    return nullptr;
}

JsonWriter& DesktopAdServer::Line(const char* sdk, const char* call) {
    return diary.Begin().Field("t", JsonLines::Rounded(Now())).Field("sdk", sdk).Field("call", call);
}

void DesktopAdServer::Noted() { diary.End(); }

void DesktopAdServer::Note(const char* sdk, const char* call) {
    Line(sdk, call);
    Noted();
}

void DesktopAdServer::Note(const char* sdk, const char* call, const std::string& unit) {
    Line(sdk, call).Field("unit", unit);
    Noted();
}

LoadAnswer DesktopAdServer::Draw(const std::string& unit) {
    if (behaviour.fillRate >= 1.0f || random.Value() < behaviour.fillRate) return {true, {}};
    if (random.Value() < behaviour.errorShare)
        return {false, "Server error: the ad request for ad unit " + unit + " failed"};
    return {false, "No ads found for ad unit " + unit};
}

void DesktopAdServer::Load(const char* sdk, const std::string& unit, AdFormat format,
                           std::function<void(const LoadAnswer&)> answered, std::function<void()> expired) {
    Line(sdk, "load").Field("format", AdFormatName(format)).Field("unit", unit);
    Noted();
    After(behaviour.latencySeconds, [this, sdk, unit, answered = std::move(answered), expired = std::move(expired)] {
        const LoadAnswer answer = Draw(unit);
        JsonWriter& line = Line(sdk, "answer");
        if (!answer.filled) line.Field("error", answer.error);
        line.Field("result", answer.filled ? "filled" : "failed").Field("unit", unit);
        Noted();
        if (answer.filled) Hold(sdk, unit, expired);
        answered(answer);
    });
}

void DesktopAdServer::Hold(const char* sdk, const std::string& unit, std::function<void()> expired) {
    const uint64_t which = ++loads;
    *HeldSlot(unit) = which;
    After(behaviour.expirySeconds, [this, sdk, unit, which, expired = std::move(expired)] {
        uint64_t* slot = HeldSlot(unit);
        if (*slot != which) return;  // shown or replaced since
        *slot = 0;
        Note(sdk, "expire", unit);
        expired();
    });
}

void DesktopAdServer::ShowCard(const char* sdk, const std::string& unit, AdFormat format, CardEvents events) {
    if (uint64_t* slot = HeldSlot(unit)) *slot = 0;
    Line(sdk, "show").Field("format", AdFormatName(format)).Field("unit", unit);
    Noted();
    CardEvents noted;
    noted.clicked = [this, sdk, unit, clicked = std::move(events.clicked)] {
        Note(sdk, "click", unit);
        if (clicked) clicked();
    };
    noted.rewarded = [this, sdk, unit, rewarded = std::move(events.rewarded)] {
        Note(sdk, "reward", unit);
        if (rewarded) rewarded();
    };
    noted.closed = [this, sdk, unit, closed = std::move(events.closed)](bool watched) {
        Line(sdk, "close").Field("unit", unit).Field("watched", watched);
        Noted();
        if (closed) closed(watched);
    };
    card->Show(format == AdFormat::Rewarded ? CardKind::Rewarded : CardKind::Interstitial, unit, behaviour,
               std::move(noted));
}

}  // namespace engine::sdk
