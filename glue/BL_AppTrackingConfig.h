#pragma once
// The attribution-goal settings: the event tokens of the three ad goals, the points an
// interstitial and a rewarded show earn, and the ascending point totals at which the goals are
// reached. Read from the "BL_AppTrackingConfig" entry of assets/config/services.json.

#include <string>
#include <vector>

namespace engine {
class ConfigFile;
}

namespace thumpyard {

struct BL_AppTrackingConfig {
    std::string AdGoal1ID, AdGoal2ID, AdGoal3ID;
    int InterstitialPoint = 10;
    int RewardedPoint = 25;
    std::vector<int> GoalThresholdArray{250, 400, 600};

    // Throws engine::ConfigError: a missing token, negative points, or thresholds that are not
    // three and strictly ascending (out of order, a later goal could be reported twice).
    static BL_AppTrackingConfig Read(const engine::ConfigFile& file);
};

}  // namespace thumpyard
