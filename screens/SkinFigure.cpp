#include "screens/SkinFigure.h"

#include "engine/anim/Slot.h"
#include "engine/ui/SkeletonGraphic.h"
#include "progress/SkinController.h"

namespace thumpyard {

FigureTints TintsOf(const SkinController& skin) {
    return {skin.skinColor, skin.mouthColor, skin.HasTintedHammer() ? skin.hammerColor : engine::Color::White()};
}

void DressFigure(engine::SkeletonGraphic& figure, std::string_view skinName, const FigureTints& tints) {
    if (!figure.HasSkeleton()) return;
    figure.SetSkin(skinName);
    figure.SetToSetupPose();
    auto tint = [&figure](const char* slot, engine::Color c) {
        if (engine::Slot* s = figure.FindSlot(slot)) s->color = c;
    };
    tint("body", tints.body);
    tint("attack_mouth_f0", tints.mouth);
    if (tints.hammerAndHand) {
        tint("hammer_1_skin2", *tints.hammerAndHand);
        tint("h_hand", *tints.hammerAndHand);
    }
}

void PlayIdle(engine::SkeletonGraphic& figure, bool loopHammer) {
    if (!figure.HasSkeleton()) return;
    figure.State().SetAnimation(0, "body_idle", true);
    figure.State().SetAnimation(1, "hammer_idle", loopHammer);
}

}  // namespace thumpyard
