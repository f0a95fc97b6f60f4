#pragma once
#include <nlohmann/json.hpp>

namespace thumpyard {

// The services' keys of the run report: "session_count", "ads" (per kind of full-screen ad:
// requests, attempts, fills, no_fills, errors, shown and results by AdResult) and "ad_goals"
// (the attribution goal points and index).
void AddServicesReport(nlohmann::json& report);

}  // namespace thumpyard
