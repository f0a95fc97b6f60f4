/*
 * Refreshes and recolours the skin cards when the screen is enabled, and keeps the arrows in step
 * with the strip. Update reads the page each frame, so the arrows follow whatever moved the strip.
 */
#include "screens/SkinsPanel.h"

#include "art/Palette.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalScrollSnap.h"
#include "progress/SkinController.h"

namespace thumpyard {

void SkinsPanel::OnEnable() {
    // Entries of cards must not be null; unlike the optional widgets, they are used unchecked.
    for (SkinController* card : cards) {
        card->RefreshCard();
        DressColours(*card);
    }
    ShowArrowsForPage();
}

void SkinsPanel::Update() { ShowArrowsForPage(); }

void SkinsPanel::DressColours(SkinController& card) {
    const engine::Color colour = card.CardColor();
    if (card.background) card.background->color = palette::Pastel(colour);
    if (card.nameText) card.nameText->color = palette::Deep(colour);
}

void SkinsPanel::ShowArrowsForPage() {
    if (!skinsSlider) return;
    const int page = skinsSlider->CurrentPage();
    if (skinsPrevButton) skinsPrevButton->interactable = page > 0;
    // With five pages, Next works on pages 0 to 3 and is off on page 4. A single page turns both
    // arrows off.
    if (skinsNextButton) skinsNextButton->interactable = page + 1 < skinsSlider->PageCount();
}

// OnEnable does not rewind the strip, so whoever opens the screen calls this.
void SkinsPanel::ResetSlider() {
    if (skinsSlider) skinsSlider->ResetToStart();
}

void SkinsPanel::SetForNonMobile() {
    for (engine::Button* b : {skinsNextButton, skinsPrevButton})
        if (b) b->GetObject().SetActive(true);
}

}  // namespace thumpyard
