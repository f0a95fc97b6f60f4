#include "game/SprintBarView.h"

#include "engine/ui/Image.h"
#include "game/PlayerController.h"

namespace thumpyard {

void SprintBarView::Update() {
    const PlayerController* pc = PlayerController::Instance;
    if (!pc || !bar) return;
    bar->fillAmount = pc->sprintBarFill;
    bar->color = pc->sprintBarTint;
    if (icon) icon->color = pc->sprintIconTint;
}

}  // namespace thumpyard
