#include "bridgeloom/crosspromo/CrossPromotionManager.h"

#include <chrono>

#include "engine/platform/DeviceClock.h"
#include "engine/platform/DeviceFacts.h"

namespace Kettlebird::Bridgeloom::Production {

namespace {

int64_t MillisecondsSinceEpoch() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(engine::DeviceClock::WallNow().time_since_epoch()).count();
}

}  // namespace

std::string CrossPromotionManager::ConnectionType() {
    switch (engine::DeviceFacts::InternetReachability()) {
        case engine::NetworkReachability::NotReachable: return "none";
        case engine::NetworkReachability::ReachableViaCarrierDataNetwork: return "carrier";
        case engine::NetworkReachability::ReachableViaLocalAreaNetwork: return "wifi";
    }
    return "none";
}

void CrossPromotionManager::Initialize(RoutineRunner& /*container*/, const Records::CrossPromotionConfig& given) {
    config = given;
    if (config.API_KEY.size() != KEY_LENGTH) throw CrossPromotionError("Crosspromo - Check your api key");
    if (config.API_SECRET.size() != KEY_LENGTH) throw CrossPromotionError("Crosspromo - Check your api secret");
    commonMeta = {};
    commonMeta.udid = device.udid;
    commonMeta.platform = "Android";
    commonMeta.advertising_id = "";  // a desktop has no advertising identifier: the answer is empty
    commonMeta.bundle_id = device.bundleId;
    commonMeta.sdk_version = SDK_VERSION;
    commonMeta.os_version = device.osVersion;
    commonMeta.device = device.device;
    commonMeta.app_version = device.appVersion;
    commonMeta.app_build = config.BUILD;
    commonMeta.engine_version = device.engineVersion;
    commonMeta.client_ts = MillisecondsSinceEpoch();
    initialized = true;
}

void CrossPromotionManager::RequestAd(int32_t session) {
    if (!initialized) return;
    Stamp(session);
}

void CrossPromotionManager::Stamp(int32_t session) {
    commonMeta.session_id = session;
    commonMeta.connection_type = ConnectionType();
    commonMeta.client_ts = MillisecondsSinceEpoch();
}

}  // namespace Kettlebird::Bridgeloom::Production
