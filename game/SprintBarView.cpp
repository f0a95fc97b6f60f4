#include "game/SprintBarView.h"

#include "art/Palette.h"
#include "engine/ui/Image.h"
#include "game/Human.h"
#include "game/PlayerController.h"
#include "progress/SkinController.h"

namespace thumpyard {

void SprintBarView::Update() {
    const PlayerController* pc = PlayerController::Instance;
    if (!pc || !bar) return;
    bar->fillAmount = pc->sprintBarFill;
    bar->color = pc->sprintBarTint;
    if (icon) icon->color = pc->sprintIconTint;
    const Human* player = pc->playerHuman;
    if (!player || !player->equippedSkin) return;
    // Only when the skin changes: in between, the button tints its face while pressed.
    const engine::Color face = player->equippedSkin->skillButtonColor;
    if (shownFace_ && *shownFace_ == face) return;
    if (plate) plate->color = face;
    if (lip) lip->color = palette::Lip(face);
    shownFace_ = face;
}

}  // namespace thumpyard
