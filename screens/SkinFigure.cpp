/*
 * Dresses a skeletal figure by choosing a skin by name and then colouring single slots. For the
 * player's own fighter, DressInWornSkin takes the worn name from the save record, finds its tints
 * in the palettes or the skin catalogue, and passes both to DressFigure. WornSkinFigure repeats
 * this on each enable and starts the idle animations only when dressing succeeded. A figure whose
 * skeleton is not there yet is left untouched.
 */
#include "screens/SkinFigure.h"

#include <string>

#include "engine/anim/Slot.h"
#include "engine/ui/SkeletonGraphic.h"
#include "progress/ColorSelector.h"
#include "progress/SaveManager.h"
#include "progress/SkinController.h"

namespace thumpyard {

FigureTints TintsOf(const SkinController& skin) {
    return {skin.skinColor, skin.mouthColor, skin.HasTintedHammer() ? skin.hammerColor : engine::Color::White()};
}

void DressFigure(engine::SkeletonGraphic& figure, std::string_view skinName, const FigureTints& tints) {
    if (!figure.HasSkeleton()) return;
    figure.SetSkin(skinName);
    // The pose is reset before the tints are written to the slots, so that the reset cannot undo
    // them.
    figure.SetToSetupPose();
    auto tint = [&figure](const char* slot, engine::Color c) {
        // A slot the skeleton lacks is skipped, so figures with fewer slots can share this code.
        if (engine::Slot* s = figure.FindSlot(slot)) s->color = c;
    };
    tint("body", tints.body);
    tint("attack_mouth_f0", tints.mouth);
    if (tints.hammerAndHand) {
        tint("hammer_1_skin2", *tints.hammerAndHand);
        tint("h_hand", *tints.hammerAndHand);
    }
}

bool DressInWornSkin(engine::SkeletonGraphic& figure, const Wardrobe& wardrobe) {
    const SaveState* st = SaveManager::Instance ? &SaveManager::Instance->state : nullptr;
    if (!st || !wardrobe.humanColorList || !wardrobe.mouthColorList || !wardrobe.skins || !figure.HasSkeleton())
        return false;
    const std::vector<engine::Color>& bodies = *wardrobe.humanColorList;
    const std::vector<engine::Color>& mouths = *wardrobe.mouthColorList;
    const std::string worn = st->equippedSkinName.value_or("");
    std::optional<FigureTints> tints;
    if (worn == SkinController::DEFAULT_SKIN_NAME) {
        if (!bodies.empty() && !mouths.empty()) {
            // The saved colour id is mapped onto each palette by that palette's own size, as the
            // two may differ in length. The hammer and hand take the body colour.
            const engine::Color body = bodies[ColorSelector::PaletteIndex(st->defaultSkinColorId, bodies.size())];
            tints = FigureTints{body, mouths[ColorSelector::PaletteIndex(st->defaultSkinColorId, mouths.size())], body};
        }
    } else {
        // The first catalogue entry with the worn name wins; with no match the tints stay empty.
        for (const SkinController* skin : *wardrobe.skins)
            if (skin->bodySkinName == worn) {
                tints = TintsOf(*skin);
                break;
            }
    }
    if (tints) {
        DressFigure(figure, worn, *tints);
    } else {
        // Without tints the skin is still put on and the result is still true, so WornSkinFigure
        // goes on to play the idle animations.
        figure.SetSkin(worn);
        figure.SetToSetupPose();
    }
    return true;
}

void WornSkinFigure::OnEnable() {
    if (figure && DressInWornSkin(*figure, wardrobe)) PlayIdle(*figure, true);
}

void PlayIdle(engine::SkeletonGraphic& figure, bool loopHammer) {
    if (!figure.HasSkeleton()) return;
    // Body and hammer play on separate tracks, so the hammer's looping can be chosen without
    // affecting the body.
    figure.State().SetAnimation(0, "body_idle", true);
    figure.State().SetAnimation(1, "hammer_idle", loopHammer);
}

}  // namespace thumpyard
