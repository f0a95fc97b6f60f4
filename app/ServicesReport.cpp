/*
 * Adds the services' counters and consent state to the run report as JSON. The data comes from the
 * managers held by the Bridgeloom class; where one is absent, default statistics or zero and false
 * take its place, so the report keeps the same keys in either case.
 */
#include "app/ServicesReport.h"

#include "bridgeloom/Bridgeloom.h"
#include "bridgeloom/SessionCounter.h"
#include "bridgeloom/consent/GDPRManager.h"
#include "glue/BL_AppTrackingAnalyticUtility.h"

namespace thumpyard {

namespace {

namespace BL = Kettlebird::Bridgeloom;

// The enum value itself is the index into `results`, and AdResultName supplies the key. A new
// AdResult appears in the report only once it is added to the list below.
nlohmann::json KindReport(const BL::AdKindStatistics& s) {
    nlohmann::json results;
    for (const BL::AdResult r : {BL::AdResult::NONE, BL::AdResult::CLOSE, BL::AdResult::ERROR, BL::AdResult::REWARD})
        results[BL::AdResultName(r)] = s.results[static_cast<size_t>(r)];
    return {{"requests", s.requests}, {"attempts", s.attempts}, {"fills", s.fills},  {"no_fills", s.noFills},
            {"errors", s.errors},     {"shown", s.shown},       {"results", results}};
}

// Per service: whether calls reach it now, what reached it and what was dropped on the way.
nlohmann::json AnalyticsReport() {
    nlohmann::json services = nlohmann::json::object();
    const BL::IAnalyticManager* manager = BL::Bridgeloom::AnalyticManager.get();
    // Stands in when there is no manager. It is declared before `stats` because that reference may
    // be bound to it until the function returns.
    const BL::AnalyticStatistics none;
    const BL::AnalyticStatistics& stats = manager ? manager->Statistics() : none;
    for (const BL::AnalyticPlatform p :
         {BL::AnalyticPlatform::GameAnalytics, BL::AnalyticPlatform::Firebase, BL::AnalyticPlatform::Facebook})
        services[BL::AnalyticPlatformName(p)] = {{"active", manager && manager->IsServiceActive(p)},
                                                 {"events", stats[p].events},
                                                 {"dropped", stats[p].dropped}};
    return services;
}

// The stored answer handed to the mediation network at launch, and what its SDK says now.
nlohmann::json ConsentReport() {
    // The stored answer comes from a static call and needs no manager. The other two do: without
    // one, status is 0 and can_collect is false, so a status of 0 alone does not prove that the
    // SDK was asked.
    const BL::Production::GDPRManager* consent = BL::Bridgeloom::GDPRManager.get();
    return {{"BL_GDPR_CONSENT", BL::Production::GDPRManager::BL_GDPR_CONSENT() ? 1 : 0},
            {"status", consent ? static_cast<int>(consent->GetCurrentConsentStatus()) : 0},
            {"can_collect", consent && consent->CanCollectPersonalInfo()}};
}

}  // namespace

// Sets five top-level keys, replacing older values under those names and leaving other keys alone.
// `report` must be an object or null, since nlohmann's operator[] throws when a string key is used
// on anything else.
void AddServicesReport(nlohmann::json& report) {
    report["session_count"] = BL::SessionCounter::SessionCount();
    const BL::AdStatistics none;
    const BL::AdStatistics& ads = BL::Bridgeloom::AdManager ? BL::Bridgeloom::AdManager->Statistics() : none;
    report["ads"] = {{"interstitial", KindReport(ads.interstitial)}, {"rewarded", KindReport(ads.rewarded)}};
    report["ad_goals"] = {{"points", BL_AppTrackingAnalyticUtility::GetAppTrackingAdGoalPoints()},
                          {"index", BL_AppTrackingAnalyticUtility::GetAppTrackingAdGoalIndex()}};
    report["analytics"] = AnalyticsReport();
    report["consent"] = ConsentReport();
}

}  // namespace thumpyard
