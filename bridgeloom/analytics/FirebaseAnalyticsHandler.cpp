/*
 * Turns loosely typed parameters into the SDK's typed ones and forwards events and user
 * properties. The callback of the dependency check sets the flag that every sending method tests
 * first, returning false while it is unset. The two parameterised overloads differ in strictness:
 * one converts through Widened and gives up on the first unsupported type, the other converts
 * through TextOrFloat and skips what does not fit.
 */
#include "bridgeloom/analytics/FirebaseAnalyticsHandler.h"

#include <optional>
#include <vector>

#include "engine/core/Log.h"

namespace Kettlebird::Bridgeloom::Production {

namespace {

using engine::sdk::EventParameter;

// Without a value every number type is taken, widened to the service's double or long.
std::optional<EventParameter> Widened(const std::string& name, const engine::sdk::AnyValue& value) {
    if (const auto* s = std::get_if<std::string>(&value)) return EventParameter{name, *s};
    if (const auto* f = std::get_if<float>(&value)) return EventParameter{name, static_cast<double>(*f)};
    if (const auto* d = std::get_if<double>(&value)) return EventParameter{name, *d};
    // An int32 3 is passed on as an int64 3, just as a float 1.5 above becomes a double 1.5.
    if (const auto* i = std::get_if<int32_t>(&value)) return EventParameter{name, static_cast<int64_t>(*i)};
    if (const auto* l = std::get_if<int64_t>(&value)) return EventParameter{name, *l};
    // Empty tells the caller that the type is unsupported; the caller does the logging.
    return std::nullopt;
}

// With a value only text and floats are taken.
std::optional<EventParameter> TextOrFloat(const std::string& name, const engine::sdk::AnyValue& value) {
    if (const auto* s = std::get_if<std::string>(&value)) return EventParameter{name, *s};
    if (const auto* f = std::get_if<float>(&value)) return EventParameter{name, static_cast<double>(*f)};
    return std::nullopt;
}

}  // namespace

void FirebaseAnalyticsHandler::Initialize() {
    // The callback writes to this handler, which must therefore outlive the check.
    sdk.CheckAndFixDependencies([this](engine::sdk::DependencyStatus status) {
        const bool available = status == engine::sdk::DependencyStatus::Available;
        if (!available)
            engine::Log::Warning(std::string("Analytics - Could not resolve all Firebase dependencies: ") +
                                 engine::sdk::DependencyStatusName(status));
        _initialized = available;
    });
}

bool FirebaseAnalyticsHandler::SendEvent(std::string_view eventName) {
    if (!IsInitialized()) return false;
    sdk.LogEvent(name.assign(eventName), {});
    return true;
}

bool FirebaseAnalyticsHandler::SendEvent(std::string_view label, const AnalyticParameters& parameters) {
    if (!IsInitialized()) return false;
    std::vector<EventParameter> typed;
    typed.reserve(parameters.size());
    for (const auto& [name, value] : parameters) {
        std::optional<EventParameter> p = Widened(name, value);
        if (!p) {
            engine::Log::Error(PARAMETER_TYPE_ERROR);
            // Leaves before LogEvent, so entries already converted are not sent as a partial
            // event.
            return false;
        }
        typed.push_back(std::move(*p));
    }
    sdk.LogEvent(std::string(label), typed);
    return true;
}

bool FirebaseAnalyticsHandler::SendEvent(std::string_view label, const AnalyticParameters& parameters, float value) {
    if (!IsInitialized()) return false;
    std::vector<EventParameter> typed;
    // One extra place for the value appended after the loop.
    typed.reserve(parameters.size() + 1);
    for (const auto& [name, entry] : parameters) {
        // A double or an int is left out here although the other overload takes it; the event
        // still goes out and returns true.
        if (std::optional<EventParameter> p = TextOrFloat(name, entry))
            typed.push_back(std::move(*p));
        else
            engine::Log::Warning(VALUE_PARAMETER_TYPE_WARNING);
    }
    // Appended last and not merged, so an entry already using this name stays beside it.
    typed.push_back({VALUE_PARAMETER, static_cast<double>(value)});
    sdk.LogEvent(std::string(label), typed);
    return true;
}

bool FirebaseAnalyticsHandler::SetUserProperty(std::string_view name, std::string_view value) {
    if (!IsInitialized()) return false;
    // The parameter name hides the member buffer here, so both strings are built afresh.
    sdk.SetUserProperty(std::string(name), std::string(value));
    return true;
}

}  // namespace Kettlebird::Bridgeloom::Production
