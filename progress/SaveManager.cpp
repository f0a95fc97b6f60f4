#include "progress/SaveManager.h"

namespace thumpyard {

void SaveManager::Awake() {
    if (!ClaimInstance()) DestroySelf();
}

void SaveManager::OnDestroy() { ReleaseInstance(); }

}  // namespace thumpyard
