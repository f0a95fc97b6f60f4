/*
 * Fills one animation of the skeleton data in place, turning bone and slot names into indices as
 * it goes so that playback can work by index.
 */
#include "engine/anim/AnimationBuilder.h"

#include <algorithm>
#include <utility>

#include "engine/anim/SkeletonData.h"

namespace engine {

Animation& AnimationBuilder::Get() const { return data_.animations[index_]; }

AnimationBuilder& AnimationBuilder::Bone(std::string_view bone, PoseTimeline pose) {
    Get().bones.push_back({data_.BoneIndex(bone), std::move(pose)});
    return *this;
}

// Finds or adds the slot's one entry, so colour and visibility share it. The reference holds only
// until another slot is added.
SlotTimeline& AnimationBuilder::SlotEntry(std::string_view slot) {
    const int index = data_.SlotIndex(slot);
    auto& slots = Get().slots;
    for (SlotTimeline& s : slots)
        if (s.slot == index) return s;
    slots.push_back({index, {}, {}});
    return slots.back();
}

AnimationBuilder& AnimationBuilder::SlotColor(std::string_view slot, Timeline<Color> color) {
    SlotEntry(slot).color = std::move(color);
    return *this;
}

AnimationBuilder& AnimationBuilder::SlotVisible(std::string_view slot, Timeline<bool> visible) {
    SlotEntry(slot).visible = std::move(visible);
    return *this;
}

AnimationBuilder& AnimationBuilder::Event(float time, std::string name) {
    auto& events = Get().events;
    // Playback steps through events by index, so they stay sorted. Equal times keep the order of
    // adding: 0.2 added to {0.2, 0.5} lands at index 1.
    const auto at = std::upper_bound(events.begin(), events.end(), time,
                                     [](float t, const AnimationEvent& e) { return t < e.time; });
    events.insert(at, {time, std::move(name)});
    return *this;
}

}  // namespace engine
