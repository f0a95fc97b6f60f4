#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/Bone.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/Slot.h"

namespace engine {

// One posed instance of a SkeletonData: its bones, its slots and the active skin.
class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& Data() const { return *data_; }
    std::vector<Bone>& Bones() { return bones_; }
    const std::vector<Bone>& Bones() const { return bones_; }
    std::vector<Slot>& Slots() { return slots_; }
    const std::vector<Slot>& Slots() const { return slots_; }

    Bone* FindBone(std::string_view name);
    Slot* FindSlot(std::string_view name);

    // Makes `name` the active skin; false (and no change) when the data has no such skin.
    bool SetSkin(std::string_view name);
    const SkinData* Skin() const { return skin_; }

    // Puts every bone in its setup pose and every slot's animated colour and visibility
    // back to white and shown: the base that the animations are applied over.
    void ResetPose();
    // Gives every slot back its setup tint.
    void SetSlotsToSetupPose();
    // Recomputes the bones' world transforms from their poses, parents first.
    void UpdateWorldTransform();

    // Skeleton-space bounds of the visible shapes; empty (zero size at the origin) when
    // nothing shows.
    Rect Bounds() const;
    // A box that surely holds Bounds(), found with one mapping per slot rather than one per
    // shape's corner: what a visibility test needs before it knows whether the exact bounds
    // matter.
    Rect ReachBox() const;

private:
    void ResolveAttachments();

    std::shared_ptr<const SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    const SkinData* skin_ = nullptr;
};

}  // namespace engine
