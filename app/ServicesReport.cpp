#include "app/ServicesReport.h"

#include "bridgeloom/Bridgeloom.h"
#include "bridgeloom/SessionCounter.h"
#include "glue/BL_AppTrackingAnalyticUtility.h"

namespace thumpyard {

namespace {

namespace BL = Kettlebird::Bridgeloom;

nlohmann::json KindReport(const BL::AdKindStatistics& s) {
    nlohmann::json results;
    for (const BL::AdResult r : {BL::AdResult::NONE, BL::AdResult::CLOSE, BL::AdResult::ERROR, BL::AdResult::REWARD})
        results[BL::AdResultName(r)] = s.results[static_cast<size_t>(r)];
    return {{"requests", s.requests}, {"attempts", s.attempts}, {"fills", s.fills},  {"no_fills", s.noFills},
            {"errors", s.errors},     {"shown", s.shown},       {"results", results}};
}

}  // namespace

void AddServicesReport(nlohmann::json& report) {
    report["session_count"] = BL::SessionCounter::SessionCount();
    const BL::AdStatistics none;
    const BL::AdStatistics& ads = BL::Bridgeloom::AdManager ? BL::Bridgeloom::AdManager->Statistics() : none;
    report["ads"] = {{"interstitial", KindReport(ads.interstitial)}, {"rewarded", KindReport(ads.rewarded)}};
    report["ad_goals"] = {{"points", BL_AppTrackingAnalyticUtility::GetAppTrackingAdGoalPoints()},
                          {"index", BL_AppTrackingAnalyticUtility::GetAppTrackingAdGoalIndex()}};
}

}  // namespace thumpyard
