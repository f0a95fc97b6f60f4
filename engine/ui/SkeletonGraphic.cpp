/*
 * Plays a skeleton's animation inside a UI rect. SetData builds the skeleton and its animation
 * state together, Update advances the tracks and poses the bones, and Draw only reads the result.
 */
#include "engine/ui/SkeletonGraphic.h"

#include <utility>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/Painter.h"

namespace engine {

void SkeletonGraphic::SetData(std::shared_ptr<const SkeletonData> data) {
    // The skeleton takes a copy of the pointer because the next line moves it away.
    skeleton_ = std::make_unique<Skeleton>(data);
    state_ = std::make_unique<AnimationState>(std::move(data));
    ApplyPose();
}

bool SkeletonGraphic::SetSkin(std::string_view name) { return skeleton_ && skeleton_->SetSkin(name); }

// The tracks in state_ are left alone, so those still playing pose the skeleton again at the next
// Update.
void SkeletonGraphic::SetToSetupPose() {
    if (!skeleton_) return;
    skeleton_->ResetPose();
    skeleton_->SetSlotsToSetupPose();
    skeleton_->UpdateWorldTransform();
}

Slot* SkeletonGraphic::FindSlot(std::string_view name) { return skeleton_ ? skeleton_->FindSlot(name) : nullptr; }

void SkeletonGraphic::Update() {
    if (!state_) return;
    state_->Update(GetScene().time.unscaledDeltaTime * timeScale);
    ApplyPose();
}

void SkeletonGraphic::ApplyPose() {
    if (!state_) return;
    state_->Apply(*skeleton_);
    // Bone world transforms derive from the pose just applied, and Draw reads them.
    skeleton_->UpdateWorldTransform();
}

void SkeletonGraphic::Draw(Painter& painter, const Rect& rect, const Affine2& layoutToCanvas) {
    if (!skeleton_ || rect.height <= 0.0f || unitsPerHeight <= 0.0f) return;
    // A rect 400 high with unitsPerHeight 4 gives 100 canvas units per skeleton unit, on both
    // axes, so the figure keeps its proportions whatever the rect's width.
    const float scale = rect.height / unitsPerHeight;
    const Vector2 centre{rect.x + rect.width * (0.5f + origin.x), rect.y + rect.height * (0.5f + origin.y)};
    const Affine2 toCanvas = layoutToCanvas * Affine2::TRS(centre, 0.0f, {scale, scale});
    const std::vector<Bone>& bones = skeleton_->Bones();
    for (const Slot& slot : skeleton_->Slots()) {
        if (!slot.visible || !slot.shapes) continue;
        const Color tint = slot.color * slot.poseColor * color;
        for (const Shape& shape : *slot.shapes) painter.DrawShape(shape, toCanvas * bones[slot.bone].world, tint);
    }
}

}  // namespace engine
