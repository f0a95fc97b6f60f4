/*
 * Connects the ad manager's show events to BL_AdUtility in Awake, starts the first ad requests in
 * Start and drops the subscriptions in OnDestroy. The single-instance claim decides which object
 * does this work.
 */
#include "glue/BridgeloomUtilityManager.h"

#include "bridgeloom/Bridgeloom.h"
#include "engine/core/Object.h"
#include "glue/BL_AdUtility.h"

namespace thumpyard {

using Kettlebird::Bridgeloom::AdResult;
using Kettlebird::Bridgeloom::Bridgeloom;

void BridgeloomUtilityManager::Awake() {
    // A second object leaves before it subscribes; otherwise one ad result would be handled twice.
    if (!ClaimInstance()) {
        DestroySelf();
        return;
    }
    GetObject().name = "BridgeloomUtilityManager";
    // Without an ad manager only the subscriptions are skipped; the claim stays and Start does not
    // look at this.
    if (!Bridgeloom::AdManager) return;
    subscriptions.Add(Bridgeloom::AdManager->OnRewardedVideoShowEvent,
                      [](const std::string& unit, const std::string& from, AdResult result) {
                          BL_AdUtility::HandleRewardedAdShow(unit, from, result);
                      });
    subscriptions.Add(Bridgeloom::AdManager->OnInterstitialShowEvent, [](const std::string& unit, AdResult result) {
        BL_AdUtility::HandleInterstitialAdShow(unit, result);
    });
}

void BridgeloomUtilityManager::Start() { StartRoutine(BL_AdUtility::InitialAdRequestRoutine()); }

void BridgeloomUtilityManager::OnDestroy() {
    // A duplicate turned away in Awake must not release the claim that the first object still
    // holds.
    if (Instance != this) return;
    subscriptions.Clear();
    ReleaseInstance();
}

}  // namespace thumpyard
