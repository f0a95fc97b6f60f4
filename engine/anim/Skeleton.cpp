/*
 * Keeps the posed state of one skeleton over shared data. Bones and slots are created in the
 * data's order, so an index found in the data also fits the vectors here. Pose changes reach the
 * bones' `world` only through UpdateWorldTransform, so Bounds and ReachBox are as current as its
 * last call.
 */
#include "engine/anim/Skeleton.h"

#include <cmath>
#include <utility>

#include "engine/anim/BoundsAccumulator.h"

namespace engine {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    bones_.reserve(data_->bones.size());
    // Each bone points into the data's own vector, which data_ keeps alive; that vector must not
    // be resized while the skeleton exists.
    for (const BoneData& b : data_->bones) bones_.push_back({&b, b.parent, b.setup, {}});
    slots_.reserve(data_->slots.size());
    for (const SlotData& s : data_->slots) slots_.push_back({&s, s.bone, s.color});
    skin_ = data_->FindSkin(SkeletonData::DEFAULT_SKIN);
    ResolveAttachments();
    UpdateWorldTransform();
}

Bone* Skeleton::FindBone(std::string_view name) {
    const int i = data_->FindBone(name);
    return i < 0 ? nullptr : &bones_[i];
}

Slot* Skeleton::FindSlot(std::string_view name) {
    const int i = data_->FindSlot(name);
    return i < 0 ? nullptr : &slots_[i];
}

bool Skeleton::SetSkin(std::string_view name) {
    const SkinData* skin = data_->FindSkin(name);
    if (!skin) return false;
    // The slots still point at the previous skin's shapes until they are resolved again. An
    // unknown name returns earlier and changes nothing.
    skin_ = skin;
    ResolveAttachments();
    return true;
}

void Skeleton::ResolveAttachments() {
    const SkinData* fallback = data_->FindSkin(SkeletonData::DEFAULT_SKIN);
    auto attachmentIn = [](const SkinData* skin, int slot) -> const SkinAttachment* {
        if (!skin) return nullptr;
        for (const SkinAttachment& a : skin->attachments)
            if (a.slot == slot) return &a;
        return nullptr;
    };
    for (size_t i = 0; i < slots_.size(); ++i) {
        const int slot = static_cast<int>(i);
        const SkinAttachment* own = attachmentIn(skin_, slot);
        // The fallback works slot by slot, so a skin needs to list only the slots it changes. A
        // slot found in neither skin gets null shapes, which the bounds methods skip.
        const SkinAttachment* a = own ? own : attachmentIn(fallback, slot);
        slots_[i].shapes = a ? &a->shapes : nullptr;
        slots_[i].shapeBounds = a ? &a->shapeBounds : nullptr;
        BoundsAccumulator all;
        if (a)
            for (const Rect& box : a->shapeBounds) all.Add(box, Affine2{});
        // Without boxes this is a zero-sized rectangle at the origin, which is why ReachBox tests
        // shapeBounds for emptiness before using it.
        slots_[i].shapesBox = all.ToRect();
    }
}

void Skeleton::ResetPose() {
    for (Bone& b : bones_) b.pose = b.data->setup;
    for (Slot& s : slots_) {
        // Only the pose's tint is reset here; the slot's own `color` survives until
        // SetSlotsToSetupPose.
        s.poseColor = Color::White();
        s.visible = true;
    }
}

void Skeleton::SetSlotsToSetupPose() {
    for (Slot& s : slots_) s.color = s.data->color;
}

void Skeleton::UpdateWorldTransform() {
    // Parents come before their children, so one pass in order suffices.
    for (Bone& b : bones_) {
        const Affine2 local = b.pose.ToAffine();
        b.world = b.parent < 0 ? local : bones_[b.parent].world * local;
    }
}

Rect Skeleton::Bounds() const {
    BoundsAccumulator bounds;
    for (const Slot& s : slots_) {
        if (!s.visible || !s.shapes) continue;
        for (const Rect& box : *s.shapeBounds) bounds.Add(box, bones_[s.bone].world);
    }
    return bounds.ToRect();
}

// Maps one merged box per slot where Bounds maps the corners of every shape's box, which is
// cheaper but can give a larger result.
Rect Skeleton::ReachBox() const {
    BoundsAccumulator reach;
    for (const Slot& s : slots_) {
        if (!s.visible || !s.shapes || s.shapeBounds->empty()) continue;
        // The mapped box's centre and half extents: it holds the four mapped corners.
        const Affine2& m = bones_[s.bone].world;
        const Rect& box = s.shapesBox;
        const float hx = box.width * 0.5f, hy = box.height * 0.5f;
        const Vector2 centre = m.Apply({box.x + hx, box.y + hy});
        // Absolute values give the extents of the turned box without mapping its corners: half
        // extents of 2 and 1 turned by 90 degrees become 1 and 2.
        const float ex = std::fabs(m.a) * hx + std::fabs(m.c) * hy;
        const float ey = std::fabs(m.b) * hx + std::fabs(m.d) * hy;
        // Room for the rounding of either way of mapping the box, far more than it is.
        const float pad = 1e-6f + 1e-5f * (std::fabs(centre.x) + std::fabs(centre.y) + ex + ey);
        reach.Add({centre.x - ex - pad, centre.y - ey - pad});
        reach.Add({centre.x + ex + pad, centre.y + ey + pad});
    }
    return reach.ToRect();
}

}  // namespace engine
