#include "engine/sdk/analytics/DesktopAnalytics.h"

#include <utility>

#include "engine/core/Scene.h"

namespace engine::sdk {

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
    return "UnavailableOther";
}

namespace {

using Service = DesktopAnalytics::Service;

nlohmann::ordered_json ValueOf(const AnyValue& value) {
    return std::visit([](const auto& v) { return nlohmann::ordered_json(v); }, value);
}

nlohmann::ordered_json TypedEventParameters(const std::vector<EventParameter>& parameters) {
    static constexpr const char* NAMES[] = {"string", "double", "long"};
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const EventParameter& p : parameters)
        list.push_back({{"name", p.name},
                        {"type", NAMES[p.value.index()]},
                        {"value", std::visit([](const auto& v) { return nlohmann::ordered_json(v); }, p.value)}});
    return list;
}

}  // namespace

// ---- The three faces ----

class DesktopAnalytics::GameAnalyticsFace : public IGameAnalyticsSdk {
public:
    explicit GameAnalyticsFace(DesktopAnalytics& desk) : desk(desk) {}

    void Initialize() override {
        desk.Note(Service::GameAnalytics, "initialize", "");
        desk.OnNextFrame([this] { desk.Note(Service::GameAnalytics, "initialised", ""); });
    }
    void NewDesignEvent(const std::string& eventName, std::optional<float> value) override {
        nlohmann::ordered_json details = nlohmann::ordered_json::object();
        if (value) details["value"] = *value;
        desk.Note(Service::GameAnalytics, "designEvent", eventName, std::move(details));
    }
    void SetCustomDimension(int slot, const std::string& dimension) override {
        const std::string call = "customDimension0" + std::to_string(slot);
        desk.Note(Service::GameAnalytics, call.c_str(), dimension);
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
            const DependencyStatus status = desk.dependencyStatus;
            desk.Note(Service::Firebase, "dependencies", DependencyStatusName(status));
            done(status);
        });
    }
    void LogEvent(const std::string& name, const std::vector<EventParameter>& parameters) override {
        nlohmann::ordered_json details = nlohmann::ordered_json::object();
        if (!parameters.empty()) details["params"] = TypedEventParameters(parameters);
        desk.Note(Service::Firebase, "logEvent", name, std::move(details));
    }
    void SetUserProperty(const std::string& name, const std::string& value) override {
        desk.Note(Service::Firebase, "userProperty", name, {{"value", value}});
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
            initialized = desk.facebookStarts;
            desk.Note(Service::Facebook, initialized ? "initialised" : "initFailed", "");
            done();
        });
    }
    void ActivateApp() override { desk.Note(Service::Facebook, "activateApp", ""); }
    void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                     const AnyParameters& parameters) override {
        nlohmann::ordered_json details = nlohmann::ordered_json::object();
        if (!parameters.empty()) details["params"] = DesktopAnalytics::Typed(parameters);
        if (valueToSum) details["value"] = *valueToSum;
        desk.Note(Service::Facebook, "appEvent", name, std::move(details));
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

DesktopAnalytics::~DesktopAnalytics() = default;

void DesktopAnalytics::Awake() {
    for (int s = 0; s < SERVICE_COUNT; ++s)
        diaries[s].Open(dataDir, std::string("analytics/") + ServiceName(static_cast<Service>(s)));
}

void DesktopAnalytics::Update() {
    const uint64_t frame = GetScene().time.frameCount;
    due.clear();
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

void DesktopAnalytics::Note(Service service, const char* call, const std::string& name,
                            nlohmann::ordered_json details) {
    nlohmann::ordered_json line = {
        {"seq", ++sequence}, {"t", JsonLines::Rounded(GetScene().time.unscaledTime)}, {"call", call}};
    if (!name.empty()) line["name"] = name;
    for (const auto& [key, value] : details.items()) line[key] = value;
    diaries[static_cast<int>(service)].Write(line);
}

nlohmann::ordered_json DesktopAnalytics::Typed(const AnyParameters& parameters) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& [name, value] : parameters)
        list.push_back({{"name", name}, {"type", AnyTypeName(value)}, {"value", ValueOf(value)}});
    return list;
}

}  // namespace engine::sdk
