/*
 * Reads the goal settings and checks each value as it is taken, failing at the node that holds the
 * bad one, so a record that is returned has passed every check.
 */
#include "glue/BL_AppTrackingConfig.h"

#include "engine/platform/ConfigFile.h"

namespace thumpyard {

namespace {

using Node = engine::ConfigFile::Node;

std::string Token(const Node& section, const char* key) {
    std::string token = section.String(key);
    if (token.empty()) section[key].Fail("must not be empty");
    return token;
}

// Zero is allowed: such a show earns no points.
int Points(const Node& section, const char* key) {
    const int points = section[key].Integer();
    if (points < 0) section[key].Fail("must not be negative");
    return points;
}

}  // namespace

BL_AppTrackingConfig BL_AppTrackingConfig::Read(const engine::ConfigFile& file) {
    const Node c = file.Root()["BL_AppTrackingConfig"];
    // The values follow the order of the struct's members. The closing empty braces replace the
    // default thresholds; without them the values read below would be added after 250, 400 and
    // 600.
    BL_AppTrackingConfig config{Token(c, "AdGoal1ID"),          Token(c, "AdGoal2ID"),      Token(c, "AdGoal3ID"),
                                Points(c, "InterstitialPoint"), Points(c, "RewardedPoint"), {}};
    const Node thresholds = c["GoalThresholdArray"];
    for (const Node& item : thresholds.Items()) {
        const int t = item.Integer();
        // Equal values fail too: after 250 the next must be at least 251. The first has nothing to
        // be compared with.
        if (!config.GoalThresholdArray.empty() && t <= config.GoalThresholdArray.back())
            item.Fail("must be greater than the threshold before it");
        config.GoalThresholdArray.push_back(t);
    }
    if (config.GoalThresholdArray.size() != 3) thresholds.Fail("must hold one threshold for each of the three goals");
    return config;
}

}  // namespace thumpyard
