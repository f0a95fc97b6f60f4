#include "progress/SkinController.h"

#include "engine/core/Object.h"
#include "progress/SaveManager.h"

namespace thumpyard {

void SkinController::Awake() {
    if (isDefaultSkin) {
        isLocked = false;
        return;
    }
    SaveManager* save = SaveManager::Instance;
    if (!save) return;
    if (const SaveState::SkinStatus* entry = save->state.FindSkinStatus(bodySkinName)) isLocked = entry->isLocked;
    else save->AddSkinStatus(bodySkinName);
}

void SkinController::equipSkin() {
    isEquipped = true;
    if (SaveManager* save = SaveManager::Instance) save->SetEquippedSkinName(bodySkinName);
    const engine::Object* catalogue = GetObject().Parent();
    if (!catalogue) return;
    for (const engine::Transform* card : catalogue->transform.Children())
        if (auto* other = card->GetObject().GetComponent<SkinController>(); other && other->bodySkinName != bodySkinName)
            other->unEquipSkin();
}

void SkinController::unEquipSkin() { isEquipped = false; }

void SkinController::unlockSkin() {
    if (SaveManager* save = SaveManager::Instance) save->SetSkinStatus(bodySkinName, false);
    isLocked = false;
    equipSkin();
}

bool SkinController::IsProgressReached() const {
    const SaveManager* save = SaveManager::Instance;
    if (!save) return false;
    const SaveState& st = save->state;
    const std::pair<int, int> thresholds[] = {{killProgressCount, st.totalKillCount},
                                              {oneGameKillCount, st.bestKill},
                                              {scoreCount, st.bestScore},
                                              {surviveTime, st.bestSurviveTime},
                                              {maxComboCount, st.bestMaxCombo}};
    for (const auto& [threshold, value] : thresholds)
        if (threshold != 0) return value >= threshold;
    return false;
}

}  // namespace thumpyard
