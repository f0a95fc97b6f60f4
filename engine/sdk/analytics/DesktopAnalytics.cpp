/*
 * Turns calls on three analytics interfaces into JSON lines, one diary per service. Each face
 * formats its own calls but writes through the shared desk, which owns the diaries, the sequence
 * counter and the queue of deferred answers. A line is opened with Line(), given its extra fields
 * and closed with Noted(), so the two must stay paired. Answers are queued with OnNextFrame() and
 * run from Update(), so no callback fires inside the call that asked for it.
 */
#include "engine/sdk/analytics/DesktopAnalytics.h"

#include <cstdio>
#include <utility>

#include "engine/core/Scene.h"

namespace engine::sdk {

// The names stand in the order of AnyValue's alternatives, because index() picks them: an int64_t
// has index 4 and gives "long". Adding or moving an alternative means changing this table too.
const char* AnyTypeName(const AnyValue& value) {
    static constexpr const char* NAMES[] = {"string", "float", "double", "int", "long", "bool"};
    return NAMES[value.index()];
}

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "UnavailableOther";
}

namespace {

using Service = DesktopAnalytics::Service;

// One parameter: {"name", "type", "value"}, the value as its own type.
template <class Value>
void WriteParameter(JsonWriter& line, const std::string& name, const char* type, const Value& value) {
    line.BeginObject().Field("name", name).Field("type", type);
    // The visitor is compiled once per alternative, so the held type chooses how Field writes the
    // value; JsonWriter must accept every alternative of both variants passed here.
    std::visit([&line](const auto& v) { line.Field("value", v); }, value);
    line.EndObject();
}

void WriteTypedEventParameters(JsonWriter& line, const std::vector<EventParameter>& parameters) {
    // EventParameter has its own table because its variant is ordered differently from AnyValue:
    // index 2 is int64_t here, "long", while AnyTypeName would call index 2 "double".
    static constexpr const char* NAMES[] = {"string", "double", "long"};
    line.Key("params").BeginArray();
    for (const EventParameter& p : parameters) WriteParameter(line, p.name, NAMES[p.value.index()], p.value);
    line.EndArray();
}

}  // namespace

// ---- The three faces ----

class DesktopAnalytics::GameAnalyticsFace : public IGameAnalyticsSdk {
public:
    explicit GameAnalyticsFace(DesktopAnalytics& desk) : desk(desk) {}

    void Initialize() override {
        desk.Note(Service::GameAnalytics, "initialize", "");
        // Capturing the face is sound because the desk owns both the faces and the queue, and the
        // queue, declared later, is destroyed first.
        desk.OnNextFrame([this] { desk.Note(Service::GameAnalytics, "initialised", ""); });
    }
    void NewDesignEvent(const std::string& eventName, std::optional<float> value) override {
        JsonWriter& line = desk.Line(Service::GameAnalytics, "designEvent", eventName);
        // Left out when not given, so a reader can tell a missing value from a reported 0.
        if (value) line.Field("value", *value);
        desk.Noted(Service::GameAnalytics);
    }
    void SetCustomDimension(int slot, const std::string& dimension) override {
        char call[32];
        // Slot 2 becomes "customDimension02". The fixed part takes 16 characters and an int at
        // most 11, so 32 bytes hold any slot with its terminator.
        std::snprintf(call, sizeof call, "customDimension0%d", slot);
        desk.Note(Service::GameAnalytics, call, dimension);
    }

private:
    DesktopAnalytics& desk;
};

class DesktopAnalytics::FirebaseFace : public IFirebaseAnalyticsSdk {
public:
    explicit FirebaseFace(DesktopAnalytics& desk) : desk(desk) {}

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override {
        desk.Note(Service::Firebase, "checkDependencies", "");
        desk.OnNextFrame([this, done = std::move(done)] {
            // Read when the answer falls due, so a change made to dependencyStatus after the
            // question still counts. The line is written before `done` runs, which puts it ahead
            // of whatever the callback logs.
            const DependencyStatus status = desk.dependencyStatus;
            desk.Note(Service::Firebase, "dependencies", DependencyStatusName(status));
            done(status);
        });
    }
    void LogEvent(const std::string& name, const std::vector<EventParameter>& parameters) override {
        JsonWriter& line = desk.Line(Service::Firebase, "logEvent", name);
        if (!parameters.empty()) WriteTypedEventParameters(line, parameters);
        desk.Noted(Service::Firebase);
    }
    void SetUserProperty(const std::string& name, const std::string& value) override {
        desk.Line(Service::Firebase, "userProperty", name).Field("value", value);
        desk.Noted(Service::Firebase);
    }

private:
    DesktopAnalytics& desk;
};

class DesktopAnalytics::FacebookFace : public IFacebookSdk {
public:
    explicit FacebookFace(DesktopAnalytics& desk) : desk(desk) {}

    bool IsInitialized() const override { return initialized; }
    void Init(std::function<void()> done) override {
        desk.Note(Service::Facebook, "init", "");
        desk.OnNextFrame([this, done = std::move(done)] {
            // IsInitialized() stays false until this point. Since `done` runs on failure as well,
            // a caller has to ask IsInitialized() to learn the outcome.
            initialized = desk.facebookStarts;
            desk.Note(Service::Facebook, initialized ? "initialised" : "initFailed", "");
            done();
        });
    }
    void ActivateApp() override { desk.Note(Service::Facebook, "activateApp", ""); }
    void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                     const AnyParameters& parameters) override {
        JsonWriter& line = desk.Line(Service::Facebook, "appEvent", name);
        // An event without parameters has no "params" key at all, rather than an empty array.
        if (!parameters.empty()) DesktopAnalytics::WriteTyped(line, parameters);
        if (valueToSum) line.Field("value", *valueToSum);
        desk.Noted(Service::Facebook);
    }

private:
    DesktopAnalytics& desk;
    bool initialized = false;
};

// ---- The desk they share ----

const char* DesktopAnalytics::ServiceName(Service service) {
    static constexpr const char* NAMES[] = {"gameanalytics", "firebase", "facebook"};
    return NAMES[static_cast<int>(service)];
}

DesktopAnalytics::DesktopAnalytics()
    : gameAnalytics(std::make_unique<GameAnalyticsFace>(*this)),
      firebase(std::make_unique<FirebaseFace>(*this)),
      facebook(std::make_unique<FacebookFace>(*this)) {}

// Defined here because the header only declares the face classes, and unique_ptr needs their full
// definitions to delete them.
DesktopAnalytics::~DesktopAnalytics() = default;

void DesktopAnalytics::Awake() {
    // The diaries open here and not in the constructor, since dataDir is filled in between the
    // two.
    for (int s = 0; s < SERVICE_COUNT; ++s)
        diaries[s].Open(dataDir, std::string("analytics/") + ServiceName(static_cast<Service>(s)));
}

void DesktopAnalytics::Update() {
    const uint64_t frame = GetScene().time.frameCount;
    due.clear();
    // A task queued in frame 100 stays through any Update() of frame 100 and leaves in frame 101.
    // Due tasks are moved out before any runs, because a task may call OnNextFrame() and grow
    // `tasks`; what it adds carries the current frame and so waits for the next one.
    std::erase_if(tasks, [&](Task& task) {
        if (task.afterFrame >= frame) return false;
        due.push_back(std::move(task));
        return true;
    });
    for (Task& task : due) task.run();
}

IGameAnalyticsSdk& DesktopAnalytics::GameAnalytics() { return *gameAnalytics; }
IFirebaseAnalyticsSdk& DesktopAnalytics::Firebase() { return *firebase; }
IFacebookSdk& DesktopAnalytics::Facebook() { return *facebook; }

const std::string& DesktopAnalytics::DiaryPath(Service service) const {
    return diaries[static_cast<int>(service)].Path();
}

void DesktopAnalytics::OnNextFrame(std::function<void()> task) {
    tasks.push_back({GetScene().time.frameCount, std::move(task)});
}

// Returns the diary's own writer with the record still open. The counter is raised before use, so
// the first line of the run has "seq" 1, and a line for one service followed by a line for another
// get neighbouring numbers.
JsonWriter& DesktopAnalytics::Line(Service service, const char* call, std::string_view name) {
    JsonWriter& line = diaries[static_cast<int>(service)]
                           .Begin()
                           .Field("seq", ++sequence)
                           .Field("t", JsonLines::Rounded(GetScene().time.unscaledTime))
                           .Field("call", call);
    if (!name.empty()) line.Field("name", name);
    return line;
}

void DesktopAnalytics::Noted(Service service) { diaries[static_cast<int>(service)].End(); }

void DesktopAnalytics::Note(Service service, const char* call, std::string_view name) {
    Line(service, call, name);
    Noted(service);
}

void DesktopAnalytics::WriteTyped(JsonWriter& line, const AnyParameters& parameters) {
    line.Key("params").BeginArray();
    for (const auto& [name, value] : parameters) WriteParameter(line, name, AnyTypeName(value), value);
    line.EndArray();
}

}  // namespace engine::sdk
