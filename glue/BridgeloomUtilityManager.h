#pragma once
// Wires the game's ad door to the ad manager's results (each handler added once) and makes the
// first ad requests shortly after launch. One per run; it holds the attribution-goal settings.

#include "engine/core/Component.h"
#include "engine/core/SingleInstance.h"
#include "engine/core/Subscriptions.h"
#include "glue/BL_AppTrackingConfig.h"

namespace thumpyard {

class BridgeloomUtilityManager : public engine::Component, public engine::SingleInstance<BridgeloomUtilityManager> {
public:
    // Set before the object wakes.
    thumpyard::BL_AppTrackingConfig BL_AppTrackingConfig;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Subscriptions subscriptions;
};

}  // namespace thumpyard
