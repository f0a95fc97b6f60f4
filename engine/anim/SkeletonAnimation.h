#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws a skeleton and plays its animations. Update advances the animation state by the
// scaled frame time times `timeScale` and poses the skeleton; Draw paints the slots in
// order, each shape mapped by its bone's world transform and the object's (world position,
// rotation, LossyScale), tinted by slot tint × slot animation colour × renderer colour.
//
//   auto& fighter = object.AddComponent<SkeletonAnimation>();
//   fighter.SetData(data);
//   fighter.State().SetAnimation(0, "idle", true);
class SkeletonAnimation : public Renderer {
public:
    float timeScale = 1.0f;
    // When false the pose is frozen: neither time nor pose moves (off-screen fighters).
    bool animating = true;

    // Makes a fresh skeleton (setup pose, "default" skin) and animation state for `data`.
    void SetData(std::shared_ptr<const SkeletonData> data);
    bool HasState() const { return state_ != nullptr; }
    // Valid once SetData was called.
    AnimationState& State() { return *state_; }
    Skeleton& GetSkeleton() { return *skeleton_; }
    const Skeleton& GetSkeleton() const { return *skeleton_; }

    // False, with the skin unchanged, when there is no skin of that name (or no data).
    bool SetSkin(std::string_view name);
    void SetSlotsToSetupPose();
    Slot* FindSlot(std::string_view name);
    Bone* FindBone(std::string_view name);

    // Makes a bone follow `source`, a transform under this object: every pose puts the bone
    // where the source is relative to this object (local positions, rotations and scales
    // composed up the parents), whatever its parent bones do, and the animations move it from
    // there as they would from its setup pose. Lets a game object, such as a growing hammer,
    // carry part of the skeleton. The source must outlive the binding; its parent bones must
    // not be bound themselves.
    void BindBone(std::string_view bone, const Transform& source);

    void Update() override;
    // Applies the tracks at their current times to the skeleton now, without moving time
    // (Update does this every frame while animating).
    void ApplyPose();

    Rect WorldBounds() const override;
    Rect Reach() const override;
    void Draw(Painter& painter) const override;

private:
    struct BoneBinding {
        int bone = 0;
        const Transform* source = nullptr;
    };

    void ApplyBindings();
    // The pose's bounds, brought up to date, and whether there is a skeleton at all.
    KeptBox::Key BoundsKey() const;
    Affine2 ToThisObject(const Transform& source) const;

    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
    std::vector<BoneBinding> boneBindings_;
    // Skeleton-space bounds of the last pose; the object's transform is applied per query.
    mutable Rect poseBounds_{};
    mutable bool poseBoundsStale_ = true;
    // A box around them found more cheaply (Skeleton::ReachBox), taken once per pose.
    mutable Rect poseReach_{};
    mutable bool poseReachStale_ = true;
    KeptBox worldBounds_;
    KeptBox reach_;
};

}  // namespace engine
