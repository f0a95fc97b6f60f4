#include "game/SprintBarView.h"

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
    if (plate && player && player->equippedSkin) plate->color = player->equippedSkin->skillButtonColor;
}

}  // namespace thumpyard
