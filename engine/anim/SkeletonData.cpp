/*
 * Builds a skeleton's description piece by piece and looks its parts up by name. The Add calls
 * resolve names to indices at once, so a bone has to be added before the bones and slots that name
 * it, and a slot before its shapes. Find calls report a missing name with -1 or null; BoneIndex
 * and SlotIndex throw.
 */
#include "engine/anim/SkeletonData.h"

#include <algorithm>
#include <utility>

#include "engine/anim/AnimationBuilder.h"
#include "engine/anim/NameLookup.h"

namespace engine {

int SkeletonData::FindBone(std::string_view name) const { return IndexByName(bones, name); }
int SkeletonData::FindSlot(std::string_view name) const { return IndexByName(slots, name); }

const SkinData* SkeletonData::FindSkin(std::string_view name) const {
    const int i = IndexByName(skins, name);
    return i < 0 ? nullptr : &skins[i];
}

const Animation* SkeletonData::FindAnimation(std::string_view name) const {
    const int i = IndexByName(animations, name);
    return i < 0 ? nullptr : &animations[i];
}

int SkeletonData::BoneIndex(std::string_view name) const {
    const int i = FindBone(name);
    if (i < 0) ThrowMissingName("SkeletonData", "bone", name);
    return i;
}

int SkeletonData::SlotIndex(std::string_view name) const {
    const int i = FindSlot(name);
    if (i < 0) ThrowMissingName("SkeletonData", "slot", name);
    return i;
}

int SkeletonData::AddBone(std::string name, std::string_view parent, LocalPose setup) {
    const int parentIndex = parent.empty() ? -1 : BoneIndex(parent);
    // The parent is already in the list, so its index is the lower one: a first root gets 0 with
    // parent -1, a bone under it 1 with parent 0.
    bones.push_back({std::move(name), parentIndex, setup});
    return static_cast<int>(bones.size()) - 1;
}

int SkeletonData::AddSlot(std::string name, std::string_view bone, Color color) {
    slots.push_back({std::move(name), BoneIndex(bone), color});
    return static_cast<int>(slots.size()) - 1;
}

int SkeletonData::AddSkin(std::string_view name) {
    const int found = IndexByName(skins, name);
    if (found >= 0) return found;
    skins.push_back({std::string(name), {}});
    return static_cast<int>(skins.size()) - 1;
}

SkeletonData& SkeletonData::AddShape(std::string_view skin, std::string_view slot, Shape shape) {
    // Looked up first, so that a misspelt slot throws before a skin is made.
    const int slotIndex = SlotIndex(slot);
    const int skinIndex = AddSkin(skin);
    auto& attachments = skins[skinIndex].attachments;
    auto it = std::find_if(attachments.begin(), attachments.end(),
                           [slotIndex](const SkinAttachment& a) { return a.slot == slotIndex; });
    if (it == attachments.end()) it = attachments.insert(attachments.end(), {slotIndex, {}, {}});
    // Measured before the move below gives the shape away; both lists grow together, so equal
    // positions belong to one shape.
    it->shapeBounds.push_back(shape.Bounds());
    it->shapes.push_back(std::move(shape));
    return *this;
}

AnimationBuilder SkeletonData::AddAnimation(std::string name, float duration) {
    animations.push_back({std::move(name), duration, {}, {}, {}});
    // An index stays right when later additions move the vector's elements.
    return AnimationBuilder(*this, animations.size() - 1);
}

}  // namespace engine
