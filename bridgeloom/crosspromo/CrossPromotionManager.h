#pragma once
// The cross-promotion client, as far as the hub starts it today: Initialize checks the API key
// and secret (each exactly 32 characters; a wrong one fails the start step with
// "Crosspromo - Check your api key" or "... api secret", and the client stays off) and builds
// the device description every request carries. The campaign exchange with the studio's server
// arrives with the cross-promotion button; until then a new session forgets the campaign on
// offer and stamps the description with the session the next request will carry.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

#include "bridgeloom/BridgeloomConfig.h"

namespace Kettlebird::Bridgeloom {

class RoutineRunner;

// The device and application as the platform describes them.
struct DeviceDescription {
    std::string udid, bundleId, osVersion, device, appVersion, engineVersion;
};

// "meta" of every cross-promotion message; member names are the wire names.
struct CrossPromotionActionMeta {
    std::string udid;
    std::string platform;
    std::string advertising_id;
    std::string bundle_id;
    int32_t session_id = 0;
    std::string sdk_version;
    std::string os_version;
    std::string device;
    std::string connection_type;  // "none", "carrier" or "wifi"
    std::string app_version;
    int32_t app_build = 0;
    std::string engine_version;
    int64_t client_ts = 0;  // milliseconds since 1970 UTC
};

class CrossPromotionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace Production {

class CrossPromotionManager {
public:
    static constexpr const char* SDK_VERSION = "1.1";
    static constexpr size_t KEY_LENGTH = 32;

    explicit CrossPromotionManager(DeviceDescription device) : device(std::move(device)) {}

    // Throws CrossPromotionError on a key or secret of the wrong length. `container` is where
    // the campaign requests will run.
    void Initialize(RoutineRunner& container, const Records::CrossPromotionConfig& config);
    void RequestAd(int32_t session);
    bool IsInitialized() const { return initialized; }

    const CrossPromotionActionMeta& CommonMeta() const { return commonMeta; }

    // "none", "carrier" or "wifi" for the device's reachability now.
    static std::string ConnectionType();

private:
    void Stamp(int32_t session);

    DeviceDescription device;
    Records::CrossPromotionConfig config;
    CrossPromotionActionMeta commonMeta;
    bool initialized = false;
};

}  // namespace Production
}  // namespace Kettlebird::Bridgeloom
