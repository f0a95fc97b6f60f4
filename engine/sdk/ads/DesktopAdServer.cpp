/*
 * Plays the part of an ad service: it takes load requests, answers them later by chance and puts
 * ads on a card. Work waits as tasks sorted by due time, and Update runs those that are due: Load
 * queues an answer, a filled answer queues its own expiry, and both report to the listener given
 * to Load. Awake must run before a card is shown, as it builds the cards and opens the diary.
 */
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

// The faces are built before the members declared after them, such as the diary and the task list,
// so their constructors may keep the reference but must not schedule or note anything through it.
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
        // Moved out and erased before it runs, because a task may schedule others, and inserting
        // into the vector would shift the one being run.
        Task task = std::move(tasks.front());
        tasks.erase(tasks.begin());
        switch (task.kind) {
            case TaskKind::Run: task.run(); break;
            case TaskKind::Answer: Answer(task); break;
            case TaskKind::Expire: Expire(task); break;
        }
    }
}

double DesktopAdServer::Now() const { return GetScene().time.unscaledTime; }

void DesktopAdServer::After(float delay, std::function<void()> task) {
    Task t{};
    t.run = std::move(task);
    Schedule(delay, std::move(t));
}

void DesktopAdServer::Schedule(float delay, Task task) {
    task.due = Now() + delay;
    if (tasks.capacity() == 0) tasks.reserve(TASK_RESERVE);
    // After those due at the same time: they were asked for first.
    const auto at =
        std::upper_bound(tasks.begin(), tasks.end(), task.due, [](double d, const Task& t) { return d < t.due; });
    // With tasks due at 1, 2, 2 and 3, a new one due at 2 goes in just before the 3.
    tasks.insert(at, std::move(task));
}

DesktopAdServer::Unit& DesktopAdServer::UnitFor(const std::string& unit) {
    for (Unit& u : units)
        if (u.name == unit) return u;
    return units.emplace_back(Unit{unit, 0});
}

const DesktopAdServer::Unit* DesktopAdServer::FindUnit(const std::string& unit) const {
    for (const Unit& u : units)
        if (u.name == unit) return &u;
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

const LoadAnswer& DesktopAdServer::Draw(const std::string& unit) {
    answer.error.clear();
    // A fill rate of 1 or more fills without drawing a number. At 0.8 a draw of 0.5 fills and 0.9
    // does not; the miss then takes a second draw for the kind of error. A change in how many
    // numbers are drawn here shifts the later answers of a seeded run.
    answer.filled = behaviour.fillRate >= 1.0f || random.Value() < behaviour.fillRate;
    if (answer.filled) return answer;
    if (random.Value() < behaviour.errorShare)
        answer.error.append("Server error: the ad request for ad unit ").append(unit).append(" failed");
    else
        answer.error.append("No ads found for ad unit ").append(unit);
    return answer;
}

void DesktopAdServer::Load(const char* sdk, const std::string& unit, AdFormat format, LoadListener& listener) {
    Line(sdk, "load").Field("format", AdFormatName(format)).Field("unit", unit);
    Noted();
    Task task{};
    task.kind = TaskKind::Answer;
    task.sdk = sdk;
    task.unit = &UnitFor(unit);
    task.format = format;
    task.listener = &listener;
    Schedule(behaviour.latencySeconds, std::move(task));
}

void DesktopAdServer::Answer(const Task& task) {
    const std::string& unit = task.unit->name;
    const LoadAnswer& drawn = Draw(unit);
    JsonWriter& line = Line(task.sdk, "answer");
    if (!drawn.filled) line.Field("error", drawn.error);
    line.Field("result", drawn.filled ? "filled" : "failed").Field("unit", unit);
    Noted();
    if (drawn.filled) {
        // Held until shown, replaced or withdrawn after the expiry time.
        Task expiry = task;
        expiry.kind = TaskKind::Expire;
        // Numbers start at 1, as 0 means no ad. The ad is held before the listener is told, so
        // HasAd is already true inside Answered.
        expiry.which = task.unit->held = ++loads;
        Schedule(behaviour.expirySeconds, std::move(expiry));
    }
    task.listener->Answered(task.format, unit, drawn);
}

void DesktopAdServer::Expire(const Task& task) {
    // If load 1 fills and load 2 replaces it, `held` is 2 when the expiry of 1 comes due, so that
    // expiry changes nothing.
    if (task.unit->held != task.which) return;  // shown or replaced since
    task.unit->held = 0;
    Note(task.sdk, "expire", task.unit->name);
    task.listener->Expired(task.format, task.unit->name);
}

void DesktopAdServer::ShowCard(const char* sdk, const std::string& unit, AdFormat format, CardEvents events) {
    // Used up before the card appears, which also disarms the ad's pending expiry. Whether there
    // is an ad to show is for the faces to decide before calling.
    UnitFor(unit).held = 0;
    Line(sdk, "show").Field("format", AdFormatName(format)).Field("unit", unit);
    Noted();
    CardEvents noted;
    // Each handler is wrapped so that its diary line comes before the caller's reaction; a handler
    // left empty still gets its line.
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
