#pragma once
// The attribution goals: every ad show started earns goal points (by default 10 for an
// interstitial, 25 for a rewarded video); when the running total reaches a goal's threshold
// the goal's event goes to the attribution service, once per goal and install. The counters
// live in the preference store and only grow.

namespace thumpyard {

struct BL_AppTrackingConfig;

class BL_AppTrackingAnalyticUtility {
public:
    enum class AppTrackingAdGoalEventType { AD_Goal_1 = 0, AD_Goal_2 = 1, AD_Goal_3 = 2 };

    // Shows started, interstitial and rewarded alike: both count under this one key.
    static constexpr const char* AD_COUNT_KEY = "BL_AD_INT_COUNT";
    static constexpr const char* GOAL_POINTS_KEY = "AppTrackingAdGoalPoints";
    static constexpr const char* GOAL_INDEX_KEY = "AppTrackingAdGoalIndex";

    BL_AppTrackingAnalyticUtility() = delete;

    static void SetInterstitialAdCount();
    static void SetRewardedAdCount();
    // Reports every goal from the stored index on whose threshold the points have reached.
    static void CheckAndSendAppTrackingAdGoalEvent();
    static void AdGoalEvent(int goalIndex);

    static int GetAppTrackingAdGoalIndex();
    static int GetAppTrackingAdGoalPoints();
    static void AddAppTrackingAdGoalIndex();
    static void AddAppTrackingAdGoalPoints(int points);
    static int GetAdCount();

private:
    static void CountShow(int points);
    // The goal settings of the utility manager (the defaults when there is none).
    static const BL_AppTrackingConfig& Config();
};

}  // namespace thumpyard
