#include "engine/anim/SkeletonAnimation.h"

#include <cmath>
#include <utility>

#include "engine/anim/BoundsAccumulator.h"
#include "engine/anim/TransformAffine.h"
#include "engine/core/Scene.h"
#include "engine/render/Painter.h"

namespace engine {

void SkeletonAnimation::SetData(std::shared_ptr<const SkeletonData> data) {
    skeleton_ = std::make_unique<Skeleton>(data);
    state_ = std::make_unique<AnimationState>(std::move(data));
    poseBoundsStale_ = true;
}

bool SkeletonAnimation::SetSkin(std::string_view name) {
    if (!skeleton_ || !skeleton_->SetSkin(name)) return false;
    poseBoundsStale_ = true;
    return true;
}

void SkeletonAnimation::SetSlotsToSetupPose() {
    if (skeleton_) skeleton_->SetSlotsToSetupPose();
}

Slot* SkeletonAnimation::FindSlot(std::string_view name) { return skeleton_ ? skeleton_->FindSlot(name) : nullptr; }

Bone* SkeletonAnimation::FindBone(std::string_view name) { return skeleton_ ? skeleton_->FindBone(name) : nullptr; }

void SkeletonAnimation::Update() {
    if (!animating || !state_) return;
    state_->Update(GetScene().time.deltaTime * timeScale);
    ApplyPose();
}

void SkeletonAnimation::BindBone(std::string_view bone, const Transform& source) {
    const int index = skeleton_ ? skeleton_->Data().BoneIndex(bone) : -1;
    if (index >= 0) bindings_.push_back({index, &source});
}

void SkeletonAnimation::ApplyBindings() {
    for (const BoneBinding& b : bindings_) {
        // Compose the source's local poses up to (not including) this object.
        LocalPose pose;
        Affine2 toSkeleton{};
        for (const Transform* t = b.source; t && t != &GetTransform(); t = t->Parent())
            toSkeleton = Affine2::TRS(t->localPosition.XY(), t->localRotation, t->localScale.XY()) * toSkeleton;
        pose.x = toSkeleton.tx;
        pose.y = toSkeleton.ty;
        pose.rotation = std::atan2(toSkeleton.b, toSkeleton.a) * RAD2DEG;
        pose.scaleX = std::sqrt(toSkeleton.a * toSkeleton.a + toSkeleton.b * toSkeleton.b);
        pose.scaleY = std::sqrt(toSkeleton.c * toSkeleton.c + toSkeleton.d * toSkeleton.d);
        // Animations may still scale or turn the bound bone on top of the source.
        Bone& bone = skeleton_->Bones()[static_cast<size_t>(b.bone)];
        const LocalPose animated = bone.pose;
        const LocalPose& setup = bone.data->setup;
        bone.pose = pose.Offset({animated.x - setup.x, animated.y - setup.y, animated.rotation - setup.rotation,
                                 setup.scaleX != 0 ? animated.scaleX / setup.scaleX : 1,
                                 setup.scaleY != 0 ? animated.scaleY / setup.scaleY : 1});
    }
}

void SkeletonAnimation::ApplyPose() {
    if (!state_) return;
    state_->Apply(*skeleton_);
    ApplyBindings();
    skeleton_->UpdateWorldTransform();
    poseBoundsStale_ = true;
}

Rect SkeletonAnimation::WorldBounds() const {
    const Affine2 toWorld = LocalToWorldAffine(GetTransform());
    if (!skeleton_) return BoundsAccumulator().ToRect(toWorld.Apply({}));
    if (poseBoundsStale_) {
        poseBounds_ = skeleton_->Bounds();
        poseBoundsStale_ = false;
    }
    BoundsAccumulator bounds;
    bounds.Add(poseBounds_, toWorld);
    return bounds.ToRect();
}

void SkeletonAnimation::Draw(Painter& painter) const {
    if (!skeleton_) return;
    const Affine2 toWorld = LocalToWorldAffine(GetTransform());
    const std::vector<Bone>& bones = skeleton_->Bones();
    for (const Slot& slot : skeleton_->Slots()) {
        if (!slot.visible || !slot.shapes) continue;
        const Affine2 toSpace = toWorld * bones[slot.bone].world;
        const Color tint = slot.color * slot.poseColor * color;
        for (const Shape& shape : *slot.shapes) painter.DrawShape(shape, toSpace, tint);
    }
}

}  // namespace engine
