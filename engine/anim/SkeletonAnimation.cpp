/*
 * Poses a skeleton from its animations, draws it and answers how much room it takes. Once SetData
 * has supplied a skeleton, Update moves the animation state on, and ApplyPose turns that state
 * into bone poses and world transforms, which Draw reads. A new pose or skin marks two cached
 * boxes stale, the exact bounds and a cheaper box around them; WorldBounds and Reach refill them
 * on demand.
 */
#include "engine/anim/SkeletonAnimation.h"

#include <utility>
#include <vector>

#include "engine/anim/BoundsAccumulator.h"
#include "engine/anim/TransformAffine.h"
#include "engine/core/Scene.h"
#include "engine/render/Painter.h"

namespace engine {

void SkeletonAnimation::SetData(std::shared_ptr<const SkeletonData> data) {
    skeleton_ = std::make_unique<Skeleton>(data);
    state_ = std::make_unique<AnimationState>(std::move(data));
    poseBoundsStale_ = true;
    poseReachStale_ = true;
}

bool SkeletonAnimation::SetSkin(std::string_view name) {
    if (!skeleton_ || !skeleton_->SetSkin(name)) return false;
    poseBoundsStale_ = true;
    poseReachStale_ = true;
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
    if (skeleton_) boneBindings_.push_back({skeleton_->Data().BoneIndex(bone), &source});
}

Affine2 SkeletonAnimation::ToThisObject(const Transform& source) const {
    Affine2 m{};
    // Each parent's matrix goes on the left because it acts after the child's: a source at (1, 0)
    // under a parent at (2, 0), unrotated and unscaled, ends at (3, 0). This object's own
    // transform is left out.
    for (const Transform* t = &source; t && t != &GetTransform(); t = t->Parent())
        m = Affine2::TRS(t->LocalPosition().XY(), t->LocalRotation(), t->LocalScale().XY()) * m;
    return m;
}

void SkeletonAnimation::ApplyBindings() {
    // The parents' world transforms place the source in its bone's parent space.
    skeleton_->UpdateWorldTransform();
    std::vector<Bone>& bones = skeleton_->Bones();
    for (const BoneBinding& b : boneBindings_) {
        Bone& bone = bones[b.bone];
        // A parent scaled to nothing maps everything to its origin.
        Affine2 toParent{};
        if (bone.parent >= 0 && !bones[bone.parent].world.TryInverse(toParent)) toParent = {0, 0, 0, 0, 0, 0};
        // What the animations added over the setup pose is taken before the pose is overwritten,
        // then put on top of the source's place.
        const LocalPose animated = bone.pose.OffsetFrom(bone.data->setup);
        bone.pose = LocalPose::FromAffine(toParent * ToThisObject(*b.source)).Offset(animated);
    }
}

void SkeletonAnimation::ApplyPose() {
    if (!state_) return;
    state_->Apply(*skeleton_);
    // Bindings come after Apply because they measure that offset from the animated pose; the world
    // update below then carries the bound bones' places to their children.
    if (!boneBindings_.empty()) ApplyBindings();
    skeleton_->UpdateWorldTransform();
    poseBoundsStale_ = true;
    poseReachStale_ = true;
}

KeptBox::Key SkeletonAnimation::BoundsKey() const {
    if (skeleton_ && poseBoundsStale_) {
        poseBounds_ = skeleton_->Bounds();
        poseBoundsStale_ = false;
    }
    // The second part tells a missing skeleton (1) from one that shows nothing (0), since both can
    // have an empty box.
    return {poseBounds_, {skeleton_ ? 0.0f : 1.0f, 0.0f}};
}

Rect SkeletonAnimation::Reach() const {
    if (skeleton_ && poseBoundsStale_) {
        // A new pose: its exact bounds are taken only if the visibility test needs them (a
        // reach across a view's edge); until then a box around them that is cheaper to find
        // will do. Its key is marked apart (2), so it never passes for a kept exact one.
        if (poseReachStale_) {
            poseReach_ = skeleton_->ReachBox();
            poseReachStale_ = false;
        }
        const KeptBox::Key key{poseReach_, {2.0f, 0.0f}};
        return reach_.Get(GetTransform(), key, [&] { return ReachAround(GetTransform(), key.local); });
    }
    // Here the exact bounds are already fresh, or there is no skeleton, so BoundsKey measures
    // nothing.
    const KeptBox::Key key = BoundsKey();
    if (const Rect* bounds = worldBounds_.Find(GetTransform(), key)) return *bounds;
    return reach_.Get(GetTransform(), key, [&] { return ReachAround(GetTransform(), key.local); });
}

Rect SkeletonAnimation::WorldBounds() const {
    return worldBounds_.Get(GetTransform(), BoundsKey(), [this] {
        const Affine2 toWorld = LocalToWorldAffine(GetTransform());
        if (!skeleton_) return BoundsAccumulator().ToRect(toWorld.Apply({}));
        BoundsAccumulator bounds;
        // BoundsKey ran before this function is called, so poseBounds_ is up to date.
        bounds.Add(poseBounds_, toWorld);
        return bounds.ToRect();
    });
}

void SkeletonAnimation::Draw(Painter& painter) const {
    if (!skeleton_) return;
    const Affine2 toWorld = LocalToWorldAffine(GetTransform());
    const std::vector<Bone>& bones = skeleton_->Bones();
    for (const Slot& slot : skeleton_->Slots()) {
        if (!slot.visible || !slot.shapes) continue;
        // Read right to left: bone space to skeleton space, then to the world.
        const Affine2 toSpace = toWorld * bones[slot.bone].world;
        const Color tint = slot.color * slot.poseColor * color;
        for (const Shape& shape : *slot.shapes) painter.DrawShape(shape, toSpace, tint);
    }
}

}  // namespace engine
