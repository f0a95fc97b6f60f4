#pragma once
#include <nlohmann/json.hpp>

namespace thumpyard {

// The report's keys of cross-promotion and remote settings:
//   "crosspromo": requests sent, answers by status (or why there was none), the campaign on
//     offer (id and version, and whether its picture came from the cache or a download), the
//     pictures taken from the cache and downloaded, and the click reports sent;
//   "remote_settings": where the ad tuning in force came from, its intervals and switches.
void AddCrossPromotionReport(nlohmann::json& report);

}  // namespace thumpyard
