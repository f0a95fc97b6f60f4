/*
 * Turns ad shows into goal points and the points into goal events. A show enters through one of
 * the two Set functions, CountShow raises the stored counters, and the check then compares the
 * points with the thresholds. Nothing is held in memory: each step reads the preference store
 * again, so the check sees the points just added. The stored index is both the number of goals
 * passed and the place where the next check begins.
 */
#include "glue/BL_AppTrackingAnalyticUtility.h"

#include <string>

#include "bridgeloom/Bridgeloom.h"
#include "engine/platform/Preferences.h"
#include "glue/BL_AppTrackingConfig.h"
#include "glue/BridgeloomUtilityManager.h"

namespace thumpyard {

namespace {

// A key never written and a missing store both read as 0.
int Stored(const char* key) {
    const engine::Preferences* prefs = engine::Preferences::Current();
    return prefs ? prefs->GetInt(key, 0) : 0;
}

// Reads, adds and writes back; with no store the rise is dropped.
void Raise(const char* key, int by) {
    if (engine::Preferences* prefs = engine::Preferences::Current()) prefs->SetInt(key, prefs->GetInt(key, 0) + by);
}

// appTrackingAdGoalEventMap: goal type -> event token.
const std::string& TokenOf(const BL_AppTrackingConfig& config,
                           BL_AppTrackingAnalyticUtility::AppTrackingAdGoalEventType goal) {
    using Goal = BL_AppTrackingAnalyticUtility::AppTrackingAdGoalEventType;
    // Whatever is not the first or second goal gets the third token, so the range check in
    // AdGoalEvent has to come first.
    return goal == Goal::AD_Goal_1 ? config.AdGoal1ID : goal == Goal::AD_Goal_2 ? config.AdGoal2ID : config.AdGoal3ID;
}

}  // namespace

const BL_AppTrackingConfig& BL_AppTrackingAnalyticUtility::Config() {
    // Static so that the returned reference outlives the call.
    static const BL_AppTrackingConfig defaults;
    const BridgeloomUtilityManager* manager = BridgeloomUtilityManager::Instance;
    return manager ? manager->BL_AppTrackingConfig : defaults;
}

int BL_AppTrackingAnalyticUtility::GetAppTrackingAdGoalIndex() { return Stored(GOAL_INDEX_KEY); }
int BL_AppTrackingAnalyticUtility::GetAppTrackingAdGoalPoints() { return Stored(GOAL_POINTS_KEY); }
int BL_AppTrackingAnalyticUtility::GetAdCount() { return Stored(AD_COUNT_KEY); }
void BL_AppTrackingAnalyticUtility::AddAppTrackingAdGoalIndex() { Raise(GOAL_INDEX_KEY, 1); }
void BL_AppTrackingAnalyticUtility::AddAppTrackingAdGoalPoints(int points) { Raise(GOAL_POINTS_KEY, points); }

void BL_AppTrackingAnalyticUtility::SetInterstitialAdCount() { CountShow(Config().InterstitialPoint); }
void BL_AppTrackingAnalyticUtility::SetRewardedAdCount() { CountShow(Config().RewardedPoint); }

// The points must be added before the check: at 240 points a rewarded show worth 25 makes 265,
// which passes a threshold of 250 on this very show.
void BL_AppTrackingAnalyticUtility::CountShow(int points) {
    Raise(AD_COUNT_KEY, 1);
    AddAppTrackingAdGoalPoints(points);
    CheckAndSendAppTrackingAdGoalEvent();
}

void BL_AppTrackingAnalyticUtility::CheckAndSendAppTrackingAdGoalEvent() {
    const std::vector<int>& thresholds = Config().GoalThresholdArray;
    // The pass runs to the last threshold; one show can reach two goals, reported lowest first.
    for (int i = GetAppTrackingAdGoalIndex(); i < static_cast<int>(thresholds.size()); ++i) {
        // Thresholds ascend, so once one is out of reach the later ones are too, and the stored
        // index stays in step with i. With 410 points, index 0 and thresholds 250, 400 and 600,
        // goals 0 and 1 are handled and the index ends at 2.
        if (GetAppTrackingAdGoalPoints() < thresholds[static_cast<size_t>(i)]) continue;
        AdGoalEvent(i);
        AddAppTrackingAdGoalIndex();
    }
}

void BL_AppTrackingAnalyticUtility::AdGoalEvent(int goalIndex) {
    // Only 0 to 2 name a goal; any other index is turned away before the cast to the enum.
    if (goalIndex < 0 || goalIndex > static_cast<int>(AppTrackingAdGoalEventType::AD_Goal_3)) return;
    if (!Kettlebird::Bridgeloom::Bridgeloom::AppTrackingManager) return;
    const auto goal = static_cast<AppTrackingAdGoalEventType>(goalIndex);
    Kettlebird::Bridgeloom::Bridgeloom::AppTrackingManager->TrackEvent(
        Kettlebird::Bridgeloom::AppTrackingEvent(TokenOf(Config(), goal)));
}

}  // namespace thumpyard
