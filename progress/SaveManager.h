#pragma once
#include "engine/core/Component.h"
#include "engine/core/SingleInstance.h"
#include "progress/SaveState.h"

namespace thumpyard {

// Owner of the one save record. The record lives in memory for now; its encrypted stored form
// (and with it persistence across launches) arrives with the results screens.
class SaveManager : public engine::Component, public engine::SingleInstance<SaveManager> {
public:
    SaveState state;

    void Awake() override;
    void OnDestroy() override;

    void AddTotalKillCount(int kill) { state.totalKillCount += kill; }
    void SetFirstPlay(bool value) { state.isFirstPlay = value; }
    void SetEquippedSkinName(const std::string& skinName) { state.equippedSkinName = skinName; }
    void SetDefaultSkinColor(int colorId) { state.defaultSkinColorId = colorId; }
};

}  // namespace thumpyard
