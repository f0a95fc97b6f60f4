#include "screens/SkinsPanel.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalScrollSnap.h"
#include "progress/SkinController.h"

namespace thumpyard {

void SkinsPanel::OnEnable() {
    for (SkinController* card : cards) card->RefreshCard();
}

void SkinsPanel::ResetSlider() {
    if (skinsSlider) skinsSlider->ResetToStart();
}

void SkinsPanel::SetForNonMobile() {
    for (engine::Button* b : {skinsNextButton, skinsPrevButton})
        if (b) b->GetObject().SetActive(true);
}

}  // namespace thumpyard
