#pragma once
// What the attribution manager asks of an install-attribution SDK: start with the app's token,
// then report events by token with their revenue and parameters.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine::sdk {

enum class AttributionEnvironment { Sandbox, Production };
enum class AttributionLogLevel { Verbose, Info, Warn, Error, Suppress };

struct AttributionConfig {
    std::string appToken;
    AttributionEnvironment environment = AttributionEnvironment::Production;
    AttributionLogLevel logLevel = AttributionLogLevel::Suppress;
};

struct AttributionEvent {
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    std::string eventToken;
    std::optional<std::pair<double, std::string>> revenue;  // amount, currency
    Parameters callbackParameters;
    Parameters partnerParameters;
    std::string transactionId;
    std::string callbackId;
};

class IAttributionSdk {
public:
    virtual ~IAttributionSdk() = default;
    virtual void StartSdk(const AttributionConfig& config) = 0;
    virtual void TrackEvent(const AttributionEvent& event) = 0;
};

}  // namespace engine::sdk
