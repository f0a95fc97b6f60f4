/*
 * Adds two keys to the run's JSON report, read from the Bridgeloom hub's shared state at the
 * moment of the call. A part whose source object does not exist is written as null, so both keys
 * are present either way.
 */
#include "app/CrossPromotionReport.h"

#include "bridgeloom/Bridgeloom.h"

namespace thumpyard {

namespace {

namespace BL = Kettlebird::Bridgeloom;

nlohmann::json Campaign(const std::optional<BL::CrossPromotionResult>& offer) {
    if (!offer) return nullptr;
    const BL::CrossPromotionResponseCampaign& c = offer->response.campaign;
    // Pairs that start with a string become a JSON object here, not an array.
    return {{"id", c.id}, {"version", c.version}, {"image", offer->fromCache ? "cache" : "download"}};
}

nlohmann::json CrossPromotion() {
    const BL::Production::CrossPromotionManager* client = BL::Bridgeloom::CrossPromotionManager.get();
    if (!client) return nullptr;
    const BL::CrossPromotionStatistics& s = client->Statistics();
    // Campaign returns null when there is no offer, while the counters beside it are still
    // written.
    return {{"requests", s.requests},
            {"answers", s.answers},
            {"campaign", Campaign(client->Result())},
            {"images_from_cache", s.imagesFromCache},
            {"images_downloaded", s.imagesDownloaded},
            {"clicks", s.clicks}};
}

nlohmann::json RemoteSettings() {
    const BL::Bridgeloom* hub = BL::Bridgeloom::Instance;
    const BL::Records::AdManagerParametersConfig* p = BL::Bridgeloom::AdManagerParametersConfig;
    // The hub names the source and the parameters hold the values, so both are needed.
    if (!hub || !p) return nullptr;
    return {{"source", hub->RemoteSettingsSource()},
            {"interstitial_intervals", p->interstitialRequestWaitIntervals},
            {"rewarded_intervals", p->rewardedRequestWaitIntervals},
            {"mopub_enabled", p->mopubEnabled},
            {"unity_ads_enabled", p->unityAdsEnabled}};
}

}  // namespace

void AddCrossPromotionReport(nlohmann::json& report) {
    report["crosspromo"] = CrossPromotion();
    report["remote_settings"] = RemoteSettings();
}

}  // namespace thumpyard
