/*
 * Drives one skin card of a catalogue: whether it is locked, ready to equip or worn, and how its
 * figure is coloured. Awake takes the lock from the save record, and enabling the card starts a
 * routine that waits for the figure's skeleton, tints it and then shows the card's state.
 * Equipping and unlocking write to the record through SaveManager, while the drawing methods only
 * switch objects, animations and scale. Wearing one skin resets the sibling cards under the same
 * parent.
 */
#include "progress/SkinController.h"

#include <algorithm>
#include <string>

#include "engine/anim/Slot.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "progress/ColorSelector.h"
#include "progress/SaveManager.h"

namespace thumpyard {

namespace {

void SetShown(engine::Object* o, bool shown) {
    if (o) o->SetActive(shown);
}

bool IsWorn(const std::string& bodySkinName) {
    const SaveManager* save = SaveManager::Instance;
    return save && save->state.equippedSkinName == bodySkinName;
}

}  // namespace

// The default skin is always unlocked and gets no entry in the record. A skin the record does not
// know yet is added to it, which also saves. Without a SaveManager the card keeps the `isLocked`
// it already has.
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

void SkinController::OnEnable() { RefreshCard(); }

void SkinController::RefreshCard() {
    if (GetObject().ActiveInHierarchy()) StartRoutine(InitializeSkin());
}

engine::Routine SkinController::InitializeSkin() {
    if (bodyAnimation) {
        engine::SkeletonGraphic* figure = bodyAnimation;
        // The slots and the animation state are used only once the skeleton exists, so all tinting
        // waits for it.
        co_await engine::WaitUntil([figure] { return figure->HasSkeleton(); });
        // The hammer plays on track 1 and PlayBody uses track 0, so changing the body's animation
        // does not replace the hammer's.
        figure->State().SetAnimation(1, "hammer_idle", false);
        auto tint = [figure](const char* slot, engine::Color c) {
            // A skeleton without the slot is passed over, so figures need not have all of them.
            if (engine::Slot* s = figure->FindSlot(slot)) s->color = c;
        };
        if (isDefaultSkin) {
            isLocked = false;
            // One saved id picks from both lists, each through PaletteIndex with that list's own
            // size.
            const int id = SaveManager::Instance ? SaveManager::Instance->state.defaultSkinColorId : 0;
            if (humanColorList && !humanColorList->empty()) tint("body", CardColor());
            if (mouthColorList && !mouthColorList->empty())
                for (const char* slot : {"attack_mouth_f0", "hammer_1_skin2", "h_hand"})
                    tint(slot, (*mouthColorList)[ColorSelector::PaletteIndex(id, mouthColorList->size())]);
        } else {
            tint("body", skinColor);
            tint("attack_mouth_f0", mouthColor);
            if (HasTintedHammer())
                for (const char* slot : {"hammer_1_skin2", "h_hand"}) tint(slot, hammerColor);
        }
    }
    // Runs for a card without a figure too, since its panels and buttons still have to be set.
    ShowCardState();
}

void SkinController::ShowCardState() {
    SetShown(body, true);
    if (bodyAnimation) bodyAnimation->color = isLocked ? SILHOUETTE : engine::Color::White();
    // The lock is checked before the record's worn skin, so a locked card is never shown as worn,
    // even if its name is the equipped one.
    if (isLocked) {
        unEquipSkin();
        return;
    }
    if (IsWorn(bodySkinName)) ShowAsWorn();
    else unEquipSkin();
}

void SkinController::ShowAsWorn() {
    isEquipped = true;
    SetShown(lockedPanel, false);
    SetShown(equipButton, false);
    SetShown(chooseColorPanel, isDefaultSkin);
    SetShown(equippedArea, true);
    SetShown(equippedTextImage, true);
    PlayBody("body_run");
    SetScale(selectedScale);
}

void SkinController::SetScale(engine::Vector2 scale) {
    if (auto* rt = GetObject().GetComponent<engine::RectTransform>()) rt->localScale = scale;
}

// Does nothing until the skeleton is ready; InitializeSkin reaches it again through ShowCardState
// after the wait.
void SkinController::PlayBody(const char* animation) {
    if (bodyAnimation && bodyAnimation->HasSkeleton()) bodyAnimation->State().SetAnimation(0, animation, true);
}

void SkinController::SetButtons() {
    engine::Object* buttons[] = {facebookButton, twitterButton, youtubeButton, instagramButton, adWatchButton};
    const bool flags[] = {isLikeFacebookSkin, isFollowTwitterSkin, isYoutubeSkin, isInstagramSkin, isWatchAdSkin};
    int shown = -1;
    // The first flag set wins, so at most one button shows. Both arrays must keep the same order,
    // because the index found in one selects from the other.
    for (int i = 0; i < 5 && shown < 0; ++i)
        if (flags[i]) shown = i;
    for (int i = 0; i < 5; ++i) SetShown(buttons[i], i == shown);
    // With no flag set `shown` stays -1, which hides all five buttons and leaves the progress
    // panel instead.
    SetShown(progressPanel, shown < 0);
    if (!progressText) return;
    const std::string text = ProgressText();
    progressText->GetObject().SetActive(!text.empty());
    progressText->text = text;
}

void SkinController::equipSkin() {
    ShowAsWorn();
    if (SaveManager* save = SaveManager::Instance) save->SetEquippedSkinName(bodySkinName);
    const engine::Object* catalogue = GetObject().Parent();
    if (!catalogue) return;
    // Siblings are told apart by `bodySkinName`, so a card with the same name is left as it is.
    // Resetting the others changes only their look and not the record, where the new name already
    // stands.
    for (const engine::Transform* card : catalogue->transform.Children())
        if (auto* other = card->GetObject().GetComponent<SkinController>(); other && other->bodySkinName != bodySkinName)
            other->unEquipSkin();
}

// Draws any card that is not worn, locked or not, and is also used for plain refreshes. It does
// not clear the equipped name in the record.
void SkinController::unEquipSkin() {
    isEquipped = false;
    SetShown(chooseColorPanel, false);
    SetShown(equippedArea, false);
    SetShown(equippedTextImage, false);
    SetScale({1.0f, 1.0f});
    if (isLocked) {
        SetShown(lockedPanel, true);
        SetShown(progressPanel, true);
        SetShown(equipButton, false);
        // Has to come after the progress panel is switched on, because it hides that panel again
        // when one of the button flags is set.
        SetButtons();
        return;
    }
    SetShown(lockedPanel, false);
    SetShown(progressPanel, false);
    SetShown(equipButton, true);
    PlayBody("body_idle");
}

void SkinController::unlockSkin() {
    if (SaveManager* save = SaveManager::Instance) save->SetSkinStatus(bodySkinName, false);
    // Cleared so that a later unEquipSkin, when another skin is worn, offers the equip button and
    // not the locked panel.
    isLocked = false;
    SetShown(body, true);
    equipSkin();
}

std::optional<SkinController::Progress> SkinController::CurrentProgress() const {
    const SaveManager* save = SaveManager::Instance;
    if (!save) return std::nullopt;
    const SaveState& st = save->state;
    const Progress thresholds[] = {{st.totalKillCount, killProgressCount},
                                   {st.bestKill, oneGameKillCount},
                                   {st.bestScore, scoreCount},
                                   {st.bestSurviveTime, surviveTime, true},
                                   {st.bestMaxCombo, maxComboCount}};
    // A threshold of 0 means the goal is not used, and the first other one in this order counts.
    // With `killProgressCount` 0, `oneGameKillCount` 50 and a best of 20 kills, the result is 20
    // of 50.
    for (const Progress& p : thresholds)
        if (p.threshold != 0) return p;
    return std::nullopt;
}

bool SkinController::IsProgressReached() const {
    const std::optional<Progress> p = CurrentProgress();
    // A card without any threshold is never reached this way.
    return p && p->value >= p->threshold;
}

engine::Color SkinController::CardColor() const {
    // Falls back to the card's own `skinColor` when it is not the default skin or there is no
    // palette to pick from.
    if (!isDefaultSkin || !humanColorList || humanColorList->empty()) return skinColor;
    const int id = SaveManager::Instance ? SaveManager::Instance->state.defaultSkinColorId : 0;
    return (*humanColorList)[ColorSelector::PaletteIndex(id, humanColorList->size())];
}

std::string SkinController::ProgressText() const {
    const std::optional<Progress> p = CurrentProgress();
    if (!p) return "";
    const char* unit = p->inSeconds ? "s" : "";
    // The value is capped at the goal: 72 seconds towards 60 reads "60s/60s", and 20 kills towards
    // 50 reads "20/50".
    return std::to_string(std::min(p->value, p->threshold)) + unit + "/" + std::to_string(p->threshold) + unit;
}

}  // namespace thumpyard
