#include "progress/ColorSelector.h"

#include "engine/anim/Slot.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/SkeletonGraphic.h"
#include "progress/SaveManager.h"

namespace thumpyard {

std::size_t ColorSelector::PaletteIndex(int colorId, std::size_t paletteSize) {
    const auto size = static_cast<long long>(paletteSize);
    return static_cast<std::size_t>(((colorId % size) + size) % size);
}

int ColorSelector::Count() const { return humanColorList ? static_cast<int>(humanColorList->size()) : 0; }

void ColorSelector::OnEnable() {
    const int stored = SaveManager::Instance ? SaveManager::Instance->state.defaultSkinColorId : 0;
    colorId = Count() > 0 ? static_cast<int>(PaletteIndex(stored, static_cast<std::size_t>(Count()))) : 0;
    Tint();
}

void ColorSelector::GetNextColor() { Choose(colorId + 1 == Count() ? 0 : colorId + 1); }

void ColorSelector::GetPrevColor() { Choose((colorId == 0 ? Count() : colorId) - 1); }

void ColorSelector::Choose(int id) {
    if (Count() == 0) return;
    colorId = id;
    if (SaveManager::Instance) SaveManager::Instance->SetDefaultSkinColor(colorId);
    Tint();
}

void ColorSelector::Tint() const {
    if (Count() == 0) return;
    const engine::Color body = (*humanColorList)[static_cast<size_t>(colorId)];
    const engine::Color mouth =
        mouthColorList && colorId < static_cast<int>(mouthColorList->size()) ? (*mouthColorList)[static_cast<size_t>(colorId)] : body;
    if (bodyColor) bodyColor->color = body;
    if (!skinAnimation) return;
    for (const char* slot : {"body", "hammer_1_skin2", "h_hand"})
        if (engine::Slot* s = skinAnimation->FindSlot(slot)) s->color = body;
    if (engine::Slot* s = skinAnimation->FindSlot("attack_mouth_f0")) s->color = mouth;
}

}  // namespace thumpyard
