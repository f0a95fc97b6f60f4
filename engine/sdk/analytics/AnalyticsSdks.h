#pragma once
// What the game's analytics handlers ask of the three outside analytics SDKs: a design-event
// service with three custom dimensions, an event service with typed parameters and user
// properties that first checks its dependencies, and the social network's app-event service.
// Their answers ("initialised", the dependency status) always come on a later frame.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine::sdk {

// A value of one of the runtime types a caller may hand an SDK's loosely typed parameter map.
using AnyValue = std::variant<std::string, float, double, int32_t, int64_t, bool>;
using AnyParameters = std::vector<std::pair<std::string, AnyValue>>;
// The type's name as the diaries write it: "string", "float", "double", "int", "long", "bool".
const char* AnyTypeName(const AnyValue& value);

// The design-event service.
class IGameAnalyticsSdk {
public:
    virtual ~IGameAnalyticsSdk() = default;
    virtual void Initialize() = 0;
    virtual void NewDesignEvent(const std::string& eventName, std::optional<float> value) = 0;
    // slot 1, 2 or 3.
    virtual void SetCustomDimension(int slot, const std::string& dimension) = 0;
};

// What the event service's dependency check found.
enum class DependencyStatus { Available, UnavailableDisabled, UnavailableMissing, UnavailableOther };
const char* DependencyStatusName(DependencyStatus status);

// A parameter of the event service: text, a floating-point number or a 64-bit integer.
struct EventParameter {
    std::string name;
    std::variant<std::string, double, int64_t> value;
};

class IFirebaseAnalyticsSdk {
public:
    virtual ~IFirebaseAnalyticsSdk() = default;
    // `done` is called once, later, with what was found.
    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<EventParameter>& parameters) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
};

class IFacebookSdk {
public:
    virtual ~IFacebookSdk() = default;
    virtual bool IsInitialized() const = 0;
    // `done` is called once, later, whether or not the start-up worked.
    virtual void Init(std::function<void()> done) = 0;
    virtual void ActivateApp() = 0;
    virtual void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                             const AnyParameters& parameters) = 0;
};

}  // namespace engine::sdk
